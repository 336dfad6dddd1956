/*
 * Loads tutorial steps, shows each through a window and remembers in a player file which ones were
 * seen. Steps are owned by two lists: LaunchTutorial and ApplySeenList move them from unseenSteps
 * to seenSteps, and SaveSeen writes out the second. Scripts are scanned beforehand for events they
 * wait on, so a step that could never finish isn't opened. The class also tracks the elements that
 * may be clicked, and reaches the battle, campaign and deployment screens through replaceable
 * hooks.
 */
#include "tutorial/GUI_Tutorial.h"

#include <algorithm>

#include "app/ModSupport.h"
#include "app/UserFolderService.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GFileList.h"
#include "engine/GIniSection.h"
#include "engine/GPlayerFile.h"
#include "engine/GTokenizer.h"
#include "engine/GUI_BaseElement.h"
#include "gui/GUI_TutorialHooks.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/FileSystem.h"
#include "tutorial/GUI_TutorialHighlighter.h"
#include "tutorial/GUI_TutorialWindow.h"

namespace
{
constexpr size_t kMaxSavedIdLength = 255;

class NullBattleHooks final : public GUI_Tutorial::BattleHooks
{
public:
    // Claims to be paused, so PauseBattle returns early and never marks the battle as paused by
    // the tutorial.
    bool BattleIsPaused() override { return true; }
    void PauseBattle() override {}
    void ResumeBattle() override {}
    void CentreBattleCamera(float, float) override {}
};

class NullCampaignHooks final : public GUI_Tutorial::CampaignHooks
{
public:
    void WormholesOff() override {}
};

class NullDeploymentHooks final : public GUI_Tutorial::DeploymentHooks
{
public:
    GUI_BaseElement* DeploymentMap() override { return nullptr; }
};
} // namespace

GUI_Tutorial::GUI_Tutorial()
{
    // Made first, so the hooks outlive the tutorial that leaves them at exit.
    TutorialHooks();
    InputFilter();
}

GUI_Tutorial::~GUI_Tutorial()
{
    // Elements that outlive the tutorial have no list to leave; that is meant, not missed.
    if (TutorialHooks().IsInstalled() && &TutorialHooks().Get() == this)
        TutorialHooks().InstallNull();
    // The address is compared so that a filter installed by someone else stays in place.
    if (InputFilter().IsInstalled() && &InputFilter().Get() == this)
        InputFilter().InstallNull();
}

GHook<GUI_Tutorial::BattleHooks>& GUI_Tutorial::Battle()
{
    return StaticHook<BattleHooks, NullBattleHooks>("tutorial battle hooks");
}

GHook<GUI_Tutorial::CampaignHooks>& GUI_Tutorial::Campaign()
{
    return StaticHook<CampaignHooks, NullCampaignHooks>("tutorial campaign hooks");
}

GHook<GUI_Tutorial::DeploymentHooks>& GUI_Tutorial::Deployment()
{
    return StaticHook<DeploymentHooks, NullDeploymentHooks>("tutorial deployment hooks");
}

std::string GUI_Tutorial::SeenFilePath()
{
    std::string root = UserFolders().GetDirectory(0);
    if (root.empty())
        root = DefaultUserRoot();
    return root + "/tutorial_seen.ini";
}

// Columns are read by position, so their order here must match the files. Steps are appended to
// those already loaded; when two share an id, lookups find the earlier one first.
void GUI_Tutorial::LoadFile(const std::string& path)
{
    for (const std::string& line : LoadSpreadsheet(path))
    {
        GTokenizer tokens;
        tokens.Init(line);
        auto step = std::make_unique<GUI_TutorialStep>();
        tokens.NextToken(); // the "#" marker
        step->id = tokens.NextToken();
        step->title = tokens.NextToken();
        step->x = static_cast<float>(tokens.NextInt());
        step->y = static_cast<float>(tokens.NextInt());
        step->okButton = tokens.NextInt() != 0;
        step->modal = tokens.NextInt() != 0;
        step->scriptOnOk = tokens.NextToken();
        step->scriptOnOpen = tokens.NextToken();
        step->body = tokens.NextToken();
        unseenSteps.push_back(std::move(step));
    }
}

void GUI_Tutorial::Load()
{
    // The order matters: the lists are cleared before the first file, and the seen list is applied
    // last because it can only match steps that are already loaded.
    TutorialHooks().Install(this);
    ClearSteps();
    LoadFile("data/tutorial.csv");
    GFileList extra;
    GetModSupport().FindFilesInInstallPaths(&extra, "data/tutorials/*.csv");
    for (const std::string& path : extra.Names())
        LoadFile(path);
    ApplySeenList();
}

