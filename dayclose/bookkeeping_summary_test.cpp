/*
 * Runs the bookkeeping summary against small made-up days and compares the rows it adds to the
 * report window's list, and the entry file of level 3, with rows built here by hand. A day is made
 * in two steps: writeSummaryData lays down the keys and products, then writeSummaryDay writes the
 * journal and a selection naming each of its records. The settlement's selection pass is not run,
 * so a test that expects cash or VAT rows sets those totals itself before the call. The last test
 * repeats the level 3 list while the disk under the settings file fails.
 */
#include "dayclose/bookkeeping_summary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "dayclose/settlement_list.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/log_selection_record.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/money.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/settlement_lines.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_columns.h"
#include "tests/support/till_fixture.h"
#include "ui/list_box.h"

namespace dayclose {
namespace {

using core::LogRecord;
using platform::Currency;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing_support::bytesOf;
using testing_support::cents;
using testing_support::kBlankRow;
using testing_support::kDoubleRuleRow;
using testing_support::kSingleRuleRow;
using testing_support::readBytes;
using testing_support::rightIn;
using testing_support::TestTill;
using testing_support::writeBytes;
using K = reports::DayTotalKind;
using namespace platform::literals;

const std::string kHead = " D/K  KIRJANPITOVIENNIT         SUMMA ";
// Tail shared by the entry file's lines: the explanation text and the line end. The amount stands
// right before its tab.
const std::string kEntry = "\tJulkaisujen myynnin tilitys\r\n";

// A row of 20 + 11 columns, and one whose account keeps its length.
std::string row(const std::string& side, const std::string& account, const std::string& amount) {
    // The account may have at most 20 characters: the subtraction is unsigned, so a longer one
    // would ask for a huge run of blanks. "ASEMA X" has 7 and gets 13 blanks before the 11 columns
    // of the amount.
    return " " + side + account + std::string(20 - account.size(), ' ') + rightIn(amount, 11);
}
std::string ownRow(const std::string& side, const std::string& account, const std::string& amount) {
    // The width 31 is the 20 + 11 columns of row(), so the amounts of both kinds of row end in the
    // same column.
    return " " + side + account + rightIn(amount, 31 - account.size());
}

// Key records by number with the group of their information record.
struct SummaryKey {
    std::string key;
    // Number of another entry of the table, counted from 1, or 0 for a key without a group:
    // customer "AASIAKAS YKSI" has 1 and so belongs to "CASEMA X".
    int32_t group = 0;
};
// An entry's place in the table is its record number. The groups here, the products' class keys
// and the customers in the journals all refer to these numbers, so a new key goes at the end; one
// put in between would silently move customers and classes to other keys.
const std::vector<SummaryKey> kSummaryKeys = {
    {"CASEMA X"},             // 1
    {"C*"},                   // 2: the group of the product sales account
    {"CKESKUS/SIS"},          // 3
    {"CTOIMI/sis"},           // 4
    {"CSIS=0%"},              // 5
    {"AASIAKAS YKSI", 1},     // 6
    {"AASIAKAS KAKSI", 2},    // 7
    {"AASIAKAS KOLME", 3},    // 8
    {"AASIAKAS NELJÄ"_w, 4},  // 9
    {"AASIAKAS VIISI", 5},    // 10
    {"S3008-1234-567"},       // 11
    {"S*KAHVI"},              // 12
    {"S*TEE"},                // 13
};

// One sold line. Price and purchase price are per unit and in cents: in the tests below B2 at
// 1'000 and 400 with quantity 2 gives sales of 20.00 and a cost of 8.00. The price includes the
// VAT, the purchase price is taken as it is. Customer 0 means a sale without a customer.
LogRecord line(const std::string& code, int32_t customer, int64_t priceCents, int64_t quantity,
               int16_t vat, int64_t purchaseCents) {
    LogRecord r;
    r.recordType = "M";
    r.voucherNumber = "000001";
    r.eventTime = 45000.5;
    r.itemCode = code;
    r.keyRecordNumber = customer;
    r.amount2 = cents(priceCents);
    r.amount3 = Currency::fromUnits(quantity);
    r.amount5 = cents(purchaseCents);
    r.attribute = vat;
    return r;
}

// The record that closes a sale. The tests use payment kind 1 for cash, 2 and -2 for invoices, and
// kind 5 with account event 1 for a sale to the customer's account.
LogRecord closing(int32_t customer, int16_t paymentKind, int16_t accountEvent, int64_t paidCents) {
    LogRecord r;
    r.recordType = "A";
    r.voucherNumber = "000001";
    r.eventTime = 45000.5;
    r.keyRecordNumber = customer;
    r.attribute = paymentKind;
    r.accountEventKind = accountEvent;
    r.amount4 = cents(paidCents);
    return r;
}

// The keys and products of the summaries' days in `folder`, and a day of `journal` there, all
// selected.
void writeSummaryData(const std::string& folder) {
    testing_support::RegisterDataSet data;
    for (std::size_t i = 0; i < kSummaryKeys.size(); ++i) {
        data.key(kSummaryKeys[i].key);
        // The information record takes the same number as its key, i + 1, because the table counts
        // from 0 and the records from 1.
        data.info(static_cast<int32_t>(i + 1)).groupRecordNumber = kSummaryKeys[i].group;
    }
    // 11, 12 and 13 are the places of the three "S" keys in kSummaryKeys.
    data.product("A1", "").classKeyRecord = 11;
    data.product("B2", "").classKeyRecord = 12;
    data.product("C3", "").classKeyRecord = 13;
    data.write(folder);
}
void writeSummaryDay(TestTill& t, const std::vector<LogRecord>& journal) {
    std::string bytes;
    std::string numbers;
    for (std::size_t i = 0; i < journal.size(); ++i) {
        bytes += bytesOf(journal[i]);
        // The selection holds the numbers 1 to n in journal order, so no record of the day is left
        // out of the summary.
        numbers += bytesOf(reports::LogSelectionRecord{static_cast<int32_t>(i + 1)});
    }
    writeBytes(t->dataFolder + "DALMO.004", bytes);
    writeBytes(t->dataFolder + "DALMOTAP.TMP", numbers);
    core::manageDataFiles(*t, 0);
}
std::vector<std::string> listLines(TestTill& t) {
    const ui::ListBox& list = t.app.form<reports::ReportWindow>(*t).raplistc;
    std::vector<std::string> out;
    for (int i = 0; i < list.listCount(); ++i) out.push_back(list.list(i));
    return out;
}

class Summary : public testing::Test {
  protected:
    Summary() {
        writeSummaryData(t.folder->path());
        t->currentModule = 'A';
    }

