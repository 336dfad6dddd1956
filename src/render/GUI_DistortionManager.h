#pragma once
#include <memory>
#include <vector>

class GUI_DistortionRipple;
struct GUI_ShieldRipple;

// Collects the heat-haze sprites of a frame (break-up rings it owns, shield rings lent by
// their shields) and draws them into rt_distortion, which the distortion pass of the
// post-processor reads as an offset map. Takes nothing while disabled (shaders or the
// distortion option off), so the pass is never wanted then.
class GUI_DistortionManager
{
public:
    GUI_DistortionManager();
    virtual ~GUI_DistortionManager();
    GUI_DistortionManager(const GUI_DistortionManager&) = delete;
    GUI_DistortionManager& operator=(const GUI_DistortionManager&) = delete;

    // Each battle: enabled from the options; every ring dropped.
    void Reset(bool shaders, float distortionOption);
    void AddRipple(float startSize, float endSize, float lifetime, float strength, float x,
                   float y);
    // A shot through a shield: the shield's ring plays from its start (added once).
    void Attach(GUI_ShieldRipple& ripple);
    // The shield goes: its ring must not be touched again.
    void Detach(GUI_ShieldRipple& ripple);
    // Draws every ring of this frame into the distortion target and drops the finished.
    void Render();
    bool UpdateAttached(GUI_ShieldRipple& ripple);
    void SwitchToDistortionTarget();

    bool Enabled() const { return enabled_; }
    bool HasWork() const { return !ripples_.empty() || !attached_.empty(); }
    std::size_t RippleCount() const { return ripples_.size(); }
    std::size_t AttachedCount() const { return attached_.size(); }

private:
    bool enabled_ = false;
    bool switched_ = false;
    std::vector<std::unique_ptr<GUI_DistortionRipple>> ripples_;
    std::vector<GUI_ShieldRipple*> attached_;
};

GUI_DistortionManager& GetDistortionManager();
