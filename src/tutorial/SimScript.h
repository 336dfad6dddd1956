#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

// The tutorial's little script language: instructions "Name(a1,a2,...)" separated by ";",
// run in order. Screens register functions of their own; the rest are built in.
class SimScript
{
public:
    using Function = void (*)(int);
    static constexpr size_t kMaxArguments = 6;

    void Run(const std::string& script);
    void RegisterFunction(const std::string& name, Function callback);
    void ParseInstruction(const std::string& instruction);
    void Execute();

    std::vector<std::pair<std::string, Function>> functions;
    std::string functionName;
    std::array<std::string, kMaxArguments> arguments;

private:
    // Only windows the manager owns at the top level may go, and only through its deletion
    // queue: a script must never free a control its owner still holds.
    void CloseWindow(const std::string& name);
};

SimScript& GetSimScript();
