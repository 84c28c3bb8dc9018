#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "companions/line_sort.h"
#include "companions/report_print.h"
#include "platform/file.h"
#include "platform/kept_printout.h"
#include "platform/page_printer.h"
#include "platform/text.h"
#include "tests/support/bounded_child.h"
#include "tests/support/file_calls.h"
#include "tests/support/planted_kinds.h"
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

// A report text of `records` records: "R<n>" each, the page field "      1" ending record 1.
std::vector<std::string> reportText(int records) {
    std::vector<std::string> lines;
    for (int n = 1; n <= records; ++n) {
        std::string line = "R" + std::to_string(n);
        line.resize(98, ' ');
        if (n == 1) line.replace(91, 7, "      1");
        lines.push_back(line);
    }
    return lines;
}

// The header records, record 1 numbered as the page `page`, then body records first..last.
std::vector<std::string> page(const std::vector<std::string>& text, int page, int first, int last) {
    std::vector<std::string> lines(text.begin(), text.begin() + 6);
    lines[0].replace(93, 5, std::string(4, ' ') + std::to_string(page));
    lines.insert(lines.end(), text.begin() + first - 1, text.begin() + last);
    return lines;
}

// Each printed page is the viewer's page: the header records with the page's number, then its
// body records, from record 7 on in pages of the page's lines.
TEST(ReportPrint, PrintsTheViewersPagesEachUnderTheHeader) {
    const std::vector<std::string> text = reportText(20);
    struct Case {
        int32_t first;
        std::vector<std::string> printed;
    };
    std::vector<std::string> all = page(text, 1, 7, 11);
    for (int p = 2; p <= 3; ++p) {
        std::vector<std::string> next = page(text, p, 7 + (p - 1) * 5, std::min(20, 6 + p * 5));
        next.front().insert(0, "\f");
        all.insert(all.end(), next.begin(), next.end());
    }
    for (const Case& c : {
             Case{0, all},
             Case{7, page(text, 1, 7, 11)},
             Case{12, page(text, 2, 12, 16)},
             // A record inside a page prints the page that shows it; the last page is shorter.
             Case{14, page(text, 2, 12, 16)},
             Case{20, page(text, 3, 17, 20)},
             // A header record belongs to page 1; beyond the text nothing is printed.
             Case{3, page(text, 1, 7, 11)},
             Case{21, {}},
         }) {
        EXPECT_EQ(printedLines(text, c.first, 5), c.printed) << c.first;
    }
    // A text of its header alone is one page; an empty text prints nothing.
    EXPECT_EQ(printedLines(reportText(6), 0, 5), page(reportText(6), 1, 7, 6));
    EXPECT_TRUE(printedLines({}, 0, 5).empty());
    EXPECT_EQ(spoolText({"a", "\fb"}), "a\r\n\fb\r\n");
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
    const std::vector<std::string> text = reportText(90);
    std::string bytes;
    for (const std::string& line : text) bytes += line + "\r\n";
    writeBytes(folder.file("DALMO.txt"), bytes);
    const std::string spool = folder.file("spool.prn");
    const std::string program =
        "NOXWIN_PRINT_SPOOL=" + quoted(spool) + " " + quoted(NOXWIN_PRINTER);
    const auto spooled = [](const std::vector<std::string>& lines) {
        std::string expected;
        for (const std::string& line : lines) expected += line + "\r\n";
        return expected;
    };

    // Without a printer a page holds 74 report lines: page 2 begins at record 81.
    EXPECT_EQ(run(program + " " + quoted("0000000" + folder.file(""))), 0);
    std::string expected = spooled(page(text, 1, 7, 80)) + "\f" + spooled(page(text, 2, 81, 90));
    EXPECT_EQ(readBytes(spool), expected);

    // One page from the first record of page 2, headed as page 2.
    EXPECT_EQ(run(program + " " + quoted("0000081" + folder.file(""))), 0);
    EXPECT_EQ(readBytes(spool), expected + spooled(page(text, 2, 81, 90)));

    TempFolder empty;
    EXPECT_NE(run(program + " " + quoted("0000000" + empty.file(""))), 0);
}

