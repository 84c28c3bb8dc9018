// The card tables report (49 to 52) over the card tables of one fixture data set, against lines
// built by hand from the report's columns, and the terms file read back by its bytes.

#include "cards/card_tables_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/record_files.h"
#include "core/system_records.h"
#include "core/till.h"
#include "platform/text.h"
#include "tests/support/card_table_lines.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace cards {
namespace {

using namespace platform::literals;
using testing_support::cardRangeLine;
using testing_support::cardTermsLine;
using testing_support::padded;
using testing_support::readBytes;
using testing_support::writeBytes;

// Each test writes the three table files as bytes, has the till load them, runs one report and
// compares the lines it hands out with lines built by hand. The card fixtures cover one usage in
// use, no terms at all, a domestic bank code, and terms whose type code is blank. Running a card
// report can itself change the terms, both in memory and in DALMO.011, so a second report in the
// same test starts from what the first one left. A test that rewrites a file calls
// core::fillLookupLists before reporting, so that the till reads the new bytes.
std::string reportTableBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// The type code VI lies in the third code position, offset 61, and the usage 3 terms below match
// it, so this card is in use through LK alone.
const std::string kReportVisa = cardRangeLine("4", "VISA", "3", false, false, "", "", "VI");
const std::string kReportMaster = cardRangeLine("5", "MASTERCARD", "3", false, false, "", "", "MC");
// The name has 34 characters and the card line holds 32 of them, so this fixture also exercises
// the cut of a long name.
const std::string kReportCoop =
    cardRangeLine("600", "OSUUSPANKKI PANKKIKORTTI JA LUOTTO", "1", true, true, "50");
// Only the type 1 code is given, while terms exist for usages 1 and 3. The card stays in use
// through usage 1 while the terms of usage 3 are orphans.
const std::string kReportNordea = cardRangeLine("601", "NORDEA", "13", false, true, "ND");
const std::string kReportVisaTerms = cardTermsLine("4", '3', "VI");
const std::string kReportCoopTerms = cardTermsLine("600", '1', "  ");
const std::string kReportNordeaBankTerms = cardTermsLine("601", '1', "ND");
const std::string kReportNordeaCreditTerms = cardTermsLine("601", '3', "ND");

class CardTablesReport : public testing::Test {
  protected:
    // The files must be in the folder before the till loads them. The connection codes are written
    // out of order on purpose: report 52 walks the loaded table as it stands, so the sorted result
    // comes from loading.
    void SetUp() override {
        t->app = &t.app;
        writeBytes(path("DALMO.009"),
                   reportTableBytes({kReportVisa, kReportMaster, kReportCoop, kReportNordea}));
        writeBytes(path("DALMO.011"),
                   reportTableBytes({kReportVisaTerms, kReportCoopTerms, kReportNordeaBankTerms,
                                     kReportNordeaCreditTerms}));
        writeBytes(path("DALMO.008"),
                   reportTableBytes({"VI: VISA", "50: OSUUSPANKKI", "AX: AMERICAN EXPRESS"}));
        core::manageDataFiles(*t, 0);
        core::fillLookupLists(*t);
    }

    std::string path(const std::string& name) { return t.folder->file(name); }

    // Each line is copied as it arrives, because the view may point into the writer's one buffer,
    // which the next line overwrites. Progress is cleared first, so it holds the last run only.
    std::vector<std::string> report(int16_t number) {
        std::vector<std::string> lines;
        progress.clear();
        printCardTables(
            *t, number, [&lines](std::string_view line) { lines.emplace_back(line); },
            [this](int percent) { progress.push_back(percent); });
        return lines;
    }