void GUI_Tutorial::ApplySeenList()
{
    const std::string path = SeenFilePath();
    if (!FileExists(path))
        return;
    // The player's file: when damaged every step counts as unseen, and the next save writes
    // a sound file.
    if (!GPlayerFile::CheckSize(path, GPlayerFile::Kind::TutorialSeen) ||
        GPlayerFile::FileHasNul(path))
    {
        GPlayerFile::LogDamage({path, "", 0}, "damaged; every tutorial message shows again");
        return;
    }
    GIniSection seen;
    seen.Load(path, "seen");
    std::vector<GUI_TutorialStep*> collected;
    int unknown = 0;
    for (const auto& pair : seen.Pairs())
    {
        // Keys shorter than two characters are passed over without a log entry.
        if (pair.key.size() < 2)
            continue;
        bool known = false;
        for (const auto& step : unseenSteps)
        {
            if (step->id == pair.key)
            {
                known = true;
                // The flag keeps a step from being collected twice. If several steps share an id,
                // one key claims just the first that is still unopened.
                if (!step->opened)
                {
                    step->opened = true;
                    collected.push_back(step.get());
                    break;
                }
            }
        }
        // The counter goes up for every unknown key, but only the first is logged, so a file full
        // of old ids doesn't flood the log.
        if (!known && unknown++ == 0)
            GPlayerFile::LogDamage(seen.PositionOf(pair),
                                   "[" + pair.key + "] is no tutorial message; ignored");
    }
    // Moved in a second pass, since erasing from unseenSteps inside the loop over it would break
    // the iteration. The collected pointers stay good because the steps live on the heap and only
    // their owners move.
    for (GUI_TutorialStep* step : collected)
    {
        auto it = std::find_if(unseenSteps.begin(), unseenSteps.end(),
                               [step](const auto& owned) { return owned.get() == step; });
        seenSteps.push_back(std::move(*it));
        unseenSteps.erase(it);
    }
}

GUI_TutorialStep* GUI_Tutorial::FindUnseenStep(const std::string& id)
{
    for (const auto& step : unseenSteps)
    {
        if (step->id == id)
            return step.get();
    }
    return nullptr;
}

const GUI_TutorialStep* GUI_Tutorial::FindSeenStep(const std::string& id) const
{
    for (const auto& step : seenSteps)
    {
        if (step->id == id)
            return step.get();
    }
    return nullptr;
}

bool GUI_Tutorial::WasSeen(const std::string& id) const
{
    return FindSeenStep(id) != nullptr;
}

bool GUI_Tutorial::LaunchTutorial(const std::string& id)
{
    auto it = std::find_if(unseenSteps.begin(), unseenSteps.end(),
                           [&id](const auto& step) { return step->id == id; });
    // An unknown id, a step already seen and a step already opened all end here with false.
    if (it == unseenSteps.end() || (*it)->opened)
        return false;
    GUI_TutorialStep* step = it->get();
    // One impossible event is enough to refuse the step. It stays in unseenSteps, so a later
    // launch can still show it.
    for (const std::string& event : AwaitedEvents(*step))
    {
        if (!CanHappen(event))
        {
            GetDebugLog().WriteLine("Tutorial step " + id + " not shown: " + event +
                                    " cannot happen now");
            return false;
        }
    }
    // Moved before the window opens, so WasSeen already answers true during the opening and a
    // nested launch of the same step finds nothing. The raw pointer taken above remains valid, as
    // only ownership changes hands.
    seenSteps.push_back(std::move(*it));
    unseenSteps.erase(it);
    OpenTutorialWindow(step);
    SaveSeen();
    return true;
}

bool GUI_Tutorial::SaveSeen()
{
    // The whole list is rewritten each time, one id per line under the section that ApplySeenList
    // reads back as keys. A failed write is logged and returned as false, with the lists in memory
    // unchanged.
    std::string text = "[seen]\n";
    for (const auto& step : seenSteps)
        text += step->id.substr(0, kMaxSavedIdLength) + "\n";
    if (platform::WriteFileAtomically(SeenFilePath(), text))
        return true;
    GetDebugLog().LogError("Cannot write tutorial seen file");
    return false;
}

