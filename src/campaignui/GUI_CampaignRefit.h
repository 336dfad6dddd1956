#pragma once
#include <cstdint>
#include <string>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;

// Campaign ships name their design: a design that ships of a saved campaign use is never
// overwritten. Saving one in the designer tells the player it goes under a new mark name and
// saves it so; the old design stays for the ships that use it.
class GUI_CampaignRefit : public GUI_Dialog, public GUI_OneOpen<GUI_CampaignRefit>
{
public:
    explicit GUI_CampaignRefit(const std::string& oldName);
    ~GUI_CampaignRefit() override;
    void Draw() override;

    // False when no saved campaign uses the name: nothing opens and the designer saves as
    // usual. True once the dialog is open.
    static bool Open(const std::string& designName);
    // Exact names of the "design =" lines of every saved campaign's fleets: the name itself or
    // its lower-cased form (the one the designer would save it under).
    static bool IsDesignUsedInCampaigns(const std::string& designName);
    // The first free "<base>_mk<n>", the base being the name up to its first "_MK".
    static std::string NewMarkName(const std::string& oldName);
    static void OnOk(intptr_t unused);

    GUI_ButtonText* okButton = nullptr;
    std::string message;
    std::string oldName;
    std::string newName;
    GUI_Interlace interlace;
};