// The spool file's road, the file there before and new, a disk failing for good from each of the
// append's writes and flushes on: told as not printed, the file is as it was (none when the
// append made it), or, the cut failing as well, the part left at its end is told on the error
// output with the file's name; an append that says printed has the pages whole at the file's end.
// A write failing once is cut off again.
TEST(Printer, TheSpoolFileTakesThePagesWholeOrTellsThePartLeft) {
    const std::string pages = "SIVU 1\r\n\fSIVU 2\r\n";
    const std::string before = "AIEMPI\r\n";
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "a spool there before" : "a new spool");
        const auto asBefore = [&](const std::string& spool) {
            return existed ? readBytes(spool) == before : !platform::fileExists(spool);
        };
        int failed = 0;
        for (int call = 1;; ++call) {
            SCOPED_TRACE("the disk failing from call " + std::to_string(call));
            ASSERT_LT(call, 20);
            TempFolder folder;
            const std::string spool = folder.file("spool.prn");
            if (existed) writeBytes(spool, before);
            bool appended = false;
            bool met = false;
            testing::internal::CaptureStderr();
            {
                const testing_support::FailingDiskFrom failing(call, EIO);
                appended = appendToSpool(spool, pages);
                met = failing.reached();
            }
            const std::string told = testing::internal::GetCapturedStderr();
            EXPECT_EQ(appended, !met);
            if (appended) {
                EXPECT_EQ(readBytes(spool), (existed ? before : "") + pages);
                EXPECT_EQ(told, "");
            } else if (!asBefore(spool)) {
                EXPECT_NE(told.find(spool + " loppuun jäi osa sivuista"), std::string::npos)
                    << told;
            }
            if (!met) break;
            ++failed;
        }
        EXPECT_GT(failed, 1);

        TempFolder folder;
        const std::string spool = folder.file("spool.prn");
        if (existed) writeBytes(spool, before);
        const std::function<bool()> end = testing_support::armFailingChange(1);
        EXPECT_FALSE(appendToSpool(spool, pages));
        EXPECT_TRUE(end());
        EXPECT_TRUE(asBefore(spool));
    }
}

// Pages that no printer takes are kept whole as text in the report's folder, not lost.
TEST(Printer, PagesThatCannotBePrintedAreKeptAsTextInTheFolder) {
    TempFolder folder;
    writeBytes(folder.file("DALMO.txt"), "line 1\r\nline 2\r\n");
    const std::string told = folder.file("told.txt");
    const std::string program = "NOXWIN_PRINT_SPOOL=" + quoted(folder.file("missing/spool.prn")) +
                                " " + quoted(NOXWIN_PRINTER) + " 2>" + quoted(told);
    EXPECT_EQ(run(program + " " + quoted("0000000" + folder.file(""))), 3);
    const auto kept = platform::listFolder(folder.path(), "TULOSTE-*.TXT");
    ASSERT_EQ(kept.size(), 1u);
    // The pages as the printer would have had them, headed with their page number, each line
    // ended by a line feed alone, as the desktop reads text.
    std::string pages;
    for (const std::string& line :
         printedLines({"line 1", "line 2"}, 0, platform::kReportLinesWithoutPrinter))
        pages += line + "\n";
    EXPECT_EQ(readBytes(folder.file(kept[0])), pages);
    // The notice names the file and says what to do with it.
    const std::string notice = readBytes(told);
    EXPECT_NE(notice.find(kept[0]), std::string::npos) << notice;
    EXPECT_NE(notice.find("tulosta se työpöydältä"), std::string::npos) << notice;
}

// The line printer's command line start: the port's device (created empty) named in the settings,
// no screen and no print system, so that a notice goes to the error output.
std::string linePrinterEnvironment(const TempFolder& folder, const std::string& port,
                                   const std::string& device) {
    writeBytes(device, "");
    writeBytes(folder.file("registry.ini"), "[Laitteet]\n" + port + "=" + device + "\n");
    return "env -u DISPLAY -u WAYLAND_DISPLAY NOXWIN_REGISTRY=" +
           quoted(folder.file("registry.ini")) +
           " CUPS_SERVER=" + quoted(folder.file("no-cups.sock")) + " ";
}

