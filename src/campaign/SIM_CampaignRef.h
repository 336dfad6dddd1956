#pragma once
#include <cstddef>
#include <memory>

#include "campaign/SIM_CampaignHandle.h"

// What every holder outside the campaign's own lists keeps of a fleet or a ship (windows,
// icons, a queued merge, the captures' receiving fleet): it reads as null once the object is
// gone, so a check for null covers a deletion too. Made from a pointer to a live object; it
// looks in the campaign state that owns the object, and finds nothing once that state is gone.
template <class T> class SIM_CampaignRef
{
public:
    SIM_CampaignRef() = default;
    SIM_CampaignRef(std::nullptr_t) {}
    SIM_CampaignRef(T* object)
    {
        if (object)
        {
            handle_ = object->GetHandle();
            owner_ = CampaignLifetimeOf(*object);
        }
    }

    T* Get() const
    {
        if (handle_.IsNull())
        {
            return nullptr;
        }
        const std::shared_ptr<SIM_CampaignState* const> owner = owner_.lock();
        return owner ? FindCampaignObject(**owner, handle_) : nullptr;
    }
    // Null once the object is gone: callers check first.
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    const SIM_CampaignHandle<T>& Handle() const { return handle_; }

    friend bool operator==(const SIM_CampaignRef& a, const SIM_CampaignRef& b)
    {
        return a.Get() == b.Get();
    }
    friend bool operator==(const SIM_CampaignRef& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const SIM_CampaignRef& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    SIM_CampaignHandle<T> handle_;
    SIM_CampaignLifetime owner_;
};

using SIM_CampaignFleetRef = SIM_CampaignRef<SIM_CampaignFleet>;
using SIM_CampaignShipRef = SIM_CampaignRef<SIM_CampaignShip>;
