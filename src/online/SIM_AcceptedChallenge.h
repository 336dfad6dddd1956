#pragma once
#include <string>

// The online challenge the player accepted last: set when the details dialog hands a
// challenge to the deployment screen, so the screens after the battle (the post-mortem's
// retaliation) know which challenge was fought and who posted it. Main thread only.
class SIM_AcceptedChallenge
{
public:
    std::string id;
    std::string sender;
    std::string recipient;
    std::string map;
    std::string race;

    bool IsSet() const { return !id.empty(); }
};

// The challenge accepted last; an empty one (IsSet false) before any.
const SIM_AcceptedChallenge& GetAcceptedChallenge();
void SetAcceptedChallenge(const SIM_AcceptedChallenge& challenge);
void ClearAcceptedChallenge();
