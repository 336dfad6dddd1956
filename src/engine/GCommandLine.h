#pragma once
#include <string>
#include <string_view>
#include <vector>

// The program's arguments. The game's switches are separated by commas, not blanks, so
// the arguments are read from the whole command line as one text.
class GCommandLine
{
public:
    GCommandLine() = default;
    virtual ~GCommandLine() = default;

    // Splits the text after the program path at commas (quotes group) into arguments,
    // each without spaces, and logs the line and every argument.
    void Parse(std::string_view commandLine);
    // True when one argument is exactly "-editor".
    bool HasEditorFlag() const;

    const std::vector<std::string>& Arguments() const { return arguments_; }

    // The command line as one text from the process's argument vector: the program path
    // (quoted when it holds blanks), a blank, then the arguments joined by blanks.
    static std::string FromArgv(int argc, const char* const* argv);
    // The argument text: what follows the program path (quoted or not) and one blank.
    static std::string_view ArgumentText(std::string_view commandLine);

private:
    std::vector<std::string> arguments_;
};

GCommandLine& GetCommandLineArgs();
