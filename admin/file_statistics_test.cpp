/*
 * Runs countFileStatistics against data files written into a test till's folder and checks both of
 * its results: the captions on the page and the numbers in the window's fileStatistics. The
 * fixture tests cover a fresh data set, a mixed one with edge cases in each source, and an item
 * file that is gone. The progress test builds its own application on a back-end that records the
 * page at each redraw, because the final captions alone cannot show which rows were waiting in
 * between.
 */
#include "admin/file_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "core/key_register.h"
#include "core/new_data_set.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/till_fixture.h"

namespace admin {
namespace {

using Row = FileStatisticsRow;
using testing_support::readBytes;
using testing_support::writeBytes;

// Each figure row as the page shows it: active, passive, total.
using ShownRow = std::array<std::string, 3>;

// Reads rows 0 to 10, so an index in the result is also the row number; the hidden row 11 has to
// be checked through the numbers instead.
std::vector<ShownRow> shownRows(const SettingsWindow& window) {
    std::vector<ShownRow> rows;
    for (int row = 0; row <= 10; ++row) {
        rows.push_back(
            {window.tila[row].caption(), window.tilp[row].caption(), window.tily[row].caption()});
    }
    return rows;
}

class StatisticsCountTill : public testing::Test {
  protected:
    SettingsWindow& window() { return t.app.form<SettingsWindow>(*t); }
    std::string file(const std::string& name) { return t.folder->file(name); }
    // The data files are set up first, then counted. A test that must change something between the
    // two steps calls them itself.
    void count() {
        core::manageDataFiles(*t, 0);
        countFileStatistics(*t, window());
    }
    FileStatistics::Row row(Row which) { return window().fileStatistics[which]; }