// The line-printer companion as the till starts it: the port field and the spool's path (directly,
// or after a blank through the batch companion), the port's device named in the till's settings.
// A document that no printer takes is kept whole as a TULOSTE file beside the spool, which goes, so
// it can neither be lost nor print twice; a drawer kick that no device takes is told and goes,
// since sent later it would open the drawer when nobody asked.
TEST(LinePrinter, PutsTheSpoolOnThePortsDeviceOrKeepsTheDocumentAsText) {
    TempFolder folder;
    const std::string device = folder.file("lpt1.dev");
    const std::string environment = linePrinterEnvironment(folder, "LPT1", device);
    const std::string program = environment + quoted(NOXWIN_LINE_PRINTER) + " ";
    const std::string batch =
        environment +
        quoted(std::string(NOXWIN_LINE_PRINTER)
                   .substr(0, std::string(NOXWIN_LINE_PRINTER).rfind('/') + 1) +
               "DALPR.BAT") +
        " ";
    const std::string spool = folder.file("DALMO.KPA");

    writeBytes(spool, "EKA\r\n\f");
    EXPECT_EQ(run(program + quoted("LPT1 " + spool)), 0);
    writeBytes(spool, "TOKA\r\n\f");
    EXPECT_EQ(run(batch + quoted("LPT1  " + spool)), 0);
    EXPECT_EQ(readBytes(device), "EKA\r\n\fTOKA\r\n\f");
    EXPECT_FALSE(platform::fileExists(spool));

    writeBytes(spool, "KOLMAS\r\n\f");
    const std::string keptNotice = folder.file("kept.txt");
    EXPECT_EQ(run(program + quoted("USB01" + spool) + " 2>" + quoted(keptNotice)), 3);
    const auto kept = platform::listFolder(folder.path(), "TULOSTE-*.TXT");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readBytes(folder.file(kept[0])), "KOLMAS\n\f");
    EXPECT_NE(readBytes(keptNotice).find("tulosta se työpöydältä"), std::string::npos);
    EXPECT_FALSE(platform::fileExists(spool));

    const std::string kick = folder.file("DALMO.KPD.A4.0000000001");
    writeBytes(kick, "\x1bp");
    const std::string told = folder.file("told.txt");
    EXPECT_EQ(run(program + quoted("A4   " + kick) + " 2>" + quoted(told)), 4);
    EXPECT_FALSE(platform::fileExists(kick));
    EXPECT_NE(readBytes(told).find("A4"), std::string::npos);
    EXPECT_EQ(readBytes(device), "EKA\r\n\fTOKA\r\n\f");
}

// A receipt printer of the DOS code page gets its letters so in the spool: what no device takes is
// kept in the letters the desktop shows.
TEST(LinePrinter, AKeptReceiptOfADosPrinterKeepsItsLetters) {
    TempFolder folder;
    const std::string environment = linePrinterEnvironment(folder, "LPT1", folder.file("lpt1.dev"));
    writeBytes(folder.file("registry.ini"),
               "[Laitteet]\nLPT1=" + folder.file("lpt1.dev") + "\n[Kuitit]\nMerkistö=DOS\n");
    const std::string spool = folder.file("DALMO.KPA");
    writeBytes(spool, "KAHVI \x8E\x99\x8F \x84\x94\x86\r\n");
    EXPECT_EQ(run(environment + quoted(NOXWIN_LINE_PRINTER) + " " + quoted("USB01" + spool) +
                  " 2>/dev/null"),
              3);
    const auto kept = platform::listFolder(folder.path(), "TULOSTE-*.TXT");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readBytes(folder.file(kept[0])), "KAHVI ÄÖÅ äöå\n");
}

// A label job has its letters in the DOS code page whatever the receipts take: what no device
// takes is kept in the till's letters, and told as the label printer's commands, whose labels are
// printed again, not from the desktop.
TEST(LinePrinter, AKeptLabelJobKeepsItsLettersAndIsToldAsLabels) {
    TempFolder folder;
    const std::string environment = linePrinterEnvironment(folder, "LPT1", folder.file("lpt1.dev"));
    const std::string job = folder.file("argox.txt");
    writeBytes(job, "\x02L\r\n191100200800020K\x8EHVI\r\nQ0002\r\nE\r\n");
    EXPECT_EQ(run(environment + quoted(NOXWIN_LINE_PRINTER) + " " + quoted("USB01" + job) + " 2>" +
                  quoted(folder.file("notice"))),
              3);
    const auto kept = platform::listFolder(folder.path(), "TULOSTE-*.TXT");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readBytes(folder.file(kept[0])), "L\n191100200800020K\xC3\x84HVI\nQ0002\nE\n");
    const std::string notice = readBytes(folder.file("notice"));
    EXPECT_NE(notice.find(kept[0]), std::string::npos) << notice;
    EXPECT_NE(notice.find(platform::keptLabelJobAdvice()), std::string::npos) << notice;
    EXPECT_EQ(notice.find(platform::keptPrintoutAdvice()), std::string::npos) << notice;
}

