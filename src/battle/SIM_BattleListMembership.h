#pragma once
#include <algorithm>
#include <vector>

#include "battle/SIM_Battle.h"

// A module's place in one of the battle's lists of its kind (the launchers the battle steps
// or the drawing side draws): the module joins when it is put on a ship and leaves when it is
// deleted, unless the whole battle is being reset and the lists are emptied anyway. Declared
// as the module's last member, it leaves before the rest of the module is taken apart.
template <class Member, std::vector<Member*>& (SIM_Battle::*List)()> class SIM_BattleListMembership
{
public:
    SIM_BattleListMembership() = default;
    ~SIM_BattleListMembership() { Leave(); }
    SIM_BattleListMembership(const SIM_BattleListMembership&) = delete;
    SIM_BattleListMembership& operator=(const SIM_BattleListMembership&) = delete;

    // Appends the member to the battle's list (again, if it is joined once more).
    void Join(SIM_Battle& battle, Member& member)
    {
        battle_ = &battle;
        member_ = &member;
        (battle.*List)().push_back(&member);
    }

    // Takes every occurrence of the member out of the list.
    void Leave()
    {
        if (battle_ != nullptr && !battle_->IsResetting())
        {
            std::erase((battle_->*List)(), member_);
        }
        battle_ = nullptr;
    }

private:
    SIM_Battle* battle_ = nullptr;
    Member* member_ = nullptr;
};
