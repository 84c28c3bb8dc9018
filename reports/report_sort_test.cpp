#include "reports/report_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/main_window.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/report_window.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"
#include "ui/application.h"

namespace reports {
namespace {

using namespace platform::literals;

// A line with each field at its 1-based column, blank elsewhere, 98 characters.
std::string sortedReportLine(const std::vector<std::pair<std::size_t, std::string>>& fields) {
    std::string line(98, ' ');
    for (const auto& [column, text] : fields) testing_support::putText(line, column - 1, text);
    return line;
}

class ReportSortTest : public ::testing::Test {
  protected:
    ReportSortTest() {
        testing_support::writeNumberedMessages(*t);
        core::manageDataFiles(*t, 0);
        core::mainWindow(*t).show();
        reportWindow(*t).show();
    }

    // Six header lines (the heading on the fourth), the data lines, a blank line and a total.
    void writeReport(const std::string& heading, const std::vector<std::string>& data) {
        std::string bytes;
        const auto add = [&bytes](std::string line) {
            line.resize(98, ' ');
            bytes += line + "\r\n";
        };
        for (int n = 1; n <= 6; ++n) add(n == 4 ? heading : "OTSAKE " + std::to_string(n));
        for (const std::string& line : data) add(line);
        add("");
        add("YHTEENSÄ"_w);
        core::replaceTextFile(*t, t->workFolder + "DALMO.txt", bytes);
    }

    std::vector<std::string> lines() {
        return *core::readTextLines(*t, t->workFolder + "DALMO.txt");
    }

    // The given columns of the data lines, in the text's order.
    std::vector<std::string> column(std::size_t first, std::size_t width) {
        std::vector<std::string> found;
        const std::vector<std::string> text = lines();
        for (std::size_t n = 6; n < text.size() && !platform::trim(text[n]).empty(); ++n) {
            found.push_back(text[n].substr(first - 1, width));
        }
        return found;
    }

    bool sortBy(const std::string& heading, const std::string& word) {
        return sortRecordFile(*t, static_cast<int16_t>(heading.find(word) + 1),
                              SortColumn{word, heading});
    }

    testing_support::TestTill t;
};

// Code at 1, name at 11, amount at 25, quantity at 35, a mixed mark at 45.
const std::string kSortHeading =
    sortedReportLine({{1, "KOODI"}, {11, "NIMI"}, {25, "SUMMA"}, {35, "MÄÄRÄ"_w}, {45, "TUNNUS"}});
const std::vector<std::string> kSortRows = {
    sortedReportLine({{1, "00300"}, {11, "Omena"}, {25, "-5.00"}, {35, "   12"}, {45, "B7"}}),
    sortedReportLine({{1, "00100"}, {11, "Banaani"}, {25, "10.00"}, {35, "    3"}, {45, "12"}}),
    sortedReportLine({{1, "00200"}, {11, "omena"}, {25, " 2.50"}, {35, "  100"}, {45, "A1"}}),
    sortedReportLine({{1, "00050"}, {11, "Äyriäinen"_w}, {25, "-12.5"}, {35, "    3"}, {45, "9X"}}),
    sortedReportLine({{1, "00400"}, {11, "Appelsiini"}, {25, "10.00"}, {35, "   40"}, {45, "10"}}),
};

TEST_F(ReportSortTest, EachColumnComesOutInItsOrder) {
    struct Case {
        std::string word;
        std::size_t readColumn;
        std::size_t readWidth;
        std::vector<std::string> expected;
    };
    for (const Case& c : {
             // Codes in the first nine positions ascend, digits or not.
             Case{"KOODI", 1, 5, {"00050", "00100", "00200", "00300", "00400"}},
             // Letters: ascending by byte, capitals first, "Ä" last.
             Case{"NIMI", 1, 5, {"00400", "00100", "00300", "00200", "00050"}},
             // A minus among the entries: largest first, by value.
             Case{"SUMMA", 25, 5, {"10.00", "10.00", " 2.50", "-5.00", "-12.5"}},
             // Right-aligned numbers without a minus: largest first as text, and the equal
             // entries (records 8 and 10) in reverse order.
             Case{"MÄÄRÄ"_w, 1, 5, {"00200", "00400", "00300", "00050", "00100"}},
             // Digits and letters mixed: ascending by character.
             Case{"TUNNUS", 45, 2, {"10", "12", "9X", "A1", "B7"}},
         }) {
        SCOPED_TRACE(c.word);
        writeReport(kSortHeading, kSortRows);
        EXPECT_TRUE(sortBy(kSortHeading, c.word));
        EXPECT_EQ(column(c.readColumn, c.readWidth), c.expected);
        const std::vector<std::string> text = lines();
        ASSERT_EQ(text.size(), 13u);
        EXPECT_EQ(text[3], kSortHeading);
        EXPECT_EQ(platform::trim(text[11]), "");
        EXPECT_EQ(text[12].substr(0, 8), "YHTEENSÄ"_w);
        EXPECT_FALSE(platform::fileExists(t->workFolder + "DALMO.key"));
        EXPECT_FALSE(platform::fileExists(t->workFolder + "DALMO.out"));
    }
}

TEST_F(ReportSortTest, ReversingTwiceRestoresTheText) {
    writeReport(kSortHeading, kSortRows);
    const std::string before = testing_support::readBytes(t->workFolder + "DALMO.txt");
    EXPECT_TRUE(sortRecordFile(*t, 0));
    EXPECT_EQ(column(1, 5),
              (std::vector<std::string>{"00400", "00050", "00200", "00100", "00300"}));
    EXPECT_TRUE(sortRecordFile(*t, 0));
    EXPECT_EQ(testing_support::readBytes(t->workFolder + "DALMO.txt"), before);
}

// Thousands of lines, sorted chunk by chunk on disk, come out as one sort of them all: ascending
// by the column, equal names in their report order.
TEST_F(ReportSortTest, ALongTextSortsAsOneChunkWould) {
    const std::string heading = sortedReportLine({{1, "RIVI"}, {12, "NIMI"}});
    std::mt19937 random(3);
    std::vector<std::string> rows;
    for (int n = 0; n < 5000; ++n) {
        const std::string name = {static_cast<char>('A' + random() % 4),
                                  static_cast<char>('a' + random() % 3)};
        rows.push_back(sortedReportLine({{1, std::to_string(100000 + n)}, {12, name}}));
    }
    writeReport(heading, rows);
    std::vector<std::string> expected = rows;
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return a.substr(11, 4) < b.substr(11, 4);
    });
    EXPECT_TRUE(sortBy(heading, "NIMI"));
    const std::vector<std::string> text = lines();
    ASSERT_EQ(text.size(), 5008u);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), text.begin() + 6));
}

