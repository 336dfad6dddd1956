#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "data/SIM_InstanceRegistry.h"

class SIM_Race;
class SIM_ShipHull;
class SIM_ShipModuleType;

enum class SIM_UnlockableKind : std::int32_t
{
    MODULE = 0,
    HULL = 1,
    RACE = 3,
    NOT_SET = 4,
};

using SIM_UnlockableOwner =
    std::variant<std::monostate, SIM_Race*, SIM_ShipHull*, SIM_ShipModuleType*>;

// The unlock state of a race, hull or module type: whether it can be locked, what it costs
// in honour points and whether the player still has to buy it. Each such item owns one.
class SIM_Unlockable
{
public:
    SIM_Unlockable();
    virtual ~SIM_Unlockable() = default;
    SIM_Unlockable(const SIM_Unlockable&) = delete;
    SIM_Unlockable& operator=(const SIM_Unlockable&) = delete;

    void Init(const std::string& name, SIM_UnlockableKind kind, SIM_UnlockableOwner owner);
    // Locked while lockable and not among the bought names of the high scores.
    void UpdateLocked();
    void SetTexture(const std::string& picture) { picture_ = picture; }

    bool IsLocked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }
    bool IsLockable() const { return lockable_; }
    void SetLockable(bool lockable) { lockable_ = lockable; }
    std::int32_t GetUnlockCost() const { return unlockCost_; }
    void SetUnlockCost(std::int32_t cost) { unlockCost_ = cost; }
    const std::string& GetName() const { return name_; }
    SIM_UnlockableKind GetKind() const { return kind_; }
    const SIM_UnlockableOwner& GetOwner() const { return owner_; }
    const std::string& GetTexture() const { return picture_; }

    static SIM_InstanceRegistry<SIM_Unlockable> AllUnlockables;

private:
    SIM_InstanceRegistry<SIM_Unlockable>::Entry entry_{AllUnlockables, this};
    bool locked_ = false;
    bool lockable_ = false;
    std::int32_t unlockCost_ = 0;
    std::string name_;
    SIM_UnlockableKind kind_ = SIM_UnlockableKind::NOT_SET;
    SIM_UnlockableOwner owner_;
    std::string picture_;
};
