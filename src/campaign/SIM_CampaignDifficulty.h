#pragma once
#include <array>
#include <string>

// The campaign's dynamic difficulty: how far the player's conquests are ahead of or behind
// the time played, turned into a factor on AI strength, growth and attack chances, and the
// player's mood (winning or losing streaks).
class SIM_CampaignDebugLog;
class SIM_CampaignFile;
class SIM_CampaignProgress;

class SIM_CampaignDifficulty
{
public:
    static constexpr int kTurnsWithoutBattle = 0;
    static constexpr int kConsecutiveVictories = 1;
    static constexpr int kConsecutiveDefeats = 2;

    // The "[difficulty]" section of progress.txt.
    std::string SaveText() const;
    // From the progress file being read; a missing section gives 0 everywhere (level 0), and
    // faults are named as its lines.
    void Load(SIM_CampaignFile& progress);

    // The game-rule steps: once a turn (from the progress of the campaign this difficulty
    // belongs to, logged to that campaign's log), and the campaign-wide freeze.
    void AdjustDifficulty(const SIM_CampaignProgress& progress, SIM_CampaignDebugLog& debugLog);
    bool IsCocky() const;
    bool IsDepressed() const;
    void AddAbsoluteAttackFreeze(int turns);
    // The ramps of the AI's attack chance at the campaign's turn.
    float GetHomeworldFadeIn(int turn) const;
    float GetNoAttackFadeIn(int turn) const;
    // The one of three options keys that belongs to the level; null at any other level.
    const char* PickByLevel(const char* easy, const char* normal, const char* hard) const
    {
        return level == 0 ? easy : level == 1 ? normal : level == 2 ? hard : nullptr;
    }
    // The factor of the current level: 0.75 easy, 1.5 hard, 1 otherwise.
    float LevelFactor() const;

    float timeProgress = 0.0f;
    float conqueredShare = 0.0f;
    float current = 1.0f;
    int level = 1;
    // Turns without a battle, consecutive player victories, consecutive player defeats.
    std::array<int, 3> met{};
    int absoluteAttackFreeze = 0;
};
