// A report from the keyboard on the headless windows: signed in, the reports module in front, a
// shipped report picked by name, limited by a row condition and run by Enter through its fields,
// its header and limit summary in the text; the view pages it, any other
// key asks what next, and printing hands the text to the real print program, which spools it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/program_start.h"
#include "core/journal.h"
#include "core/module_switch.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/after_report_dialog.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/spooled_print.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "users/login_window.h"

namespace app {
namespace {

using testing_support::TempFolder;

TEST(ReportRoad, AShippedReportIsRunViewedPrintedAndLeft) {
    testing_support::TestTill t;
    TempFolder program;
    TempFolder executable;
    testing_support::RecordingLauncher launcher;
    ProgramEnvironment environment{program.path(), executable.path(), t.folder->file("noxwin.lock"),
                                   launcher};
    testing_support::installShippedTables(program.path());
    for (const char* shipped : {"DALMO.MSG", "DALMO.rpt"}) {
        std::filesystem::copy_file(testing_support::resourceFolder() + shipped,
                                   program.file(shipped));
    }
    t.driver.whenModal("cfsala", [&] { t.driver.typeText("1234\r"); });
    startProgram(*t, environment);
    ASSERT_EQ(t->signIn.loginCode.trimmed(), "1234");

    core::enterWriteMode(*t);
    core::LogRecord today;
    today.setType(core::LogRecordType::SaleLine);
    today.eventTime = t.clock->now();
    core::appendLogRecord(*t, today);
    core::leaveWriteMode(*t);
    core::switchModule(*t, core::kReportsJob);
    reports::ReportWindow& reports = reports::reportWindow(*t);
    ASSERT_EQ(t.driver.focusedName(), "akoodi3");

    // The name typed, the pick list takes the report after the first it finds.
    t.driver.typeText("myynti tuote");
    t.driver.whenModal("cfhae", [&] {
        t.driver.pressKey(ui::kKeyDown);
        t.driver.pressKey(ui::kKeyReturn);
    });
    t.driver.pressKey(62);
    EXPECT_EQ(platform::trimRight(reports.akoodi3.text()), "MYYNTI TUOTELUOKITTAIN");
    ASSERT_EQ(t.driver.focusedName(), "pvmin(0)");
    // On the way the row conditions are ticked: the dialog takes a search text.
    bool rowConditions = false;
    for (int step = 0; step < 12 && t.driver.focusedName() != "Picture2"; ++step) {
        if (t.driver.focusedName() == "pvc(9)" && !rowConditions) {
            rowConditions = true;
            t.driver.whenModal("cdreh", [&] {
                t.driver.typeText("tuote");
                // Enter walks the dialog's fields; after the last one it closes.
                for (int field = 0; field < 3 && t.driver.focusedName().rfind("kysytxt", 0) == 0;
                     ++field)
                    t.driver.pressKey(ui::kKeyReturn);
            });
            t.driver.pressKey(ui::kKeySpace);
            EXPECT_EQ(reports.pvc[9].value(), ui::kChecked);
        }
        t.driver.pressKey(ui::kKeyReturn);
    }
    EXPECT_TRUE(rowConditions);
    ASSERT_EQ(t.driver.focusedName(), "Picture2");
    EXPECT_TRUE(reports.Picture2.visible());
    EXPECT_FALSE(reports.pvkpic.visible());

    // The header on screen as in the text; End and Home.
    const auto text = core::readTextLines(*t, t->workFolder + "DALMO.txt");
    ASSERT_TRUE(text.has_value());
    ASSERT_GE(text->size(), 6u);
    EXPECT_NE((*text)[0].find("MYYNTI TUOTELUOKITTAIN"), std::string::npos);
    EXPECT_EQ(reports.Picture2.lines().at(0).substr(2), (*text)[0]);
    EXPECT_EQ(reports.Picture2.lines().at(3).substr(2), (*text)[3]);
    // The limit shows in the header and its summary ends the text.
    EXPECT_NE((*text)[0].find("RAJAUKSIN "), std::string::npos);
    const auto has = [&](const std::string& line) {
        for (const std::string& row : *text) {
            if (platform::trimRight(row) == line) return true;
        }
        return false;
    };
    EXPECT_TRUE(has(" RAJAUKSENA ON SEURAAVAT RIVITIEDOT"));
    EXPECT_TRUE(has(" Hakuteksti:  TUOTE"));
    t.driver.pressKey(ui::kKeyEnd);
    t.driver.pressKey(ui::kKeyHome);
    EXPECT_EQ(t->reports.view.firstLine, 7);

    // Any other key asks what next; "Tulostaa kaikki sivut" spools every line of the text.
    core::replaceTextFile(*t, program.file("DAL01.EXE"), "");
    const std::string spool = t.folder->file("spool.prn");
    launcher.onStart = [&](const testing_support::StartedCompanion& started) {
        EXPECT_EQ(started.program.filename(), "DAL01.EXE");
        EXPECT_EQ(testing_support::printIntoSpool(NOXWIN_PRINTER, started, spool), 0);
    };
    bool asked = false;
    t.driver.whenModal("cdrex", [&] {
        asked = true;
        EXPECT_EQ(t.driver.focusedName(), "kopt(2)");
        for (const int key : {ui::kKeyDown, ui::kKeyDown, ui::kKeyReturn}) t.driver.pressKey(key);
    });
    t.driver.pressKey('A');
    EXPECT_TRUE(asked);
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].argument, "0000000" + t->workFolder);
    std::string expected;
    for (const std::string& line : *text) expected += line + "\r\n";
    EXPECT_EQ(testing_support::readBytes(spool), expected);
    EXPECT_EQ(t.driver.focusedName(), "Picture2");
    EXPECT_TRUE(t->files.isOpen(10));

    // Esc leaves an empty name field.
    t.driver.pressKey(ui::kKeyEscape);
    EXPECT_EQ(t.driver.focusedName(), "akoodi3");
    EXPECT_EQ(reports.akoodi3.text(), "");
    EXPECT_FALSE(reports.Picture2.visible());
}

}  // namespace
}  // namespace app