void GUI_Tutorial::ClearSteps()
{
    seenSteps.clear();
    unseenSteps.clear();
}

// The list holds plain pointers and owns nothing, so an element must leave it through
// ForgetElement before it is destroyed. Adding one twice is harmless there, since every copy is
// erased.
void GUI_Tutorial::AllowElement(GUI_BaseElement* element)
{
    if (element)
        allowedElements.push_back(element);
}

void GUI_Tutorial::ForgetElement(const GUI_BaseElement* element)
{
    std::erase(allowedElements, element);
}

bool GUI_Tutorial::ClickAllowedElements(float x, float y)
{
    // A click may close windows and so shrink the list; walk a copy and skip the gone.
    const std::vector<GUI_BaseElement*> candidates = allowedElements;
    for (GUI_BaseElement* element : candidates)
    {
        // Compares addresses only and never touches the element, which may already be gone. The
        // first element to take the click ends the search.
        if (std::find(allowedElements.begin(), allowedElements.end(), element) ==
            allowedElements.end())
            continue;
        if (element->OnClick(x, y))
            return true;
    }
    return false;
}

// Resets the state of a running step but closes no windows and leaves both step lists alone.
void GUI_Tutorial::Cancel()
{
    if (Navigation().GetModeId() == MODE_CAMPAIGN)
        Campaign()->WormholesOff();
    allowedElements.clear();
    blocking = false;
    awaitedEvent.clear();
    GetTutorialHighlighter().Cancel();
}

void GUI_Tutorial::LeaveScreen()
{
    CloseTutorialWindows();
    // Comes after the closing, so anything that sets in these fields is cleared as well.
    Cancel();
}

void GUI_Tutorial::SetEventCheck(const std::string& event, std::function<bool()> check)
{
    // An empty function removes the check, after which the event counts as possible again.
    if (check)
        eventChecks[event] = std::move(check);
    else
        eventChecks.erase(event);
}

bool GUI_Tutorial::CanHappen(const std::string& event) const
{
    const auto found = eventChecks.find(event);
    // An event nobody registered a check for is taken as possible.
    return found == eventChecks.end() || found->second();
}

std::vector<std::string> GUI_Tutorial::AwaitedEvents(const GUI_TutorialStep& step)
{
    // Read as the script runner reads it: instructions split at ";", the name before "(".
    std::vector<std::string> events;
    GTokenizer tokens;
    tokens.Init(step.scriptOnOpen, ';');
    while (!tokens.AtEnd())
    {
        const std::string instruction = tokens.NextToken();
        const size_t open = instruction.find('(');
        if (open == std::string::npos || instruction.substr(0, open) != "WaitFor")
            continue;
        const size_t close = instruction.rfind(')');
        // Without a closing bracket after the opening one, the rest of the instruction is taken as
        // arguments.
        const size_t end =
            (close == std::string::npos || close < open) ? instruction.size() : close;
        // For "WaitFor(LAUNCH,5)" the brackets sit at 7 and 16, which gives "LAUNCH,5", and the
        // cut at the comma leaves "LAUNCH". With no comma the whole text is the event.
        const std::string arguments = instruction.substr(open + 1, end - open - 1);
        events.push_back(arguments.substr(0, arguments.find(',')));
    }
    return events;
}

void GUI_Tutorial::PauseBattle()
{
    if (Navigation().GetModeId() != MODE_BATTLE)
        return;
    BattleHooks& battle = Battle().Get();
    // A battle that was already paused leaves pausedTheBattle untouched, so the flag is set only
    // for a pause made here.
    if (battle.BattleIsPaused())
        return;
    battle.PauseBattle();
    pausedTheBattle = true;
}

void GUI_Tutorial::OnEcmShocked(float x, float y)
{
    GUI_TutorialStep* step = FindUnseenStep("ECMSHOCKED");
    // Tested before the camera moves, so a later shock doesn't pull the view away for a message
    // already shown.
    if (!step || step->opened)
        return;
    Battle()->CentreBattleCamera(x, y);
    LaunchTutorial("ECMSHOCKED");
}

GUI_Tutorial& GetTutorial()
{
    // The lambda runs once, on the first call, so the input filter is installed together with the
    // tutorial. The tutorial hook itself is installed only by Load.
    static GUI_Tutorial& tutorial = []() -> GUI_Tutorial&
    {
        static GUI_Tutorial made;
        InputFilter().Install(&made);
        return made;
    }();
    return tutorial;
}
