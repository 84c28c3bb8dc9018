// The terms of a connection copied to its cards write two tables, the connection's terms and the
// cards' terms: killed at any of their writes, the data folder holds both or neither.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cards/card_terms_dialog.h"
#include "cards/card_window.h"
#include "cards/connection_code_dialog.h"
#include "core/control_record.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/system_records.h"
#include "core/till.h"
#include "tests/support/card_table_lines.h"
#include "tests/support/fresh_start.h"
#include "tests/support/kill_table.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace cards {
namespace {

// The test sets up two cards and one terms line, fills the terms dialog as if typed, and then runs
// the copy through CardWindow::liittyma under a harness that stops it at its changes to the
// folder. The outcome is judged on DALMO.010 and DALMO.011 together, along with whether a fresh
// start on the folder is quiet. The dialog and window state is set once, before the harness runs,
// and the copy depends on it.
std::string copyKillTable(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

TEST(CardTermsCopyKilled, EveryKillLeavesBothTablesOrNeither) {
    testing_support::TestTill t;
    t->app = &t.app;
    testing_support::writeBytes(t.folder->file("DALMO.000"),
                                testing_support::bytesOf(core::newControlRecord(t.clock->now())));
    testing_support::writeBytes(
        t.folder->file("DALMO.009"),
        copyKillTable({testing_support::cardRangeLine("600", "OSUUSPANKKI", "1", true, true, "50"),
                       testing_support::cardRangeLine("601", "NORDEA", "1", false, true)}));
    // Only card 601 has terms at the start; card 600, which carries connection code 50, has none.
    testing_support::writeBytes(t.folder->file("DALMO.011"),
                                copyKillTable({testing_support::cardTermsLine("601", '1', "  ")}));
    core::manageDataFiles(*t, 0);
    core::fillLookupLists(*t);
    CardWindow& window = t.app.form<CardWindow>(*t);
    window.lue009(*t);
    window.Tkoodi9.setText("600");
    const std::optional<std::string> range = t->cardTables.ranges.findLine("600", 9);
    ASSERT_TRUE(range);
    window.korttilue(*range);
    // Column 56 counted from one is offset 55, where a card line holds its type 1 code, here the
    // 50 of card 600.
    t.app.form<ConnectionCodeDialog>().setEditedColumn(56);
    CardTermsDialog& dialog = t.app.form<CardTermsDialog>();
    const std::vector<std::string> typed = {"1", "50", "150", "30000", "0800123", "0001234", ""};
    // The seven values go to fields 2 to 8, so field 2 takes "1" and field 8 the empty text.
    for (int field = 2; field <= 8; ++field) {
        dialog.kysytxt[field].setText(typed[static_cast<std::size_t>(field - 2)]);
    }
    dialog.kysChk.setValue(ui::kChecked);
    dialog.termsCode = "  ";

    const auto table = testing_support::killAtEveryChange(
        t.folder->path(),
        [&] {
            // The files are closed before the tables are read again, so that a run starts from the
            // folder's contents and not from what an earlier run left in memory.
            t->files.closeAll();
            core::fillLookupLists(*t);
        },
        [&] {
            core::manageDataFiles(*t, 0);
            window.liittyma(6);
        },
        [&] { return testing_support::freshStartIsQuiet(t); },
        [](const std::string& name) { return name == "DALMO.010" || name == "DALMO.011"; });
    // A copy that wrote nothing would also leave no broken state, so the count of kill points
    // shows that there were writes to interrupt.
    EXPECT_GT(table.points, 2);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

}  // namespace
}  // namespace cards
