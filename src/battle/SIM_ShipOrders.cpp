/*
 * Holds a ship's standing orders from their source to battle: they are read from a file section,
 * copied, or filled from defaults, then tied to real ships by ResolveTargets. Code looks orders up
 * by behaviour name, and AppendOrder, which the adding paths all end in, keeps each name unique.
 * For attack orders float1 is the priority and float2 the range, one order per hull class. Orders
 * name their targets by shipid, with -1 for none, so they can be saved and copied before any
 * battle ship exists.
 */
#include "battle/SIM_ShipOrders.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_DefaultOrders.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_DeployedShip.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GIniSection.h"
#include "engine/GTokenizer.h"
#include "engine/TextFunctions.h"

namespace
{
// These behaviours mean nothing without another ship. Load skips them when they have no target,
// and RemoveUntargetedOrders drops them from the list.
bool NeedsTargetToExist(const std::string& name)
{
    return name == "FORMATION" || name == "ESCORT" || name == "PROTECTIVE";
}

const char* AttackOrderName(SIM_ShipClass shipClass)
{
    switch (shipClass)
    {
    case SIM_ShipClass::CRUISER:
        return "ATTACK_CRUISERS";
    case SIM_ShipClass::FRIGATE:
        return "ATTACK_FRIGATES";
    case SIM_ShipClass::FIGHTER:
        return "ATTACK_FIGHTERS";
    }
    return nullptr;
}
} // namespace

bool SIM_ShipOrders::HasOrder(const std::string& name) const
{
    return FindOrder(name) != nullptr;
}

// The list keeps ownership, so the pointer is good only until that order is removed or the list is
// cleared. The order can be changed through it even though the method is const.
SIM_ShipOrder* SIM_ShipOrders::FindOrder(const std::string& name) const
{
    for (const auto& order : orders_)
    {
        if (order->behaviourName == name)
        {
            return order.get();
        }
    }
    return nullptr;
}

bool SIM_ShipOrders::HasOrderForTarget(const std::string& name,
                                       const SIM_DeployedShip* target) const
{
    return std::any_of(orders_.begin(), orders_.end(),
                       [&](const auto& order) {
                           // Compares the deployment pointer, not targetId, so an order that
                           // carries only an id does not match a ship here.
                           return order->behaviourName == name && order->deploymentTarget == target;
                       });
}

SIM_ShipOrder& SIM_ShipOrders::AddOrder(const std::string& name, float float1, float float2)
{
    // A ship follows one leader: escorting, flying in formation and circling exclude each other.
    static const char* const kExclusive[] = {"ESCORT", "FORMATION", "KEEPMOVING"};
    // Rivals are removed even if the named order is already present. Only AddOrder does this; Load
    // and CopyOrders go straight to AppendOrder and keep whatever combination their source holds.
    if (std::find(std::begin(kExclusive), std::end(kExclusive), name) != std::end(kExclusive))
    {
        for (const char* other : kExclusive)
        {
            if (name != other)
            {
                RemoveOrder(other);
            }
        }
    }
    if (SIM_ShipOrder* existing = FindOrder(name))
    {
        // The values passed in are ignored here; a caller that wants them must set them on the
        // returned order.
        return *existing;
    }
    auto order = std::make_unique<SIM_ShipOrder>();
    order->SetBehaviour(name);
    order->float1 = float1;
    order->float2 = float2;
    // Taken before the move empties the pointer. The order itself lives on the heap, so growth of
    // the vector does not disturb the reference.
    SIM_ShipOrder& added = *order;
    AppendOrder(std::move(order));
    return added;
}

void SIM_ShipOrders::AppendOrder(std::unique_ptr<SIM_ShipOrder> order)
{
    VLT_ASSERT(order != nullptr);
    // The first order of a name wins, and a later one is destroyed with its unique_ptr.
    if (order == nullptr || HasOrder(order->behaviourName))
    {
        return;
    }
    orders_.push_back(std::move(order));
}

void SIM_ShipOrders::RemoveOrder(const std::string& name)
{
    auto it = std::find_if(orders_.begin(), orders_.end(),
                           [&](const auto& order) { return order->behaviourName == name; });
    if (it != orders_.end())
    {
        orders_.erase(it);
    }
}

void SIM_ShipOrders::ClearOrders()
{
    orders_.clear();
}

