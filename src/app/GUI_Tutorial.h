#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/GUI_TutorialStep.h"

class GUI_BaseElement;

// The tutorial: steps that screens raise by name, each shown once per player (the ids of
// shown steps live in tutorial_seen.ini), and the input restriction its scripts set up.
class GUI_Tutorial
{
public:
    // What the tutorial needs from screens that are built elsewhere; each screen installs
    // its own. Missing hooks make the matching behaviour do nothing.
    struct ScreenHooks
    {
        bool (*battleIsPaused)() = nullptr;
        void (*pauseBattle)() = nullptr;  // the pause button's action
        void (*resumeBattle)() = nullptr; // the pause toggle
        void (*centreBattleCamera)(float x, float y) = nullptr;
        void (*campaignWormholesOff)() = nullptr;
        GUI_BaseElement* (*deploymentMap)() = nullptr;
    };

    GUI_Tutorial();
    virtual ~GUI_Tutorial();
    GUI_Tutorial(const GUI_Tutorial&) = delete;
    GUI_Tutorial& operator=(const GUI_Tutorial&) = delete;

    // Reads the steps and the seen list, and puts the click filter into the input manager.
    void Load();
    bool LaunchTutorial(const std::string& id);
    GUI_TutorialStep* FindUnseenStep(const std::string& id);
    bool WasSeen(const std::string& id) const;
    void SetWaitFor(const std::string& event) { awaitedEvent = event; }
    bool IsWaitingFor(const std::string& event) const { return awaitedEvent == event; }
    void AllowElement(GUI_BaseElement* element);
    // Offers a click to the allowed elements in order; true when one took it.
    bool ClickAllowedElements(float x, float y);
    // Escape: drops blocking, waiting and highlights.
    void Cancel();
    void PauseBattle();
    // A ship at (x, y) was hit by an ECM shock.
    void OnEcmShocked(float x, float y);
    // Rewrites tutorial_seen.ini; a failed write is logged and the game goes on.
    bool SaveSeen();
    void ClearSteps();
    // An element that goes away leaves the allowed list.
    void ForgetElement(const GUI_BaseElement* element);
    // Appends the steps of one tutorial file to the unseen steps.
    void LoadFile(const std::string& path);
    // Moves the steps listed in tutorial_seen.ini to the seen steps.
    void ApplySeenList();

    // The user folder that holds tutorial_seen.ini.
    static std::string SeenFilePath();
    static ScreenHooks& Hooks();

    std::vector<GUI_BaseElement*> allowedElements;
    bool blocking = false;
    std::string awaitedEvent;
    std::vector<std::unique_ptr<GUI_TutorialStep>> seenSteps;
    std::vector<std::unique_ptr<GUI_TutorialStep>> unseenSteps;
    bool pausedTheBattle = false;

private:
    void InstallElementGoneHandler();
};

GUI_Tutorial& GetTutorial();