// A key file that cannot be made: the user is told which file, the lines stay as they were and
// the view is drawn again.
TEST_F(ReportSortTest, AnUnwritableSortFileLeavesTheOrder) {
    writeReport(kSortHeading, kSortRows);
    const std::string before = testing_support::readBytes(t->workFolder + "DALMO.txt");
    std::filesystem::create_directory(t->workFolder + "DALMO.key");
    reportWindow(*t).Picture2.cls();
    EXPECT_FALSE(sortBy(kSortHeading, "NIMI"));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find("DALMO.key"), std::string::npos);
    EXPECT_EQ(testing_support::readBytes(t->workFolder + "DALMO.txt"), before);
    EXPECT_FALSE(platform::fileExists(t->workFolder + "DALMO.out"));
    EXPECT_FALSE(reportWindow(*t).Picture2.lines().empty());
}

// ---- the card transaction copy

std::string cardRecord(const std::string& type, const std::string& reference, char filler) {
    std::string record(83, filler);
    testing_support::putText(record, 0, type);
    testing_support::putText(record, 46, reference);
    return record;
}

class CardCopySortTest : public ReportSortTest {
  protected:
    std::string pksPath() { return t->workFolder + "DALMO.PKS"; }
};

TEST_F(CardCopySortTest, SortsByCardTypeAndArchiveReference) {
    const std::vector<std::string> records = {
        cardRecord("VI", "00000000000002", 'a'), cardRecord("MC", "00000000000009", 'b'),
        cardRecord("VI", "00000000000001", 'c'), cardRecord("AE", "00000000000005", 'd')};
    std::string bytes;
    for (const std::string& r : records) bytes += r;
    core::replaceTextFile(*t, pksPath(), bytes);
    EXPECT_TRUE(sortRecordFile(*t, -1));
    EXPECT_EQ(testing_support::readBytes(pksPath()),
              records[3] + records[1] + records[2] + records[0]);
    EXPECT_FALSE(platform::fileExists(t->workFolder + "DALMO.key"));
    EXPECT_FALSE(platform::fileExists(t->workFolder + "DALMO.out"));
    EXPECT_TRUE(t.boxes.shown().empty());

    core::replaceTextFile(*t, pksPath(), records[1]);
    EXPECT_TRUE(sortRecordFile(*t, -1));
    EXPECT_EQ(testing_support::readBytes(pksPath()), records[1]);
}

TEST_F(CardCopySortTest, AMissingCopyIsNamed) {
    EXPECT_FALSE(sortRecordFile(*t, -1));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find("DALMO.PKS"), std::string::npos);
}

// Killed at any write, the copy holds its old order or its new one, whole.
TEST_F(CardCopySortTest, TheCopyIsWholeWhereverTheSortStops) {
    std::string bytes;
    for (int n = 0; n < 40; ++n) {
        bytes += cardRecord(n % 2 == 0 ? "VI" : "MC", std::to_string(90000 - n * 7), 'a' + n % 26);
    }
    core::replaceTextFile(*t, pksPath(), bytes);
    t->files.closeAll();
    const auto table = testing_support::killAtEveryChange(
        t.folder->path(), [&] { t->files.closeAll(); }, [&] { sortRecordFile(*t, -1); },
        [] { return true; }, [](const std::string& name) { return name == "DALMO.PKS"; });
    EXPECT_GT(table.points, 3);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

}  // namespace
}  // namespace reports
