/*
 * Drives the sort dialog through key presses on a headless till and checks the outcome in the text
 * file, the focus, the help number and the view. The fixture writes a small report whose two name
 * columns sort differently, and its rows are read back as a list of codes, so that one comparison
 * shows which column was used. Since showing the dialog is modal, each script is registered first
 * and runs while the key that opens the dialog is still being handled. Several tests sort more
 * than once, and each later expectation builds on the order left by the sort before it.
 */
#include "reports/sort_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/main_window.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/wait_window.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/till_fixture.h"
#include "ui/application.h"
#include "ui/headless.h"
#include "ui/key_codes.h"
#include "ui/screen.h"

namespace reports {
namespace {

using namespace platform::literals;

// Runs of plain blanks collapse and leading ones vanish, while non-breaking blanks stay in the
// item even at its end.
TEST(SortDialogItems, HeadingWordsSplitAtPlainBlanksOnly) {
    struct Case {
        std::string heading;
        std::vector<std::string> words;
    };
    for (const Case& c : {
             Case{"  KOODI   NIMI     SUMMA", {"KOODI", "NIMI", "SUMMA"}},
             // A non-breaking blank joins what it touches into one item.
             Case{"TUOTE\xA0NIMI  HINTA\xA0\xA0", {"TUOTE\xA0NIMI", "HINTA\xA0\xA0"}},
         }) {
        std::vector<std::string> expected = {"KÄÄNTEISJÄRJESTYS"_w};
        expected.insert(expected.end(), c.words.begin(), c.words.end());
        EXPECT_EQ(sortItems(c.heading), expected) << c.heading;
    }
}

class SortDialogTest : public ::testing::Test {
  protected:
    SortDialogTest() {
        t.hooks.switchModule = [](core::Till&, int16_t) {};
        // Gives the numbered messages their texts, which the test of a text being printed compares
        // with message 126.
        testing_support::writeNumberedMessages(*t);
        core::manageDataFiles(*t, 0);
        core::mainWindow(*t).show();
        window().show();
    }

    ReportWindow& window() { return reportWindow(*t); }
    SortDialog& dialog() { return t.app.form<SortDialog>(*t); }

    // A sortable text in view: a code column and a name column, the heading marked by a
    // character 160 as a reopened sortable text is.
    void showText() {
        std::string bytes;
        const auto add = [&bytes](std::string line) {
            // 98 characters plus the line end make the 100-byte record that the dialog counts in,
            // so the fourth line lands at offset 300, where the heading is read.
            line.resize(98, ' ');
            bytes += line + "\r\n";
        };
        // Six heading records come before the rows; the first is 91 blanks and 7 more characters,
        // 98 in all.
        for (int n = 1; n <= 6; ++n) {
            add(n == 4   ? "KOODI\xA0    TUOTENIMI NIMI"
                : n == 1 ? std::string(91, ' ') + "      1"
                         : "");
        }
        // Columns 16 and 21 in different orders.
        for (const char* row :
             {"00003          Bb   Aa", "00001          Cc   Cc", "00002          Aa   Bb"}) {
            add(row);
        }
        core::replaceTextFile(*t, t->workFolder + "DALMO.txt", bytes);
        showReportView(*t, 1);
    }

    std::vector<std::string> codes() {
        const auto text = *core::readTextLines(*t, t->workFolder + "DALMO.txt");
        std::vector<std::string> found;
        // Index 6 is the first row after the six heading records, and its first five characters
        // are the code.
        for (std::size_t n = 6; n < text.size(); ++n) found.push_back(text[n].substr(0, 5));
        return found;
    }

    // Opens the dialog with ">" and runs `script` in it.
    void inDialog(const std::function<void()>& script) {
        // Must be registered before the key is pressed, because pressKey returns only after the
        // dialog has closed.
        t.driver.whenModal("cdsor", script);
        t.driver.pressKey('>');
    }