void SIM_ShipOrders::CopyOrders(SIM_ShipOrders& destination, const SIM_ShipOrders& source)
{
    // Source and destination must be different objects, or this would empty the source before it
    // is read.
    destination.ClearOrders();
    for (const auto& from : source.orders_)
    {
        auto order = std::make_unique<SIM_ShipOrder>();
        if (from->type != nullptr)
        {
            // Reusing the known type avoids a lookup by name, which is fatal when it fails.
            order->SetBehaviour(*from->type);
        }
        else
        {
            order->SetBehaviour(from->behaviourName);
        }
        // Only the id and the two values are carried over. The target pointers stay null in the
        // copy, so ResolveTargets has to run on it before battle, and cautiousLevel is not copied
        // either.
        order->targetId = from->targetId;
        order->float1 = from->float1;
        order->float2 = from->float2;
        destination.AppendOrder(std::move(order));
    }
}

void SIM_ShipOrders::ApplyDefaultOrders(const SIM_ShipDesign& design, SIM_ShipOrders& orders)
{
    orders.ClearOrders();
    // Saved defaults replace the class defaults entirely; nothing from the table below is mixed
    // in.
    if (const SIM_DefaultOrders* defaults = SIM_DefaultOrders::Find(design.name))
    {
        for (const SIM_DefaultOrders::Record& record : defaults->records)
        {
            orders.AddOrder(record.behaviourName, record.float1, record.float2);
        }
        return;
    }
    struct ClassDefaults
    {
        float fighters[2];
        float frigates[2];
        float cruisers[2];
    };
    // Indexed by the numeric value of SIM_ShipClass, so the rows must follow the enum's order.
    // Each pair is priority, then range: a frigate attacks other frigates at priority 0.7 from
    // 500.
    static const ClassDefaults kByClass[] = {
        {{0.1f, 300.0f}, {0.5f, 400.0f}, {0.8f, 800.0f}}, // cruiser
        {{0.3f, 500.0f}, {0.7f, 500.0f}, {0.5f, 500.0f}}, // frigate
        {{0.8f, 200.0f}, {0.4f, 200.0f}, {0.2f, 200.0f}}, // fighter
    };
    // A design without a hull is treated as a cruiser.
    SIM_ShipClass shipClass = design.hull ? design.hull->GetClass() : SIM_ShipClass::CRUISER;
    const ClassDefaults& d = kByClass[static_cast<int>(shipClass)];
    orders.AddOrder("ATTACK_FIGHTERS", d.fighters[0], d.fighters[1]);
    orders.AddOrder("ATTACK_FRIGATES", d.frigates[0], d.frigates[1]);
    orders.AddOrder("ATTACK_CRUISERS", d.cruisers[0], d.cruisers[1]);
    if (shipClass != SIM_ShipClass::FIGHTER && design.CountModulesOfType("SIM_RepairModule") > 0)
    {
        orders.AddOrder("CAUTIOUS", 0.5f, 0.0f);
    }
}

void SIM_ShipOrders::RemoveOrdersTargeting(const SIM_DeployedShip& ship)
{
    std::erase_if(orders_, [&](const auto& order) { return order->targetId == ship.shipid; });
}

void SIM_ShipOrders::RemoveInvalidOrders(const SIM_DeployedFleet& fleet)
{
    std::erase_if(orders_,
                  [&](const auto& order)
                  {
                      // Orders without a target are valid here; only an id the fleet does not know
                      // makes one go.
                      if (order->targetId == -1 || fleet.FindShip(order->targetId) != nullptr)
                      {
                          return false;
                      }
                      GetDebugLog().LogError(
                          FormatText("Removing invalid order with target id %d", order->targetId));
                      return true;
                  });
}

void SIM_ShipOrders::RemoveUntargetedOrders()
{
    std::erase_if(orders_, [](const auto& order)
                  { return order->targetId == -1 && NeedsTargetToExist(order->behaviourName); });
}

void SIM_ShipOrders::SetAttackRange(float value)
{
    for (auto& order : orders_)
    {
        if (order->behaviourName == "ATTACK_FIGHTERS" ||
            order->behaviourName == "ATTACK_FRIGATES" || order->behaviourName == "ATTACK_CRUISERS")
        {
            // Changes the range alone; the priority in float1 stays.
            order->float2 = value;
        }
    }
}

bool SIM_ShipOrders::HasAttackOrderForClass(SIM_ShipClass shipClass) const
{
    const char* name = AttackOrderName(shipClass);
    return name != nullptr && HasOrder(name);
}

