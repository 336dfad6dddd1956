/*
 * Gives a group of fighters its wedge in three dependent steps: SetupFormation scales the pattern
 * into placeOffsets, AssignPlaces turns those into each member's own formation offset, and
 * PlaceMembers converts the offsets to map positions. ChooseLeader repeats only the middle step,
 * so it relies on SetupFormation having run and moves no ship itself.
 */
#include "battle/SIM_FighterSquadron.h"

#include <limits>

#include "battle/SIM_Battle.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_ShipOrders.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"

namespace
{
// The wedge in units of the spacing, in place order.
constexpr std::array<std::pair<float, float>, SIM_FighterSquadron::kPlaces> kWedge = {{
    {0, 0},
    {1, 1},
    {-1, 1},
    {1, 2},
    {0, 2},
    {-1, 2},
    {0, 3},
    {1, 3},
    {-1, 3},
    {2, 3},
    {-2, 3},
    {0, 4},
    {1, 4},
    {-1, 4},
    {2, 4},
    {-2, 4},
}};
} // namespace

bool SIM_FighterSquadron::IsAble(const SIM_Ship& ship)
{
    return ship.CanKeepFormation();
}

void SIM_FighterSquadron::SetupFormation()
{
    VLT_ASSERT(leader != nullptr);
    if (leader == nullptr)
    {
        return;
    }
    const SIM_ShipOrder* order = leader->GetOrders().FindOrder("STICKTOGETHER");
    VLT_ASSERT(order != nullptr);
    // Without the order the spacing is 0 and every place falls on the leader. With a spacing of
    // 50, place 3, which is (1, 2) in the pattern, becomes (50, 100).
    const float a = order != nullptr ? order->float1 : 0.0f;
    for (int i = 0; i < kPlaces; ++i)
    {
        placeOffsets[i] = {kWedge[i].first * a, kWedge[i].second * a};
    }
}

void SIM_FighterSquadron::ChooseLeader()
{
    // An able leader is kept even when another member is now nearer the centre.
    if (leader == nullptr || !IsAble(*leader))
    {
        leader = nullptr;
        float cx = 0.0f;
        float cy = 0.0f;
        int able = 0;
        for (const SIM_Ship* ship : ships)
        {
            if (IsAble(*ship))
            {
                cx += ship->x;
                cy += ship->y;
                ++able;
            }
        }
        // Guards the division; with nobody able the leader stays null.
        if (able > 0)
        {
            cx /= static_cast<float>(able);
            cy /= static_cast<float>(able);
            float best = std::numeric_limits<float>::max();
            for (SIM_Ship* ship : ships)
            {
                const float d2 = DistanceSquared(cx, cy, ship->x, ship->y);
                // Strictly nearer, so of equal distances the first member in the list wins.
                if (IsAble(*ship) && d2 < best)
                {
                    best = d2;
                    leader = ship;
                }
            }
        }
    }
    if (leader != nullptr)
    {
        AssignPlaces();
    }
}

void SIM_FighterSquadron::AssignPlaces()
{
    placeHolders.fill(nullptr);
    if (leader == nullptr)
    {
        return;
    }
    // The leader's own ability is not tested here; ChooseLeader does that before calling.
    placeHolders[0] = leader;
    leader->formationX = 0.0f;
    leader->formationY = 0.0f;
    int place = 1;
    for (SIM_Ship* ship : ships)
    {
        if (place >= kPlaces)
        {
            break;
        }
        if (ship == leader || !IsAble(*ship))
        {
            // Skipping without using up a place closes the gaps: the next able member moves
            // forward.
            continue;
        }
        placeHolders[place] = ship;
        // The jitter runs from -2 to 2 units on each axis: a draw of 0.25 gives -1. It is drawn
        // anew at every assignment.
        ship->formationX =
            placeOffsets[place].first + ship->GetBattle().GetRandom().Next() * 4.0f - 2.0f;
        ship->formationY =
            placeOffsets[place].second + ship->GetBattle().GetRandom().Next() * 4.0f - 2.0f;
        ++place;
    }
}

void SIM_FighterSquadron::PlaceMembers()
{
    if (leader == nullptr)
    {
        return;
    }
    for (SIM_Ship* ship : ships)
    {
        if (ship != leader)
        {
            // Writes straight into the member's position, overwriting the place it was created at;
            // the leader stays where it is and anchors the wedge.
            leader->LocalToWorld(ship->formationX, ship->formationY, ship->x, ship->y);
        }
    }
}
