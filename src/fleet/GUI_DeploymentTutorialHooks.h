#pragma once
#include "tutorial/GUI_Tutorial.h"

// The deployment screen's answer to the tutorial: the map a script names "DEPLOYMENT_MAP".
class GUI_DeploymentTutorialHooks final : public GUI_Tutorial::DeploymentHooks
{
public:
    GUI_BaseElement* DeploymentMap() override;

    // Installs the one instance.
    static void Install();
};
