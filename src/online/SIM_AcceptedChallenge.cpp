/*
 * Holds the single record in a function-local static, so a reference from GetAcceptedChallenge
 * stays valid and shows later changes.
 */
#include "online/SIM_AcceptedChallenge.h"

namespace
{
SIM_AcceptedChallenge& Accepted()
{
    static SIM_AcceptedChallenge accepted;
    return accepted;
}
} // namespace

const SIM_AcceptedChallenge& GetAcceptedChallenge()
{
    return Accepted();
}

void SetAcceptedChallenge(const SIM_AcceptedChallenge& challenge)
{
    Accepted() = challenge;
}

void ClearAcceptedChallenge()
{
    Accepted() = SIM_AcceptedChallenge{};
}