bool SIM_ShipOrders::Load(const GIniSection& section, SIM_OrderSource source)
{
    ClearOrders();
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        // The word may stand anywhere in the first 63 characters of the key. The number after it
        // is not read, so the orders follow the sequence of the pairs in the section.
        if (pair.key.substr(0, 63).find("behaviour") == std::string::npos)
        {
            continue;
        }
        GTokenizer tokens;
        tokens.Init(std::string_view(pair.value).substr(0, 255));
        // The fields must be read in the sequence Save writes them: name, target id, first value,
        // second value, as in "ESCORT,12,0.50,0.00".
        std::string name = tokens.NextString();
        int targetId = tokens.NextInt();
        float float1 = tokens.NextFloat();
        float float2 = tokens.NextFloat();
        // Tested before the lookup, so such a line is passed over without failing the load.
        if (targetId == -1 && NeedsTargetToExist(name))
        {
            continue;
        }
        SIM_BehaviourType* type = FindBehaviourType(name);
        if (type == nullptr)
        {
            if (source == SIM_OrderSource::INSTALL)
            {
                VLT_FATAL("Failed to find AI Behaviour Type");
            }
            GetDebugLog().LogError("Unknown behaviour [" + name + "] in " + section.FileName());
            ClearOrders();
            return false;
        }
        auto order = std::make_unique<SIM_ShipOrder>();
        order->SetBehaviour(*type);
        order->targetId = targetId;
        order->float1 = float1;
        order->float2 = float2;
        // Needs the type set above, since the ranges come from it.
        order->ClampValues();
        AppendOrder(std::move(order));
    }
    return true;
}

void SIM_ShipOrders::Save(std::string& out)
{
    // This changes the live list, not just the text, so saving can remove orders from the ship.
    RemoveUntargetedOrders();
    int n = 0;
    for (const auto& order : orders_)
    {
        // Numbers run from 0 without gaps. Values are rounded to two decimals, so 0.456 comes back
        // as 0.46.
        out += FormatText("behaviour_%d = %s,%d,%.2f,%.2f\n", n++, order->behaviourName.c_str(),
                          order->targetId, order->float1, order->float2);
    }
}

float SIM_ShipOrders::GetAttackRange(const SIM_Ship* target) const
{
    VLT_ASSERT(target != nullptr);
    if (target == nullptr)
    {
        return 300.0f;
    }
    const SIM_ShipOrder* order = FindOrder(AttackOrderName(target->GetHullClass()));
    return order ? order->float2 : 300.0f;
}

float SIM_ShipOrders::GetAttackPriority(const SIM_Ship* target) const
{
    VLT_ASSERT(target != nullptr);
    if (target == nullptr)
    {
        return 0.0f;
    }
    return GetAttackPriority(target->GetHullClass());
}

float SIM_ShipOrders::GetAttackPriority(SIM_ShipClass targetClass) const
{
    const SIM_ShipOrder* order = FindOrder(AttackOrderName(targetClass));
    // Without an attack order for the class the priority is 0, whereas the range falls back to
    // 300.
    return order ? order->float1 : 0.0f;
}

void SIM_ShipOrders::ResolveTargets(SIM_ShipOrders& orders, SIM_Ship& ship)
{
    std::vector<SIM_ShipOrder*> unresolved;
    for (const auto& order : orders.orders_)
    {
        if (!order->ResolveTarget(ship))
        {
            // Failures are collected first and erased after the loop, because erasing here would
            // invalidate the iteration.
            unresolved.push_back(order.get());
        }
        else if (order->behaviourName == "CAUTIOUS")
        {
            // An untargeted order counts as resolved, so a plain CAUTIOUS order reaches this.
            // Without one the level keeps its earlier value, -1 at first.
            orders.cautiousLevel = order->float1;
        }
    }
    std::erase_if(orders.orders_,
                  [&](const auto& order) {
                      return std::find(unresolved.begin(), unresolved.end(), order.get()) !=
                             unresolved.end();
                  });
    if (ship.IsFighter())
    {
        if (const SIM_ShipOrder* escort = orders.FindOrder("ESCORT"))
        {
            // Orders whose named target was not found are already gone, so a null here means an
            // ESCORT that never had a target id.
            VLT_ASSERT(escort->resolvedTarget != nullptr);
            if (escort->resolvedTarget != nullptr)
            {
                // The fighter starts next to the ship it escorts.
                const float w = escort->resolvedTarget->width;
                // With a width of 90 the fighter lands up to 30 to either side on each axis. Both
                // draws use the battle's own generator, x before y; changing their number or order
                // shifts its later results.
                ship.x = escort->resolvedTarget->x +
                         ship.GetBattle().GetRandom().Range(-w / 3.0f, w / 3.0f);
                ship.y = escort->resolvedTarget->y +
                         ship.GetBattle().GetRandom().Range(-w / 3.0f, w / 3.0f);
            }
        }
    }
}
