/*
 * Turns the process's argument vector into one text, cuts the program path off its front and
 * splits the rest into a list of arguments. Joining and cutting belong together: the quotes put
 * around a path with blanks are what later show where that path ends. One shared list serves the
 * whole program, and parsing again adds to it.
 */
#include "engine/GCommandLine.h"

#include "engine/GDebugLog.h"
#include "engine/GTokenizer.h"
#include "engine/TextFunctions.h"

void GCommandLine::Parse(std::string_view commandLine)
{
    GDebugLog& log = GetDebugLog();
    log.WriteLine("Command Line: " + std::string(commandLine));

    std::string_view argumentText = ArgumentText(commandLine);
    if (argumentText.empty())
    {
        return;
    }
    GTokenizer tokenizer;
    tokenizer.Init(argumentText, ',');
    // The text is not empty here, so one argument is read before the position is first tested.
    do
    {
        std::string argument = RemoveSpaces(tokenizer.NextString());
        log.WriteLine("Command Line argument:[" + argument + "]");
        arguments_.push_back(std::move(argument));
    } while (tokenizer.Position() < tokenizer.Length());
}

bool GCommandLine::HasEditorFlag() const
{
    for (const std::string& argument : arguments_)
    {
        // The whole argument must match, including its case.
        if (argument == "-editor")
        {
            return true;
        }
    }
    return false;
}

std::string GCommandLine::FromArgv(int argc, const char* const* argv)
{
    if (argc <= 0 || !argv || !argv[0])
    {
        return {};
    }
    std::string program = argv[0];
    std::string text =
        program.find_first_of(" \t") != std::string::npos ? "\"" + program + "\"" : program;
    // Stops at a null entry even if the count promises more.
    for (int i = 1; i < argc && argv[i]; ++i)
    {
        text += ' ';
        text += argv[i];
    }
    return text;
}

std::string_view GCommandLine::ArgumentText(std::string_view commandLine)
{
    std::size_t end = 0;
    if (!commandLine.empty() && commandLine.front() == '"')
    {
        std::size_t closing = commandLine.find('"', 1);
        // Without a closing quote the whole line counts as the path and no arguments are left.
        // With "a b" in quotes followed by -x, the closing quote is at 4, end becomes 5, and
        // skipping the blank leaves -x.
        end = closing == std::string_view::npos ? commandLine.size() : closing + 1;
    }
    else
    {
        end = commandLine.find_first_of(" \t");
        if (end == std::string_view::npos)
        {
            end = commandLine.size();
        }
    }
    // Skip the one blank after the path.
    if (end < commandLine.size() && (commandLine[end] == ' ' || commandLine[end] == '\t'))
    {
        ++end;
    }
    return commandLine.substr(end);
}

GCommandLine& GetCommandLineArgs()
{
    static GCommandLine commandLine;
    return commandLine;
}
