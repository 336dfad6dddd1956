#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GHook.h"
#include "gui/GUI_InputFilter.h"
#include "gui/GUI_TutorialHooks.h"
#include "tutorial/GUI_TutorialStep.h"

class GUI_BaseElement;

// The tutorial: steps that screens raise by name, each shown once per player (the ids of
// shown steps live in tutorial_seen.ini), and the input restriction its scripts set up.
// It answers the windows' and buttons' goodbyes (GUI_TutorialHooks) once loaded, and the
// game's tutorial (GetTutorial) filters the input's clicks while it blocks.
class GUI_Tutorial : public GUI_TutorialHooks, public GUI_InputFilter
{
public:
    // What the tutorial needs from the screens built elsewhere; each screen installs its own.
    // The battle screen's. The null knows no battle: it reports the battle paused, so the
    // tutorial neither pauses nor resumes one, and there is no camera to move.
    class BattleHooks
    {
    public:
        virtual ~BattleHooks() = default;
        virtual bool BattleIsPaused() = 0;
        virtual void PauseBattle() = 0;  // the pause button's action
        virtual void ResumeBattle() = 0; // the pause toggle
        virtual void CentreBattleCamera(float x, float y) = 0;
    };
    // The campaign screen's. The null has no wormholes to switch off.
    class CampaignHooks
    {
    public:
        virtual ~CampaignHooks() = default;
        virtual void WormholesOff() = 0;
    };
    // The deployment screen's. The null has no map (null), so none is highlighted.
    class DeploymentHooks
    {
    public:
        virtual ~DeploymentHooks() = default;
        virtual GUI_BaseElement* DeploymentMap() = 0;
    };

    GUI_Tutorial();
    ~GUI_Tutorial() override;
    GUI_Tutorial(const GUI_Tutorial&) = delete;
    GUI_Tutorial& operator=(const GUI_Tutorial&) = delete;

    // Reads the steps and the seen list, and puts the click filter into the input manager.
    void Load();
    bool LaunchTutorial(const std::string& id);
    GUI_TutorialStep* FindUnseenStep(const std::string& id);
    // The first seen step with that id, or null.
    const GUI_TutorialStep* FindSeenStep(const std::string& id) const;
    bool WasSeen(const std::string& id) const;
    void SetWaitFor(const std::string& event) { awaitedEvent = event; }
    bool IsWaitingFor(const std::string& event) const { return awaitedEvent == event; }
    void AllowElement(GUI_BaseElement* element);
    // Offers a click to the allowed elements in order; true when one took it.
    bool ClickAllowedElements(float x, float y);
    // Escape: drops blocking, waiting and highlights.
    void Cancel();
    // A screen is left: its tutorial windows close with their highlights, blocking and
    // awaited events, so no step outlives the screen it belongs to.
    void LeaveScreen();
    // Screens tell whether an event a step would wait for can happen now (a fleet that has
    // spent every pilot cannot take another ship); a step waiting for an event that cannot
    // happen is not shown and stays unseen. Events without a check can always happen.
    void SetEventCheck(const std::string& event, std::function<bool()> check);
    bool CanHappen(const std::string& event) const;
    // The events the step's open script waits for, in script order.
    static std::vector<std::string> AwaitedEvents(const GUI_TutorialStep& step);
    void PauseBattle();
    // A ship at (x, y) was hit by an ECM shock.
    void OnEcmShocked(float x, float y);
    // Rewrites tutorial_seen.ini; a failed write is logged and the game goes on.
    bool SaveSeen();
    void ClearSteps();
    // An element that goes away leaves the allowed list.
    void ForgetElement(const GUI_BaseElement* element);
    void ElementGone(GUI_BaseElement* element) override { ForgetElement(element); }
    // While blocking, a click goes only to the allowed elements.
    bool BlocksClicks() const override { return blocking; }
    void HeldBackLeftClick(float x, float y) override { ClickAllowedElements(x, y); }
    // Appends the steps of one tutorial file to the unseen steps.
    void LoadFile(const std::string& path);
    // Moves the steps listed in tutorial_seen.ini to the seen steps.
    void ApplySeenList();

    // The user folder that holds tutorial_seen.ini.
    static std::string SeenFilePath();
    static GHook<BattleHooks>& Battle();
    static GHook<CampaignHooks>& Campaign();
    static GHook<DeploymentHooks>& Deployment();

    std::vector<GUI_BaseElement*> allowedElements;
    bool blocking = false;
    std::string awaitedEvent;
    std::vector<std::unique_ptr<GUI_TutorialStep>> seenSteps;
    std::vector<std::unique_ptr<GUI_TutorialStep>> unseenSteps;
    bool pausedTheBattle = false;
    std::map<std::string, std::function<bool()>> eventChecks;
};

GUI_Tutorial& GetTutorial();
