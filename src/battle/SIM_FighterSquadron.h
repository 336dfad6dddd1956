#pragma once
#include <array>
#include <utility>
#include <vector>

class SIM_Ship;

// Fighters deployed together from one record. With the STICKTOGETHER order they keep a
// 16-place wedge behind a leader, re-elected whenever the leader can no longer lead (hit,
// dying, caught by a tractor beam, carrying a limpet): the able member nearest the able
// members' centre. Owned by its fleet.
class SIM_FighterSquadron
{
public:
    static constexpr int kPlaces = 16;

    virtual ~SIM_FighterSquadron() = default;

    // The wedge's place offsets from the leader's STICKTOGETHER spacing (asserted).
    void SetupFormation();
    // Keeps an able leader, otherwise elects one (none when nobody is able); then the places
    // are assigned anew.
    void ChooseLeader();
    // Place 0 to the leader, the others to the able members in member order, each with a
    // small random jitter; members beyond the places keep their offsets.
    void AssignPlaces();
    // At set-up: every member is put at its place around the leader.
    void PlaceMembers();
    // A member that can take its place in the wedge.
    static bool IsAble(const SIM_Ship& ship);

    // The members, in creation order.
    std::vector<SIM_Ship*> ships;
    SIM_Ship* leader = nullptr;
    // Leader-local: x to the leader's right, y behind it.
    std::array<std::pair<float, float>, kPlaces> placeOffsets{};
    std::array<SIM_Ship*, kPlaces> placeHolders{};
};