    void writeDay(const std::vector<LogRecord>& journal) { writeSummaryDay(t, journal); }

    ui::ListBox& list() { return t.app.form<reports::ReportWindow>(*t).raplistc; }
    std::vector<std::string> lines() { return listLines(t); }
    std::string entryFile() { return readBytes(t.folder->file("AdeEko.txt")); }

    TestTill t;
};

TEST_F(Summary, LevelsBeyondTheListAndTheSummariesAddNothing) {
    writeDay({line("A1", 6, 12'200, 1, 22, 0)});
    // The journal has a sale on it, so an empty list can come from the level alone and not from an
    // empty day.
    for (const int16_t level : {0, -1, 11}) composeBookkeepingSummary(*t, level);
    EXPECT_THAT(lines(), IsEmpty());

    const struct {
        const char* value;
        int16_t level;
    } settings[] = {{"", 0}, {"3", 3}, {" 1", 1}, {"11", 0}, {"x", 0}, {"99999", 0}};
    // The last accepted level is 10, so "11" reads as 0, and so does "99999", which would not even
    // fit the 16-bit result. A leading blank, as in " 1", does no harm.
    for (const auto& s : settings) {
        t->registry.set("Tilit", "Erittely", s.value);
        EXPECT_EQ(bookkeepingDetailLevel(*t), s.level) << s.value;
    }
}

TEST_F(Summary, OneCashSaleAtLevelsOneAndThree) {
    // 122.00 at 22 % to a customer of the group "ASEMA X", paid in cash; bought in at 61.25.
    writeDay({line("A1", 6, 12'200, 1, 22, 6'125), closing(6, 1, 0, 12'200)});
    // The cash row comes from this total and the VAT row from the next one, not from the journal.
    // The VAT total is the sales with tax: 122.00 * 22 / 122 = 22.00. Debit 122.00 then equals
    // credit 22.00 + 100.00, so no balancing row is expected.
    t->reportEngine.dayTotals[K::cashPayments] = {Currency::fromUnits(1), cents(12'200)};
    t->reportEngine.vatTotals[22] = cents(12'200);
    const std::string cash = "Käteismyynti"_w;
    const auto fixedRows =
        std::vector<std::string>{kBlankRow, kHead, kDoubleRuleRow, row("Per  ", cash, "122.00"),
                                 row("An   ", "Alv22%", "22.00")};

    composeBookkeepingSummary(*t, 1);
    auto expected = fixedRows;
    expected.insert(expected.end(), {row("An   ", "ASEMA X", "100.00"), kSingleRuleRow});
    EXPECT_THAT(lines(), ElementsAreArray(expected));
    EXPECT_FALSE(platform::fileExists(t.folder->file("AdeEko.txt")));

    // Level 3 after a settlement line and an account posting, neither of them an entry.
    list().clear();
    list().addItem(" Käteismyynti"_w + "         1        122.00");
    // This row begins with "Per" like an entry. The file expected below does not hold it, so the
    // file must be gathered from the summary's own rows and not from whatever in the list looks
    // like one.
    list().addItem(" Per Kassa                      100.00");
    // The old content must be gone afterwards: the file is replaced, not added to.
    writeBytes(t.folder->file("AdeEko.txt"), "left from yesterday\r\n");
    composeBookkeepingSummary(*t, 3);
    expected = {" Käteismyynti"_w + "         1        122.00",
                " Per Kassa                      100.00"};
    expected.insert(expected.end(), fixedRows.begin(), fixedRows.end());
    // At level 3 the account is the part of the name before the first blank, so the group "ASEMA
    // X" becomes "ASEMA", while level 1 shows the whole name. The cost of 61.25 is entered on both
    // sides and leaves the balance as it was.
    expected.insert(expected.end(),
                    {ownRow("An   ", "ASEMA", "100.00"), ownRow("An   ", "3008-1234-567", "61.25"),
                     ownRow("Per  ", "SisHyvitys", "61.25"), kSingleRuleRow});
    EXPECT_THAT(lines(), ElementsAreArray(expected));
    // Debits are positive and credits negative, with a decimal comma and no needless zeros. An
    // account with hyphens is split over the first columns, and five tabs precede the amount
    // either way, so it stays in the sixth column.
    EXPECT_EQ(entryFile(), cash + "\t\t\t\t\t122" + kEntry + "Alv22%\t\t\t\t\t-22" + kEntry +
                               "ASEMA\t\t\t\t\t-100" + kEntry + "3008\t1234\t567\t\t\t-61,25" +
                               kEntry + "SisHyvitys\t\t\t\t\t61,25" + kEntry);

    EXPECT_EQ(t->reportEngine.historyLookupOff, 1);
    EXPECT_TRUE(platform::fileExists(t.folder->file("DALMOTAP.TMP")));
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMOtuo.tmp")));
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMOtuo.key")));
}

TEST_F(Summary, AccountSalesAndInvoicesByGroupWithTheBalancingRowAtLevelThree) {
    t->registry.set("Tilit", "Tuotemyynti", "3000 Myynti");
    writeDay({
        line("B2", 7, 1'000, 2, 0, 400),      // the group "*"; class *KAHVI
        closing(8, 5, 1, 5'000),              // /SIS: internal account sale
        closing(9, 5, 1, 2'000),              // /sis: external account sale ...
        closing(9, 2, 0, 3'000),              // ... yet an internal invoice
        closing(10, -2, 0, 4'000),            // SIS=0%: internal invoice
        closing(6, 2, 0, 500),                // external invoice
        line("A1", 0, 100'000'000, 1, 0, 0),  // no customer, a million
    });
    composeBookkeepingSummary(*t, 3);
    // The account shown for a sale without a customer. It is longer than the 20 characters row()
    // can take, and 31 - 25 leaves 6 columns for an amount of 10 characters, so the expected row
    // is put together by hand.
    const std::string dots(25, '.');
    EXPECT_THAT(
        lines(),
        ElementsAre(kBlankRow, kHead, kDoubleRuleRow, row("Per  ", "MyyTilUlk", "20.00"),
                    row("Per  ", "MyyTilSis", "50.00"), row("Per  ", "Laskutukseen(U)", "5.00"),
                    row("Per  ", "Laskutukseen(S)", "70.00"), ownRow("An   ", "3000", "20.00"),
                    // Never cut: a blank before the whole amount.
                    " An   " + dots + " 1000000.00", row("Per  ", "Penninpyöristys"_w, "999875.00"),
                    ownRow("An   ", "*KAHVI", "8.00"), ownRow("Per  ", "SisHyvitys", "8.00"),
                    kSingleRuleRow));
    // Composing the list entered the new class word with itself as its account, which gives the
    // user a line to change.
    EXPECT_EQ(t->registry.get("Muuntotaulu", "*KAHVI", "<none>"), "*KAHVI");
    EXPECT_EQ(entryFile(), "MyyTilUlk\t\t\t\t\t20" + kEntry + "MyyTilSis\t\t\t\t\t50" + kEntry +
                               "Laskutukseen(U)\t\t\t\t\t5" + kEntry +
                               "Laskutukseen(S)\t\t\t\t\t70" + kEntry + "3000\t\t\t\t\t-20" +
                               kEntry + dots + "\t\t\t\t\t-1000000" + kEntry + "Penninpyöristys"_w +
                               "\t\t\t\t\t999875" + kEntry + "*KAHVI\t\t\t\t\t-8" + kEntry +
                               "SisHyvitys\t\t\t\t\t8" + kEntry);

    // Renamed now, the class's word takes its account from "Muuntotaulu".
    t->registry.set("Muuntotaulu", "*KAHVI", "4010-12");
    list().clear();
    composeBookkeepingSummary(*t, 3);
    // Row 10 is the credit of the class: three heading rows, four debits, two credits and the
    // balancing row come before it.
    EXPECT_EQ(lines()[10], ownRow("An   ", "4010-12", "8.00"));
}

// The new words of a list entered into "Muuntotaulu" while the settings file's disk fails for good
// from any call on, until the first box, when room is made: the box names the settings file, the
// cause and what the list did; the list is the same whatever the disk did, and the next list
// enters the words not stored, leaving the settings file as an uncut list leaves it. The data
// folder lies apart, as the till's own data set does.
class SummaryWordsFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(SummaryWordsFailingDisk, AreToldTrulyAndEnteredByTheNextList) {
    const int error = GetParam().error;
    testing_support::runFailingDiskTable([&](std::optional<int> call) {
        TestTill t;
        const testing_support::TempFolder data;
        writeSummaryData(data.path());
        t->dataFolder = t->workFolder = data.path();
        t->currentModule = 'A';
        // Two classes not yet in "Muuntotaulu", so that the disk can fail with neither, one or
        // both of the words stored.
        writeSummaryDay(t, {line("B2", 0, 1'000, 1, 0, 400), line("C3", 0, 500, 1, 0, 200)});
        const std::string settings = t.folder->file("registry-01.ini");
        testing_support::writeBytes(settings, "[Tilit]\nErittely=3\n\n");
        testing_support::FailingDiskRow row;
        // Armed after the data and the settings file are written, so that the failure falls on the
        // summary's own disk calls and not on the preparations.
        row.armAt(t, call, error, t.folder->path());
        std::optional<std::string> entries;
        composeBookkeepingSummary(*t, 3, &entries);
        row.end();
        // One missing word is enough to count as not entered, since the box must then be shown.
        const bool entered = t->registry.contains("Muuntotaulu", "*KAHVI") &&
                             t->registry.contains("Muuntotaulu", "*TEE");
        row.expectToldTruly(entered, "ei tallennettu kassan asetuksiin"_w, settings);
        // Two words that cannot be stored still give one box, not one each.
        EXPECT_LE(row.told.size(), 1u);
        row.shown = listLines(t);
        // The entry file's content goes along as a last row, so that it is compared between the
        // runs too.
        row.shown.push_back(entries.value_or("<none>"));
        if (!entered) {
            EXPECT_NE(row.told.back().prompt.find("seuraavan kerran"), std::string::npos);
            t.app.form<reports::ReportWindow>(*t).raplistc.clear();
            composeBookkeepingSummary(*t, 3, &entries);
            // The last element of the shown rows is the entry file's content and no list row, so
            // it is left out here.
            EXPECT_EQ(listLines(t),
                      std::vector<std::string>(row.shown.begin(), row.shown.end() - 1));
        }
        row.keep(t);
        row.files["asetukset"] = readBytes(settings);
        return row;
    });
}

INSTANTIATE_TEST_SUITE_P(Errors, SummaryWordsFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dayclose