// Companions started one after the other without waiting: the one that gets the port prints every
// hand-over of its port waiting before its own, oldest first, and its own; a hand-over of another
// port, or a later one, is left to its own companion.
TEST(LinePrinter, PrintsTheHandOversOfItsPortOldestFirstAndOnlyThose) {
    TempFolder folder;
    const std::string device = folder.file("lpt.dev");
    const std::string program =
        linePrinterEnvironment(folder, "USB01", device) + quoted(NOXWIN_LINE_PRINTER) + " ";
    writeBytes(folder.file("DALMO.KPB.USB01.0000000002"), "TOKA\r\n");
    writeBytes(folder.file("DALMO.KPA.USB01.0000000001"), "EKA\r\n");
    writeBytes(folder.file("DALMO.KPA.USB01.0000000003"), "KOLMAS\r\n");
    writeBytes(folder.file("DALMO.KPA.USB02.0000000001"), "MUU\r\n");
    writeBytes(folder.file("DALMO.KPA"), "KESKEN\r\n");
    EXPECT_EQ(run(program + quoted("USB01" + folder.file("DALMO.KPB.USB01.0000000002"))), 0);
    EXPECT_EQ(readBytes(device), "EKA\r\nTOKA\r\n");
    EXPECT_EQ(platform::listFolder(folder.path(), "DALMO.*"),
              (std::vector<std::string>{"DALMO.KPA", "DALMO.KPA.USB01.0000000003",
                                        "DALMO.KPA.USB02.0000000001"}));
    // The companion of the third finds nothing older left.
    EXPECT_EQ(run(program + quoted("USB01" + folder.file("DALMO.KPA.USB01.0000000003"))), 0);
    EXPECT_EQ(readBytes(device), "EKA\r\nTOKA\r\nKOLMAS\r\n");
    EXPECT_EQ(readBytes(folder.file("DALMO.KPA")), "KESKEN\r\n");
}

// Anything but a file at the port's lock file (laid by whoever can write the program folder):
// the companion neither waits on it nor writes through it, but names it on its error output, and
// the hand-over waits whole for the next companion. Each run is bounded, so that a hang fails
// its case.
TEST(LinePrinter, AnythingButAFileAtThePortsLockIsNamedAndTheHandOverWaits) {
    using testing_support::PlantedKind;
    for (const PlantedKind kind : testing_support::plantableKinds()) {
        SCOPED_TRACE(testing_support::describe(kind));
        TempFolder folder;
        const std::string device = folder.file("lpt.dev");
        const std::string environment = linePrinterEnvironment(folder, "USB01", device);
        writeBytes(folder.file("muualla"), "ULKOPUOLINEN");
        const std::string lock = folder.file("DAL02.USB01.LCK");
        testing_support::plant(kind, lock, folder.file("muualla"));
        const std::string handOver = folder.file("DALMO.KPA.USB01.0000000001");
        writeBytes(handOver, "EKA\r\n");
        const std::string told = folder.file("told.txt");
        const auto outcome = testing_support::runInChild([&] {
            return std::to_string(run("timeout -s KILL 60 " + environment +
                                      quoted(NOXWIN_LINE_PRINTER) + " " +
                                      quoted("USB01" + handOver) + " 2>" + quoted(told)));
        });
        ASSERT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.said, "5");
        const std::string notice = readBytes(told);
        EXPECT_NE(notice.find(platform::toUtf8(testing_support::toldAs(kind))), std::string::npos)
            << notice;
        EXPECT_NE(notice.find(lock), std::string::npos) << notice;
        EXPECT_EQ(readBytes(handOver), "EKA\r\n");
        EXPECT_EQ(readBytes(device), "");
        EXPECT_EQ(readBytes(folder.file("muualla")), "ULKOPUOLINEN");
    }
}

}  // namespace
}  // namespace companions