    testing_support::TestTill t;
};

TEST_F(SortDialogTest, OpensCentredWithTheReversalChosen) {
    showText();
    core::MainWindow& main = core::mainWindow(*t);
    inDialog([&] {
        SortDialog& d = dialog();
        EXPECT_EQ(d.caption(), "Valitse lajittelutekijä"_w);
        EXPECT_EQ(d.width(), 4320);
        EXPECT_EQ(d.height(), 2805);
        EXPECT_FALSE(d.controlBox());
        EXPECT_EQ(d.left(), (main.width() - d.width()) / 2 + main.left());
        EXPECT_EQ(d.top(), (main.height() - d.height()) / 2 + main.top());
        EXPECT_EQ(d.sortti.listIndex(), 0);
        EXPECT_EQ(t.driver.focusedName(), "sortti");
        EXPECT_EQ(t->lastFieldHelp, 52);
        EXPECT_EQ(d.heading().substr(0, 24), "KOODI\xA0    TUOTENIMI NIMI");
        // The whole record is kept with its trailing blanks, not just the 24 characters that carry
        // words.
        EXPECT_EQ(d.heading().size(), 98u);
        // The reversal and three words: "KOODI" with its non-breaking blank, "TUOTENIMI" and
        // "NIMI".
        ASSERT_EQ(d.sortti.listCount(), 4);
        EXPECT_EQ(d.sortti.list(1), "KOODI\xA0");
        EXPECT_EQ(d.sortti.list(3), "NIMI");
        t.driver.pressKey(ui::kKeyEscape);
    });
    EXPECT_FALSE(dialog().visible());
    EXPECT_EQ(t.driver.focusedName(), "Picture2");
    EXPECT_EQ(codes(), (std::vector<std::string>{"00003", "00001", "00002"}));
}

TEST_F(SortDialogTest, EnterSortsByTheChosenWordAndRedrawsTheView) {
    core::replaceTextFile(*t, t->programFolder + "dalmo.ltu", "KORTTITAULU");
    showText();
    // The position is taken inside the script, before Enter, since choose moves the dialog aside
    // while it sorts.
    const int home = [&] {
        int left = 0;
        inDialog([&] {
            left = dialog().left();
            // One step down from the reversal selects "KOODI", found at offset 0, so the rows are
            // sorted by column 1.
            t.driver.pressKey(ui::kKeyDown);
            t.driver.pressKey(ui::kKeyReturn);
        });
        return left;
    }();
    EXPECT_EQ(codes(), (std::vector<std::string>{"00001", "00002", "00003"}));
    EXPECT_FALSE(dialog().visible());
    EXPECT_EQ(dialog().left(), home);
    EXPECT_TRUE(dialog().sortti.enabled());
    EXPECT_EQ(t.driver.focusedName(), "Picture2");
    EXPECT_EQ(t->lastFieldHelp, 41);
    EXPECT_EQ(t.app.screen().mousePointer(), ui::kPointerDefault);
    EXPECT_EQ(window().Picture2.lines().at(6).substr(2, 5), "00001");
    EXPECT_EQ(testing_support::readBytes(t->workFolder + "dalmo.ok"), "KORTTITAULU");

    // "NIMI" lies first inside "TUOTENIMI": its column there (16) is the one sorted by.
    inDialog([&] {
        for (int n = 0; n < 3; ++n) t.driver.pressKey(ui::kKeyDown);
        t.driver.pressKey(ui::kKeyReturn);
    });
    // Column 16 holds Aa for 00002, Bb for 00003 and Cc for 00001. Sorting by column 21 would have
    // given 00003, 00002, 00001 instead.
    EXPECT_EQ(codes(), (std::vector<std::string>{"00002", "00003", "00001"}));
    // The list opens on the reversal again, so Enter alone turns the order just checked around.
    inDialog([&] { t.driver.pressKey(ui::kKeyReturn); });
    EXPECT_EQ(codes(), (std::vector<std::string>{"00001", "00003", "00002"}));
}

// The print companion holds the text: message 126, and nothing moves.
TEST_F(SortDialogTest, ATextBeingPrintedIsLeftAlone) {
    showText();
    // Stays open to the end of the test, so the lock is still held when Enter asks for the sort.
    const platform::File printing = platform::File::openWriteLocked(t->workFolder + "DALMO.txt");
    inDialog([&] {
        t.driver.pressKey(ui::kKeyDown);
        t.driver.pressKey(ui::kKeyReturn);
    });
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].prompt, testing_support::numberedPrompt(126));
    EXPECT_EQ(codes(), (std::vector<std::string>{"00003", "00001", "00002"}));
    EXPECT_EQ(t.driver.focusedName(), "Picture2");
}

// A sorter this till started and that still runs is waited for with the wait window up; with
// none running there is no wait at all.
TEST_F(SortDialogTest, WaitsOnlyForARunningSorter) {
    showText();
    core::WaitWindow& wait = core::waitWindow(*t);
    std::vector<std::string> seen;
    t.launcher.onRunningAsked = [&](const std::filesystem::path& program) {
        seen.push_back(program.filename().string() +
                       (wait.visible() ? " shown at " : " hidden at ") +
                       std::to_string(wait.left()) + "," + std::to_string(wait.top()));
    };
    // Two answers of "running" cover the question asked before the window is shown and the first
    // one asked during the wait, which is why the second entry must see it at 5600,3000.
    t.launcher.runningAnswers = 2;
    inDialog([&] { t.driver.pressKey(ui::kKeyReturn); });
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[1], "DAL00.EXE shown at 5600,3000");
    EXPECT_FALSE(wait.visible());
    EXPECT_EQ(wait.left(), 2800);
    EXPECT_EQ(wait.top(), 5100);
    // The original order 00003, 00001, 00002 turned around: the sort was done although a sorter
    // was running.
    EXPECT_EQ(codes(), (std::vector<std::string>{"00002", "00001", "00003"}));

    seen.clear();
    inDialog([&] { t.driver.pressKey(ui::kKeyReturn); });
    // A single question, answered with no, ends the matter before the wait window is touched.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FALSE(wait.visible());
}

}  // namespace
}  // namespace reports