    testing_support::TestTill t{"01"};
};

TEST_F(StatisticsCountTill, AFreshDataSetHoldsTheHeaderKeysAndTheMainUser) {
    testing_support::installShippedTables(t->programFolder);
    core::enterWriteMode(*t);
    core::createDefaultDatabase(*t);
    core::leaveWriteMode(*t);
    core::ensureHeaderKeys(*t, 9);
    count();

    const ShownRow one{"1", "0", "1"};
    const ShownRow none{"0", "0", "0"};
    // The creation record and one for each header key made.
    const std::string journal = std::to_string(platform::fileLength(file("DALMO.004")) / 104);
    // The campaign row reads 0, 1, 1: there is no campaign file, and the one benefit key counts as
    // passive and in the total.
    EXPECT_EQ(shownRows(window()),
              (std::vector<ShownRow>{one, one, one, ShownRow{journal, "0", journal}, none, one, one,
                                     one, one, ShownRow{"0", "1", "1"}, none}));
    // "**" and "Y*" are keys of no row.
    EXPECT_EQ(row(Row::OtherKeys), (FileStatistics::Row{0, 2}));
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(StatisticsCountTill, CountsEveryKindOfEntryBySource) {
    testing_support::RegisterDataSet data;
    // All flags are 1 here and none is set for the next person, so one of the two persons is
    // expected passive.
    data.person("SYS", "PAAKAYTTAJA").rights.flags.fill(1);
    data.person("NON", "EI OIKEUKSIA");
    data.product("100", "EI SALDOA");
    data.product("200", "MIINUSSALDO").stockQuantity = platform::Currency::fromUnits(-3);
    data.product("300", "HALYTYSRAJA").alertLimit = 2;
    data.key("A*");
    data.key("AVIRTANEN").passiveFlag = "1";
    data.key("AAHO");
    data.key("D*");
    data.key("DKESA").passiveFlag = "1";
    data.key("H*");
    data.key("ZOUTO");
    data.write(t.folder->path());
    // A product whose code only just sorts above the persons.
    std::string items = readBytes(file("DALMO.002"));
    std::string code(13, '\x02');
    code.back() = '\x03';
    // Copies the last 356-byte record with its first 13 bytes exchanged for the new code, which
    // leaves 343 bytes to take over. This is the fourth product of the expected total.
    items += code + items.substr(items.size() - 356 + 13, 356 - 13);
    // A last record cut short by a till that died while appending is no record.
    items += std::string(100, 'P');
    writeBytes(file("DALMO.002"), items);
    // 570 bytes hold five whole records of 104 and a rest of 50, which must not count as a sixth.
    writeBytes(file("DALMO.004"), std::string(5 * 104 + 50, ' '));
    // Upper and lower case endings are mixed because both must match the patterns. The last two
    // names match none and must leave the figures alone.
    for (const char* name : {"a0001.0ET", "a0002.0et", "K000003.0KL", "1001.LKU", "1002.lku",
                             "1002.lkx", "muistio.txt"}) {
        writeBytes(file(name), "x");
    }
    count();

    // Three "A" keys, the header key among them, and one with the passive flag.
    EXPECT_EQ(row(Row::Customers), (FileStatistics::Row{1, 3}));
    EXPECT_EQ(row(Row::Persons), (FileStatistics::Row{1, 2}));
    EXPECT_EQ(row(Row::Journal), (FileStatistics::Row{0, 5}));
    // Alert limit 0 and stock 0 only is passive: stock -3 and a limit keep a product listed.
    EXPECT_EQ(row(Row::Products), (FileStatistics::Row{1, 4}));
    EXPECT_EQ(row(Row::Suppliers), (FileStatistics::Row{0, 1}));
    // The two campaign files, and both benefit keys as passive, the passive one among them.
    EXPECT_EQ(row(Row::Campaigns), (FileStatistics::Row{2, 4}));
    // Both ".lku" files are passive, and the one ".0kl" file brings the total to 3.
    EXPECT_EQ(row(Row::Invoices), (FileStatistics::Row{2, 3}));
    EXPECT_EQ(row(Row::OtherKeys), (FileStatistics::Row{0, 1}));
    EXPECT_EQ(shownRows(window())[4], (ShownRow{"3", "1", "4"}));
    EXPECT_EQ(shownRows(window())[10], (ShownRow{"1", "2", "3"}));
}

// A back-end that notes the figures of the page at each redraw of the window.
class StatisticsRedraws : public ui::HeadlessBackend {
  public:
    // The captions are copied as text at this moment, since later phases overwrite the labels.
    // Redraws of other forms are ignored.
    void repaint(ui::Form& form) override {
        if (auto* window = dynamic_cast<SettingsWindow*>(&form)) {
            redraws.push_back(shownRows(*window));
        }
    }
    std::vector<std::vector<ShownRow>> redraws;
};

TEST(StatisticsCountProgress, RowsWaitForTheirOwnPhaseAndTheInvoicesNeverWait) {
    testing_support::TestTill t{"01"};
    StatisticsRedraws backend;
    ui::Application app{*t.clock, t.boxes, backend};
    // The till has to use this application, so that the window's redraws reach the recording
    // back-end.
    t->app = &app;
    testing_support::RegisterDataSet data;
    data.person("SYS", "PAAKAYTTAJA").rights.flags.fill(1);
    data.key("A*");
    data.write(t.folder->path());
    auto& window = app.form<SettingsWindow>(*t);
    // Stands for a figure left by an earlier count; the first redraw must still show it.
    window.tily[10].setCaption("7");
    core::manageDataFiles(*t, 0);
    countFileStatistics(*t, window);

    // One redraw before the count and one after each of the three phases. It is an ASSERT because
    // the checks below index all four.
    ASSERT_EQ(backend.redraws.size(), 4u);
    const std::string waiting = "lasketaan";
    // The rows each redraw still waits for: none of row 10, which keeps its figure until counted.
    const std::array<std::vector<int>, 4> waitingRows{
        std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {2, 4, 9}, {2, 4}, {}};
    // Redraw 1 follows the key phase, so persons (2), products (4) and campaigns (9) wait; redraw
    // 2 follows the folder listings, which completes the campaigns.
    for (std::size_t redraw = 0; redraw < 4; ++redraw) {
        for (int row = 0; row <= 9; ++row) {
            const bool waits = std::find(waitingRows[redraw].begin(), waitingRows[redraw].end(),
                                         row) != waitingRows[redraw].end();
            // The total column is enough, because a waiting row gets the same text in all three
            // labels.
            EXPECT_EQ(backend.redraws[redraw][static_cast<std::size_t>(row)][2] == waiting, waits)
                << "redraw " << redraw << " row " << row;
        }
        EXPECT_NE(backend.redraws[redraw][10][2], waiting);
    }
    EXPECT_EQ(backend.redraws[0][10][2], "7");
    EXPECT_EQ(backend.redraws[3][0], (ShownRow{"1", "0", "1"}));
    EXPECT_EQ(backend.redraws[3][2], (ShownRow{"1", "0", "1"}));
}

TEST_F(StatisticsCountTill, AnUnreadableItemFileLeavesTheCountedRowsAndNamesTheFile) {
    testing_support::RegisterDataSet data;
    data.person("SYS", "PAAKAYTTAJA").rights.flags.fill(1);
    data.product("100", "VASARA").alertLimit = 1;
    data.key("A*");
    data.write(t.folder->path());
    // Gives the folder phase a figure of its own, to show that it survives the failure in the
    // phase after it.
    writeBytes(file("1001.lku"), "x");
    core::manageDataFiles(*t, 0);
    // With the slot closed the count must open the file by its path, and that fails because the
    // file is deleted next.
    t->files.close(core::kItemSlot);
    platform::deleteFile(file("DALMO.002"));
    countFileStatistics(*t, window());

    const auto shown = shownRows(window());
    EXPECT_EQ(shown[0], (ShownRow{"1", "0", "1"}));
    // One passive file and a total of 1 leave 0 active.
    EXPECT_EQ(shown[10], (ShownRow{"0", "1", "1"}));
    EXPECT_EQ(shown[2], (ShownRow{"0", "0", "0"}));
    EXPECT_EQ(shown[4], (ShownRow{"0", "0", "0"}));
    // The stored numbers must be cleared as well, not just the captions.
    EXPECT_EQ(row(Row::Products), (FileStatistics::Row{}));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    // Only the file name is looked for, as the path before it depends on the test's folder.
    EXPECT_NE(t.boxes.shown()[0].prompt.find("DALMO.002"), std::string::npos);
}

}  // namespace
}  // namespace admin
