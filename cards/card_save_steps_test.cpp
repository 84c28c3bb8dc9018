// The card window's save of a range line: what the fields and boxes show goes into its columns of
// DALMO.009, and every column the window does not show stays as it was stored.

#include <gtest/gtest.h>

#include <string>

#include "cards/card_window.h"
#include "core/control_record.h"
#include "core/record_files.h"
#include "core/system_records.h"
#include "core/till.h"
#include "tests/support/card_table_lines.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace cards {
namespace {

TEST(CardRangeSave, TheShownFieldsGoToTheirColumnsAndTheRestStays) {
    testing_support::TestTill t;
    t->app = &t.app;
    testing_support::writeBytes(t.folder->file("DALMO.000"),
                                testing_support::bytesOf(core::newControlRecord(t.clock->now())));
    // The name fills all 35 columns; the window shows and edits the first 32 of them.
    const std::string stored = testing_support::cardRangeLine("600", std::string(32, 'A') + "BCD",
                                                              "1", true, true, "50", "", "LK");
    testing_support::writeBytes(t.folder->file("DALMO.009"), stored + "\r\n");
    core::manageDataFiles(*t, 0);
    core::fillLookupLists(*t);
    CardWindow& window = t.app.form<CardWindow>(*t);
    window.lue009(*t);
    window.Tkoodi9.setText("600");
    window.korttilue(stored);

    window.TNIMI9.setText("OSUUSPANKKI");
    window.pkopt[9].setValue(ui::kUnchecked);  // no cash withdrawal
    window.liittyma(2);

    const std::string expected =
        "600       "                           // 1-10 prefix
        "OSUUSPANKKI                     BCD"  // 11-45 name
        "1     "                               // 46-51 usages
        "  X "                                 // 52 K, 54 X
        "50    LK       ";                     // 56-70 connections
    ASSERT_EQ(expected.size(), 70U);
    EXPECT_EQ(testing_support::readBytes(t.folder->file("DALMO.009")), expected + "\r\n");
}

}  // namespace
}  // namespace cards
