/*
 * Gathers the answers to one challenge and shows them in a child table under a title. Fill copies
 * the matching records out of the shared database, then points the table at those copies, sorts
 * the pointers and builds the rows. Draw relies on the rectangles Fill has set.
 */
#include "online/GUI_RetaliationsList.h"

#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "online/GUI_ChallengeListClientWindow.h"
#include "online/SIM_ChallengeDatabase.h"

GUI_RetaliationsList::GUI_RetaliationsList()
{
    frontOnClick = false;
    swallowsClicks = false;
}

GUI_RetaliationsList::~GUI_RetaliationsList() = default;

void GUI_RetaliationsList::Fill(const SIM_ChallengeRecord& challenge)
{
    record = challenge;
    const int L = rect.left;
    const int T = rect.top;
    const int R = rect.right;
    const int B = rect.bottom;
    tableRect = {L, T + 40, R, B};
    SIM_ChallengeDatabase& database = GetChallengeDatabase();
    // Loads the local list on demand, so the panel does not depend on another screen having done
    // it.
    if (!database.IsLoaded())
        database.LoadLocalList();
    for (const SIM_ChallengeRecord& candidate : database.Records())
    {
        // With an empty id the comparison would match each record that has no parent, so such a
        // challenge gets no answers.
        if (!record.id.empty() && candidate.parentId == record.id)
            retaliations.push_back(candidate);
    }
    table = MakeChildWindow<GUI_ChallengeListClientWindow>(false);
    table->SetRect(static_cast<float>(tableRect.left), static_cast<float>(tableRect.top),
                   static_cast<float>(tableRect.right), static_cast<float>(tableRect.bottom));
    table->SetParentFilter(record.id);
    table->filters = {true, true, true, true};
    table->SetupColumns();
    // The table lists this panel's own copies, oldest first, in the order the answers came.
    table->records.clear();
    // The table holds pointers into retaliations, so that vector must not grow or be reassigned
    // while the table uses them.
    for (SIM_ChallengeRecord& retaliation : retaliations)
        table->records.push_back(&retaliation);
    GUI_ChallengeListClientWindow::SortByColumn(table->records,
                                                GUI_ChallengeListClientWindow::Date);
    table->reverse = false;
    // Comes after the sort and the direction flag, so the rows are built from the final order.
    table->FillRows();
    titleBar.SetRect(static_cast<float>(L), static_cast<float>(T), static_cast<float>(R),
                     static_cast<float>(T + 35));
    titleBar.SetTitle(GetString("CHALLENGE_RETALIATIONS_TITLE"));
}

void GUI_RetaliationsList::Draw()
{
    titleBar.Draw();
    DrawClientPanel(tableRect);
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    DrawChildWindows();
    text.Flush();
}
