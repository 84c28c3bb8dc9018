#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "companions/line_sort.h"
#include "companions/report_print.h"
#include "platform/file.h"
#include "platform/page_printer.h"
#include "tests/support/temp_folder.h"

namespace companions {
namespace {

using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

std::vector<std::string> header() {
    return {"period start", "period end", "", "", "", ""};
}

TEST(LineSort, SortsTheDataLinesStablyByTheColumnsAndKeepsTheRestInPlace) {
    std::vector<std::string> lines = header();
    lines.insert(lines.end(), {"000002ABC first of two", "000001XYZ", "000002ABB",
                               "000002ABC second", "00", "   ", "000000 after the blank line"});
    sortDataLines(lines, 1, 9);
    std::vector<std::string> expected = header();
    expected.insert(expected.end(), {"00", "000001XYZ", "000002ABB", "000002ABC first of two",
                                     "000002ABC second", "   ", "000000 after the blank line"});
    EXPECT_EQ(lines, expected);

    // The bytes decide: "Ä" (196) after "Z", a blank before a digit.
    lines = header();
    lines.insert(lines.end(), {"\xC4", "Z", " 1", "1"});
    sortDataLines(lines, 1, 1);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.end()),
              (std::vector<std::string>{" 1", "1", "Z", "\xC4"}));
}

TEST(ReportPrint, PrintsAllOrOnePageFromARecord) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 80; ++i) lines.push_back("line " + std::to_string(i));
    EXPECT_EQ(linesToPrint(lines, 0, 74).size(), 80u);
    const auto page = linesToPrint(lines, 7, 74);
    ASSERT_EQ(page.size(), 74u);
    EXPECT_EQ(page.front(), "line 7");
    EXPECT_EQ(linesToPrint(lines, 75, 74).size(), 6u);
    EXPECT_TRUE(linesToPrint(lines, 81, 74).empty());
    EXPECT_EQ(spoolText({"a", "b", "c"}, 2), "a\r\nb\r\n\fc\r\n");
    EXPECT_EQ(pagedLines({"a", "b", "c", "d", "e"}, 2),
              (std::vector<std::string>{"a", "b", "\fc", "d", "\fe"}));
}

// The pages break where the report viewer numbers them: ten lines fewer than the page holds.
TEST(ReportPrint, PagesAsTheViewerCountsThem) {
    using platform::PageMeasure;
    EXPECT_EQ(platform::reportLinesPerPage(PageMeasure{1000, 13}), 66);
    EXPECT_EQ(platform::reportLinesPerPage(PageMeasure{700, 10}), 60);
    EXPECT_EQ(platform::reportLinesPerPage(std::nullopt), 74);
    EXPECT_EQ(platform::reportLinesPerPage(PageMeasure{0, 10}), 74);
    EXPECT_EQ(platform::reportLinesPerPage(PageMeasure{700, 0}), 74);
    EXPECT_EQ(platform::reportLinesPerPage(PageMeasure{100, 10}), 74);
}

// While the print program reads and prints, the text is held against writers (a report run is
// told to wait) but the viewer can still read it.
TEST(ReportPrint, HoldsTheTextAgainstWritersWhileItPrints) {
    TempFolder folder;
    const std::string path = folder.file("DALMO.txt");
    writeBytes(path, "one\r\ntwo\r\n");
    {
        const auto held = holdReportText(path);
        ASSERT_TRUE(held.has_value());
        EXPECT_EQ(held->lines, (std::vector<std::string>{"one", "two"}));
        EXPECT_THROW(platform::File::openWriteLocked(path), platform::FileError);
        EXPECT_NO_THROW(platform::File::openSharedRead(path));
    }
    EXPECT_NO_THROW(platform::File::openWriteLocked(path));
    // A text being written cannot be held, nor a missing one.
    {
        const platform::File writing = platform::File::openWriteLocked(path);
        EXPECT_FALSE(holdReportText(path).has_value());
    }
    EXPECT_FALSE(holdReportText(folder.file("MISSING.txt")).has_value());
}

int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

TEST(Sorter, SortsTheDetailRowsFileOfTheFolderInPlace) {
    TempFolder folder;
    const std::string file = folder.file("DALMO.TXT");
    writeBytes(file,
               "01.03.24 08:00:00\r\nrow 2\r\n\r\n\r\n\r\n\r\n"
               "000012ABC  M000007-001 late\r\n"
               "000003XYZ  M000001-001\r\n"
               "000012ABC  M000002-001 early\r\n");
    EXPECT_EQ(run(quoted(NOXWIN_SORTER) + " " + quoted("001017" + folder.file(""))), 0);
    EXPECT_EQ(readBytes(file),
              "01.03.24 08:00:00\r\nrow 2\r\n\r\n\r\n\r\n\r\n"
              "000003XYZ  M000001-001\r\n"
              // Equal in columns 1 to 17: in their order.
              "000012ABC  M000007-001 late\r\n"
              "000012ABC  M000002-001 early\r\n");

    // A folder without the file, or an argument without its digits, is no sort.
    TempFolder empty;
    EXPECT_NE(run(quoted(NOXWIN_SORTER) + " " + quoted("001017" + empty.file(""))), 0);
    EXPECT_NE(run(quoted(NOXWIN_SORTER) + " " + quoted("0010" + folder.file(""))), 0);
    EXPECT_NE(run(quoted(NOXWIN_SORTER)), 0);
}

TEST(Printer, PrintsTheReportTextIntoTheSpoolOfItsEnvironment) {
    TempFolder folder;
    std::string text;
    for (int i = 1; i <= 80; ++i) text += "line " + std::to_string(i) + "\r\n";
    writeBytes(folder.file("DALMO.txt"), text);
    const std::string spool = folder.file("spool.prn");
    const std::string program =
        "NOXWIN_PRINT_SPOOL=" + quoted(spool) + " " + quoted(NOXWIN_PRINTER);

    EXPECT_EQ(run(program + " " + quoted("0000000" + folder.file(""))), 0);
    std::string expected = text;
    expected.insert(expected.find("line 75\r\n"), "\f");
    EXPECT_EQ(readBytes(spool), expected);

    // One page from record 79: what is left of the text.
    EXPECT_EQ(run(program + " " + quoted("0000079" + folder.file(""))), 0);
    EXPECT_EQ(readBytes(spool), expected + "line 79\r\nline 80\r\n");

    TempFolder empty;
    EXPECT_NE(run(program + " " + quoted("0000000" + empty.file(""))), 0);
}

// Pages that no printer takes are kept whole as text in the report's folder, not lost.
TEST(Printer, PagesThatCannotBePrintedAreKeptAsTextInTheFolder) {
    TempFolder folder;
    writeBytes(folder.file("DALMO.txt"), "line 1\r\nline 2\r\n");
    const std::string program = "NOXWIN_PRINT_SPOOL=" + quoted(folder.file("missing/spool.prn")) +
                                " " + quoted(NOXWIN_PRINTER) + " 2>/dev/null";
    EXPECT_EQ(run(program + " " + quoted("0000000" + folder.file(""))), 3);
    const auto kept = platform::listFolder(folder.path(), "TULOSTE-*.TXT");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readBytes(folder.file(kept[0])), "line 1\r\nline 2\r\n");
}

}  // namespace
}  // namespace companions
