#pragma once
#include <string>
#include <string_view>

// Where a scenario's deployments live in the player's folder, and which typed or scenario
// names may become part of those paths. Every name is one plain path component, and every
// path handed out is checked to lie inside the deployments folder, so a typed name can
// never write elsewhere.
class DeploymentFiles
{
public:
    static constexpr std::size_t kMaxNameLength = 64;
    static constexpr const char* kTempName = "_temp_deployment";
    static constexpr const char* kDeployedName = "deployed";

    // Not empty, at most kMaxNameLength characters, no "/", "\", "..", leading "." or
    // control characters.
    static bool IsSafeName(std::string_view name);
    // "<deployments>/<scenario>"; empty when the scenario name is not a safe name.
    static std::string ScenarioFolder(const std::string& scenarioName);
    // "<deployments>/<scenario>/<name>.txt"; empty when either name is unsafe or the path
    // would leave the deployments folder.
    static std::string FilePath(const std::string& scenarioName, const std::string& name);
    static std::string TempPath(const std::string& scenarioName)
    {
        return FilePath(scenarioName, kTempName);
    }
    // Creates the scenario's folder; false (logged) when it cannot be made.
    static bool MakeScenarioFolder(const std::string& scenarioName);
    // Deletes the working copy if there is one.
    static void RemoveTemp(const std::string& scenarioName);
};