    testing_support::TestTill t;
    std::vector<int> progress;
};

// Report 49's line of a card: code dotted to 9 and 4 blanks, the name in 32 columns, 3 blanks,
// then from column 49 the type codes, the usage marks and the word of a card in use.
std::string reportCardLine(const std::string& code9, const std::string& name,
                           const std::string& rest) {
    // The inner width is 9 + 4 + 32 = 45, and three blanks bring `rest` to offset 48, where the
    // first type code stands.
    return padded(padded(code9 + "    " + name, 45) + "   " + rest, 98);
}

TEST_F(CardTablesReport, TheCardListsShowEveryCardOrThoseInUse) {
    // Nordea's credit usage has terms but no type-3 code: reported as none, its terms dropped.
    const std::string visa =
        reportCardLine("4........", "VISA", "..  ..  VI      ..  ..  LK        " + "KÄYTÖSSÄ"_w);
    const std::string master =
        reportCardLine("5........", "MASTERCARD", "..  ..  MC      ..  ..  ..");
    const std::string coop = reportCardLine("600......", "OSUUSPANKKI PANKKIKORTTI JA LUOTT",
                                            "50  ..  ..      PK  ..  ..        " + "KÄYTÖSSÄ"_w);
    const std::string nordea =
        reportCardLine("601......", "NORDEA", "ND  ..  ..      PK  ..  ..        " + "KÄYTÖSSÄ"_w);
    // The offsets follow from the layout: type codes at 48, 52 and 56, usages from 48 + 12 + 2 =
    // 62 with marks at 64, 68 and 72, and the word at 62 + 12 + 8 = 82.
    EXPECT_EQ(visa.substr(82, 8), "KÄYTÖSSÄ"_w);
    EXPECT_EQ(visa.substr(56, 2), "VI");
    EXPECT_EQ(visa.substr(70, 4), "  LK");

    // The fixture's Nordea line has no type-3 code although its usages name 3.
    ASSERT_EQ(kReportNordea.substr(61, 2), "  ");
    // MASTERCARD has no terms, yet report 49 lists it. Four cards move the bar by 25 each.
    EXPECT_EQ(report(49), (std::vector<std::string>{visa, master, coop, nordea, padded("", 98)}));
    EXPECT_EQ(progress, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_EQ(readBytes(path("DALMO.011")),
              reportTableBytes({kReportVisaTerms, kReportCoopTerms, kReportNordeaBankTerms}));
    const core::CardTableLines& terms = t->cardTables.terms;
    ASSERT_EQ(terms.size(), 3U);
    EXPECT_EQ(terms[2], kReportNordeaBankTerms);

    // This run meets terms already cleaned by report 49. Nordea is still listed, since its usage 1
    // terms were kept.
    EXPECT_EQ(report(50), (std::vector<std::string>{visa, coop, nordea, padded("", 98)}));
}

// The four limits as whole numbers, whatever form their columns hold them in.
TEST_F(CardTablesReport, TheTermsReportShowsEachLimitAsAWholeNumber) {
    struct LimitCase {
        const char* columns;
        const char* shown;
    };
    // Columns of digits and blanks are read digit by digit, so "1 2" gives 12 and all zeros give
    // 0. The comma and the minus sign send "12,5" and "-40" through core::wholeValue instead.
    // Eight nines fill the columns and still fit the narrowest amount, 9 wide.
    const LimitCase cases[] = {
        {"150", "150"}, {"00000050", "50"}, {"   7   ", "7"},
        {"", "0"},      {"00000000", "0"},  {"1 2", "12"},
        {"12,5", "12"}, {"-40", "-40"},     {"99999999", "99999999"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.columns);
        writeBytes(path("DALMO.011"),
                   reportTableBytes({testing_support::cardTermsLineWithLimits(
                       "4", '3', "VI", c.columns, c.columns, c.columns, c.columns)}));
        core::fillLookupLists(*t);
        const std::vector<std::string> lines = report(51);
        // The card's line comes first and its detail line second, so index 1 needs at least two
        // lines.
        ASSERT_GE(lines.size(), 2U);
        const std::string shown = c.shown;
        // The amounts end at offsets 67, 77, 88 and 98, so their widths of 9, 10, 11 and 10 fill
        // the 40 columns from 58.
        EXPECT_EQ(lines[1].substr(58), padded("", 9 - shown.size()) + shown +
                                           padded("", 10 - shown.size()) + shown +
                                           padded("", 11 - shown.size()) + shown +
                                           padded("", 10 - shown.size()) + shown);
    }
}

TEST_F(CardTablesReport, TheTermsReportGivesEachUsageItsDetailLineInTheFullWidth) {
    const std::string visaDetails = std::string(10, ' ') + "- LK       " + "VI-0001234     " +
                                    "     " + " puh 0101234567  " + "        0" + "      5000" +
                                    "        100" + "      9999";
    const std::string coopDetails = std::string(10, ' ') + "- PK       " + "Pankkikortit" +
                                    std::string(8, ' ') + " puh 0101234567  " + "        0" +
                                    "      5000" + "        100" + "      9999";
    // ND is not taken as a domestic bank code, so even the PK usage shows the code and merchant
    // number, where code 50 shows "Pankkikortit".
    const std::string nordeaDetails = std::string(10, ' ') + "- PK       " + "ND-0001234     " +
                                      "     " + " puh 0101234567  " + "        0" + "      5000" +
                                      "        100" + "      9999";
    // The phone at 47-58, the maximum purchase ending in column 98: no digit is lost.
    ASSERT_EQ(visaDetails.size(), 98U);
    EXPECT_EQ(visaDetails.substr(41, 5), " puh ");
    EXPECT_EQ(coopDetails.substr(41, 5), " puh ");
    const std::string blank(98, ' ');
    // The card's line is cut at 42 columns: 9 for the code, 2 for the gap and 31 of the name. Each
    // card in use ends with its own blank line, and no closing line follows.
    EXPECT_EQ(report(51), (std::vector<std::string>{
                              padded("4........  VISA", 98), visaDetails, blank,
                              padded("600......  OSUUSPANKKI PANKKIKORTTI JA LUO", 98), coopDetails,
                              blank, padded("601......  NORDEA", 98), nordeaDetails, blank}));
    EXPECT_EQ(progress.back(), 100);
}

TEST_F(CardTablesReport, TheConnectionCodesComeInCodeOrderWithTheirNames) {
    EXPECT_EQ(report(52), (std::vector<std::string>{padded("50     OSUUSPANKKI", 98),
                                                    padded("AX     AMERICAN EXPRESS", 98),
                                                    padded("VI     VISA", 98), padded("", 98)}));
    // One and two of three items give 33.3 and 66.7, rounded to the nearest whole percent.
    EXPECT_EQ(progress, (std::vector<int>{33, 67, 100}));
}

TEST_F(CardTablesReport, EmptyTablesGiveOnlyTheClosingBlankLine) {
    writeBytes(path("DALMO.009"), "");
    writeBytes(path("DALMO.008"), "");
    core::fillLookupLists(*t);
    const std::vector<std::string> blankOnly = {padded("", 98)};
    EXPECT_EQ(report(49), blankOnly);
    EXPECT_EQ(report(50), blankOnly);
    // Report 51 writes blank lines only after cards in use, so without cards it writes nothing.
    EXPECT_TRUE(report(51).empty());
    EXPECT_EQ(report(52), blankOnly);
    EXPECT_TRUE(progress.empty());
}

}  // namespace
}  // namespace cards
