#pragma once
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "GuiTestSupport.h"
#include "app/UserFolderService.h"
#include "app/UserFolderTable.h"
#include "data/GameData.h"
#include "data/SIM_HullSlot.h"
#include "engine/D3DEngine.h"
#include "fleet/DesignBlueprintSlots.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "platform/GfxDevice.h"

// The ship designer on the install's own data, in a fresh user folder; every test leaves the
// designer deactivated and the data released.
class DesignerFixture : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        UserFolderTable::CreateUnder(UserRoot());
        UserFolders().UseUserRoot(UserRoot());
        GameData::Load();
    }
    void TearDown() override
    {
        GetShipDesignGUI().Deactivate();
        GameData::Release();
        UserFolders().UseUserRoot("");
        GuiFixture::TearDown();
    }
    // One frame of the designer as the game draws it, into a black back buffer.
    void DesignerFrame()
    {
        Frame();
        platform::GfxDevice& device = *GetD3DEngine().Device();
        device.SetRenderTarget(nullptr);
        device.Clear(0xFF000000);
        GetShipDesignGUI().Render();
    }
    // Saves the back buffer under the name in the test's home; when the environment variable
    // is set, also copies it there, so a person can look at the frame.
    void KeepShot(const std::string& name, const char* keepVariable)
    {
        const std::string shot = home_ / name;
        GetD3DEngine().SaveScreenshot(shot);
        ASSERT_TRUE(std::filesystem::exists(shot));
        if (const char* keep = std::getenv(keepVariable))
            std::filesystem::copy_file(shot, keep,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // Index of the first empty slot of the type.
    static std::optional<std::size_t> EmptySlot(const DesignBlueprintSlots& slots,
                                                SIM_SlotType type)
    {
        for (std::size_t i = 0; i < slots.Slots().size(); ++i)
            if (slots.Slots()[i].hullSlot->type == type && slots.Slots()[i].module == nullptr)
                return i;
        return std::nullopt;
    }
};
