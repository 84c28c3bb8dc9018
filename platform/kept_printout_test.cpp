#include "platform/kept_printout.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/day_number.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using namespace std::string_literals;
using testing_support::readBytes;
using testing_support::TempFolder;

// 14.12.2026 at 22.05.30.
const double kNow = dayNumber(2026, 12, 14) + (22 * 3600 + 5 * 60 + 30) / 86400.0;

// A kept printout is read on the desktop: UTF-8 with a line feed ending each line, whatever the
// printer was sent. Its bytes are written out here by hand.
TEST(KeptPrintout, IsWrittenAsTheDesktopReadsTextWithoutThePrintersCommands) {
    const struct {
        const char* name;
        std::string printed;
        std::string kept;
    } cases[] = {
        {"letters beyond ASCII and CR LF", "KUITTI \xC4\xD6\xE5\r\nSumma 12,50 \x80\r\n",
         "KUITTI \xC3\x84\xC3\x96\xC3\xA5\nSumma 12,50 \xE2\x82\xAC\n"},
        {"a lone CR or LF ends a line", "YKSI\rKAKSI\nKOLME", "YKSI\nKAKSI\nKOLME"},
        {"page breaks and tabs stay", "SIVU 1\r\n\fSIVU\t2\r\n", "SIVU 1\n\fSIVU\t2\n"},
        {"start, cutter and kick codes go", "\x1B@RIVI\r\n\x1D\x56\x00\x1Bp\x00\x19\xFA"s,
         "@RIVI\nVp\xC3\xBA"},
        {"bytes the code page leaves unassigned go",
         "A\x81"
         "B\x8D\x8F\x90\x9D"
         "C",
         "ABC"},
    };
    const TempFolder folder;
    for (const auto& c : cases) {
        const std::string path = keepPrintout(folder.path(), kNow, c.printed);
        ASSERT_FALSE(path.empty()) << c.name;
        EXPECT_EQ(readBytes(path), c.kept) << c.name;
    }
    // Named by the moment, the later ones of the same second numbered.
    EXPECT_EQ(readBytes(folder.file("TULOSTE-20261214-220530.TXT")), cases[0].kept);
    EXPECT_EQ(readBytes(folder.file("TULOSTE-20261214-220530-5.TXT")), cases[4].kept);
}

// A label job's letters are the DOS code page's whatever printer takes the receipts; a receipt's
// only when the receipt printer takes DOS. DOS 8E 99 8F 84 94 86 are Windows-1252 C4 D6 C5 E4 F6
// E5 (ÄÖÅäöå); every other byte stays.
TEST(KeptPrintout, AKeptSpoolsLettersAreTheTillsOwn) {
    const std::string dos = "\x02L\r\n191100200800020\x8E\x99\x8F\x84\x94\x86 KAHVI\r\n";
    const std::string own = "\x02L\r\n191100200800020\xC4\xD6\xC5\xE4\xF6\xE5 KAHVI\r\n";
    const struct {
        const char* spool;
        bool receiptPrinterTakesDos;
        std::string letters;
    } cases[] = {
        {"argox.txt", false, own}, {"ARGOX.TXT", false, own}, {"argox.txt", true, own},
        {"DALMO.KPA", true, own},  {"DALMO.KPA", false, dos}, {"argox.txt.bak", false, dos},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spoolInTillLetters(c.spool, c.receiptPrinterTakesDos, dos), c.letters)
            << c.spool << " " << c.receiptPrinterTakesDos;
    }
}

TEST(KeptPrintout, AFolderThatCannotBeWrittenKeepsNothing) {
    const TempFolder folder;
    EXPECT_EQ(keepPrintout(folder.file("puuttuu/"), kNow, "RIVI\r\n"), "");
}

}  // namespace
}  // namespace platform
