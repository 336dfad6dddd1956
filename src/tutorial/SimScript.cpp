/*
 * Runs tutorial scripts by cutting them into instructions and acting on each by name. Run splits
 * the text, ParseInstruction fills functionName and arguments, and Execute reads those two
 * members, so parsing has to come first. Execute searches the registered functions, then the
 * built-in names, which act on the tutorial, the highlighter or a window.
 */
#include "tutorial/SimScript.h"

#include <algorithm>

#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GTokenizer.h"
#include "engine/GUI_BaseElement.h"
#include "gui/GUI_WindowBase.h"
#include "gui/GUI_WindowManager.h"
#include "tutorial/GUI_Tutorial.h"
#include "tutorial/GUI_TutorialHighlighter.h"

namespace
{
// Caps only the log line; the instruction itself is parsed in full.
constexpr size_t kMaxLoggedInstruction = 2047;
}

void SimScript::Run(const std::string& script)
{
    if (script.empty())
        return;
    GTokenizer tokens;
    tokens.Init(script, ';');
    std::vector<std::string> instructions;
    while (!tokens.AtEnd())
        instructions.push_back(tokens.NextToken());
    for (const std::string& instruction : instructions)
    {
        if (!instruction.empty())
            ParseInstruction(instruction);
    }
}

// The first registration of a name wins: a later one, even with another callback, changes nothing.
void SimScript::RegisterFunction(const std::string& name, Function callback)
{
    const bool known = std::any_of(functions.begin(), functions.end(),
                                   [&name](const auto& entry) { return entry.first == name; });
    if (!known)
        functions.emplace_back(name, callback);
}

void SimScript::ParseInstruction(const std::string& instruction)
{
    GetDebugLog().WriteLine("ParseInstruction [" + instruction.substr(0, kMaxLoggedInstruction) +
                            "]");
    const size_t open = instruction.find('(');
    functionName = instruction.substr(0, open);
    if (open != std::string::npos)
    {
        const size_t close = instruction.rfind(')');
        // Without a ')' after the '(' the arguments run to the end of the instruction.
        const size_t end =
            (close == std::string::npos || close < open) ? instruction.size() : close;
        const std::string argumentText = instruction.substr(open + 1, end - open - 1);
        size_t slot = 0;
        size_t start = 0;
        while (slot < kMaxArguments)
        {
            const size_t comma = argumentText.find(',', start);
            // For "a,b" the first comma is at 1, which gives "a"; then none is found, and the huge
            // count makes substr take the rest, "b". Spaces are kept, and anything after the sixth
            // argument is dropped.
            arguments[slot++] = argumentText.substr(start, comma - start);
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    Execute();
}

void SimScript::Execute()
{
    GetDebugLog().WriteLine("SimScript::Execute:FunctionName [" + functionName + "]");
    for (const auto& [name, callback] : functions)
    {
        if (name == functionName)
        {
            // A name registered with a null callback still ends the search, so it hides a built-in
            // of that name.
            if (callback)
                callback(0);
            return;
        }
    }
    GUI_Tutorial& tutorial = GetTutorial();
    const std::string& a1 = arguments[0];
    if (functionName == "Highlight")
        GetTutorialHighlighter().HighlightByName(a1);
    else if (functionName == "CancelHighlight")
        GetTutorialHighlighter().Cancel();
    else if (functionName == "LaunchTutorial")
        tutorial.LaunchTutorial(a1);
    else if (functionName == "BlockButtons")
        tutorial.blocking = true;
    else if (functionName == "AllowButtons")
    {
        // Undoes both BlockButtons and AllowButton, so a later block starts from an empty list.
        tutorial.allowedElements.clear();
        tutorial.blocking = false;
    }
    else if (functionName == "WaitFor")
        tutorial.SetWaitFor(a1);
    else if (functionName == "AllowButton")
    {
        // Several elements can share a name, and each one found is allowed.
        for (GUI_BaseElement* element : GUI_BaseElement::FindAllByName(a1))
            tutorial.AllowElement(element);
    }
    else if (functionName == "CloseWindow")
        CloseWindow(a1);
    else
        LogWarning("..\\src\\SIM_Script", 147, "Unknown scripted function");
}

void SimScript::CloseWindow(const std::string& name)
{
    GUI_BaseElement* element = GUI_BaseElement::FindByName(name);
    if (!element)
        return;
    auto* window = dynamic_cast<GUI_WindowBase*>(element);
    GUI_WindowManager* manager = GUI_WindowManager::Instance();
    // An unknown name has already returned silently; a control, a child window or a window the
    // manager does not own is logged and left alone.
    if (!window || window->Parent() || !manager || !manager->Owns(window))
    {
        GetDebugLog().WriteLine("CloseWindow ignored: " + name + " is not a top-level window");
        return;
    }
    manager->QueueDelete(window);
}

SimScript& GetSimScript()
{
    static SimScript script;
    return script;
}
