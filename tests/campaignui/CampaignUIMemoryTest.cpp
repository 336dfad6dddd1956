/*
 * Checks how the campaign screen's layout is kept between sessions: the text that Format writes,
 * what Read makes of it, and the in-memory list of window positions. Format is first compared with
 * exact text, then its output goes to a file in a temporary folder and back through Read, so both
 * directions have to agree. The remaining cases give Read a missing, damaged or out-of-range file,
 * and give the position list a repeated name. No window or screen is needed, as the layout is
 * plain data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "campaignui/GUI_CampaignUIMemory.h"

namespace
{
// One layout shared by the exact-format case and the round trip, so changing a value here also
// means changing the expected text and the checks after reading. Nearly every number differs,
// which makes two swapped fields show up.
GUI_CampaignUIMemory::Layout SampleLayout()
{
    GUI_CampaignUIMemory::Layout layout;
    layout.view.focusX = 1200.5f;
    layout.view.focusY = 640.25f;
    layout.view.zoom = 0.75f;
    layout.view.home = {0.0f, 0.0f, 2400.0f, 1600.0f};
    layout.view.target = {100.0f, 200.0f, 300.0f, 400.0f};
    layout.view.last = {1.5f, 2.5f, 3.5f, 4.5f};
    layout.windows.fleetDetails = {{3, 40, 60}};
    // The fractions are there on purpose: positions are written as whole pixels with the fraction
    // cut, so 100.7 and 50.2 become 100 and 50. The negative x shows that the sign survives.
    layout.positions = {{"SHIPDETAILS", 100.7f, 50.2f}, {"INCOME", -5.0f, 900.0f}};
    return layout;
}

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps line endings as they are on disk, which the byte-for-byte comparison
    // depends on.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

TEST(CampaignUIMemoryTest, TheFileKeepsItsExactFormat)
{
    // With no world held, zoomencname stands alone without an equals sign. Closed windows write
    // only their 0 flag and no ids, and each section ends with an empty line.
    const std::string expected = "[ui]\n"
                                 "mapfocusx = 1200.5000\n"
                                 "mapfocusy = 640.2500\n"
                                 "mapzoom = 0.7500\n"
                                 "zoomencname\n"
                                 "zoom_OrigLeft = 0.0000\n"
                                 "zoom_OrigTop = 0.0000\n"
                                 "zoom_OrigRight = 2400.0000\n"
                                 "zoom_OrigBottom = 1600.0000\n"
                                 "zoom_TargLeft = 100.0000\n"
                                 "zoom_TargTop = 200.0000\n"
                                 "zoom_TargRight = 300.0000\n"
                                 "zoom_TargBottom = 400.0000\n"
                                 "zoom_LastLeft = 1.5000\n"
                                 "zoom_LastTop = 2.5000\n"
                                 "zoom_LastRight = 3.5000\n"
                                 "zoom_LastBottom = 4.5000\n"
                                 "bshipyard = 0\n"
                                 "brecruit = 0\n"
                                 "bincome = 0\n"
                                 "bfleet = 0\n"
                                 "byardman = 0\n"
                                 "bship = 0\n"
                                 "blog = 0\n"
                                 "\n"
                                 "[fleetdetails]\n"
                                 "0 = 3,40,60\n"
                                 "\n"
                                 "[window_positions]\n"
                                 "0 = SHIPDETAILS,100,50\n"
                                 "1 = INCOME,-5,900\n"
                                 "\n";
    EXPECT_EQ(GUI_CampaignUIMemory::Format(SampleLayout()), expected);
}

TEST(CampaignUIMemoryTest, OpenWindowsWriteTheirIds)
{
    GUI_CampaignUIMemory::Layout layout;
    layout.view.heldWorld = "cw_hearth";
    layout.windows.shipyard = true;
    layout.windows.shipyardWorld = 4;
    layout.windows.shipyardFleet = 9;
    layout.windows.shipDetails = true;
    layout.windows.shipId = 31;
    const std::string text = GUI_CampaignUIMemory::Format(layout);
    EXPECT_NE(text.find("zoomencname = cw_hearth\n"), std::string::npos);
    // The order of the lines is part of the format: the shipyard's ids come before its flag, while
    // the ship's id follows its flag.
    EXPECT_NE(text.find("shipyard_enc = 4\nshipyard_fleet = 9\nbshipyard = 1\n"),
              std::string::npos);
    EXPECT_NE(text.find("bship = 1\nshipid = 31\nblog = 0\n"), std::string::npos);
}

TEST(CampaignUIMemoryTest, ARoundTripGivesTheLayoutBack)
{
    testsupport::TempDir dir;
    const std::string path = dir.str() + "/camp_ui.txt";
    GUI_CampaignUIMemory::Layout written = SampleLayout();
    written.windows.shipsLog = true;
    written.windows.logShipId = 17;
    std::ofstream(path, std::ios::binary) << GUI_CampaignUIMemory::Format(written);

    GUI_CampaignUIMemory::Layout read;
    ASSERT_TRUE(GUI_CampaignUIMemory::Read(path, read));
    EXPECT_FLOAT_EQ(read.view.focusX, 1200.5f);
    EXPECT_FLOAT_EQ(read.view.focusY, 640.25f);
    EXPECT_FLOAT_EQ(read.view.zoom, 0.75f);
    // The bare zoomencname line has to read back as an empty name, not as a missing or broken
    // entry.
    EXPECT_TRUE(read.view.heldWorld.empty());
    EXPECT_FLOAT_EQ(read.view.target.bottom, 400.0f);
    EXPECT_FLOAT_EQ(read.view.last.left, 1.5f);
    EXPECT_TRUE(read.windows.shipsLog);
    EXPECT_EQ(read.windows.logShipId, 17);
    ASSERT_EQ(read.windows.fleetDetails.size(), 1u);
    EXPECT_EQ(read.windows.fleetDetails[0].fleetId, 3);
    EXPECT_EQ(read.windows.fleetDetails[0].top, 60);
    ASSERT_EQ(read.positions.size(), 2u);
    EXPECT_EQ(read.positions[0].name, "SHIPDETAILS");
    EXPECT_FLOAT_EQ(read.positions[0].x, 100.0f);
    EXPECT_FLOAT_EQ(read.positions[0].y, 50.0f);
    // Written again, the file is the same bytes: the positions were whole pixels already.
    EXPECT_EQ(GUI_CampaignUIMemory::Format(read), ReadAll(path));
}

TEST(CampaignUIMemoryTest, AMissingOrDamagedFileGivesTheDefaultLayout)
{
    testsupport::TempDir dir;
    GUI_CampaignUIMemory::Layout layout;
    // A value the default layout does not have, so the 0 expected after the failed read proves
    // that Read resets the layout it was handed.
    layout.view.zoom = 9.0f;
    EXPECT_FALSE(GUI_CampaignUIMemory::Read(dir.str() + "/camp_ui.txt", layout));
    EXPECT_FLOAT_EQ(layout.view.zoom, 0.0f);
    const std::string damaged = dir.str() + "/damaged.txt";
    // The explicit length of 13 keeps the bytes after the first NUL; built from the bare literal,
    // the string would end there.
    std::ofstream(damaged, std::ios::binary) << std::string("\x89garbage\0\0[u", 13);
    EXPECT_FALSE(GUI_CampaignUIMemory::Read(damaged, layout));
    const std::string hostile = dir.str() + "/hostile.txt";
    std::ofstream(hostile, std::ios::binary)
        << "[ui]\nmapzoom = nan\n[window_positions]\n0 = X,99999999,-99999999\n";
    // One bad value does not reject the file: the record stays in the list, and its two
    // out-of-range coordinates come back as 0.
    ASSERT_TRUE(GUI_CampaignUIMemory::Read(hostile, layout));
    ASSERT_EQ(layout.positions.size(), 1u);
    EXPECT_FLOAT_EQ(layout.positions[0].x, 0.0f);
    EXPECT_FLOAT_EQ(layout.positions[0].y, 0.0f);
}

TEST(CampaignUIMemoryTest, TwoWindowsOfOneNameShareOneRecord)
{
    GUI_CampaignUIMemory memory;
    memory.RememberWindowPosition("FLEETMANAGER", 10.0f, 20.0f);
    memory.RememberWindowPosition("INCOME", 1.0f, 2.0f);
    memory.RememberWindowPosition("FLEETMANAGER", 30.0f, 40.0f);
    // Three calls leave two records, because the second FLEETMANAGER call overwrites the first
    // one's 10, 20 with 30, 40.
    ASSERT_EQ(memory.Positions().size(), 2u);
    float x = 0.0f;
    float y = 0.0f;
    ASSERT_TRUE(memory.FindWindowPosition("FLEETMANAGER", x, y));
    EXPECT_FLOAT_EQ(x, 30.0f);
    EXPECT_FLOAT_EQ(y, 40.0f);
    // Names are matched with case, so the lower-case spelling finds nothing.
    EXPECT_FALSE(memory.FindWindowPosition("fleetmanager", x, y));
    memory.ClearWindowPositions();
    EXPECT_FALSE(memory.FindWindowPosition("INCOME", x, y));
}
