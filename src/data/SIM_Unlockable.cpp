/*
 * Ties an unlock record to its owner and works out whether it is locked. Init must come before
 * UpdateLocked, which looks the item up by name_.
 */
#include "data/SIM_Unlockable.h"

#include "data/SIM_HighScores.h"
#include "engine/ErrorFunctions.h"

#include <type_traits>

SIM_Unlockable::SIM_Unlockable() = default;

void SIM_Unlockable::Init(const std::string& name, SIM_UnlockableKind kind,
                          SIM_UnlockableOwner owner)
{
    bool hasOwner = std::visit(
        [](const auto& value)
        {
            // Needed at compile time, since monostate cannot be compared with nullptr.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
            {
                return false;
            }
            else
            {
                return value != nullptr;
            }
        },
        owner);
    VLT_ASSERT(hasOwner);
    name_ = name;
    kind_ = kind;
    owner_ = owner;
}

void SIM_Unlockable::UpdateLocked()
{
    // An item that is not lockable keeps the locked_ value it had.
    if (lockable_)
    {
        locked_ = !GetHighScores().IsUnlocked(name_);
    }
}
