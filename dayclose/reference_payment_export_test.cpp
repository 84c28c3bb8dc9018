/*
 * Runs the export against a till in a temporary data set and compares the written file byte by
 * byte. The fixture adds text records to the journal and their numbers to the selection file, a
 * helper composes and appends in one go, and another cuts the file into records for the checks.
 * Beside the file itself, the tests watch what a day close leaves behind: the selection file, the
 * message boxes shown and the write-mode depth. The last test calls the record functions directly
 * at the limits of their columns.
 */
#include "dayclose/reference_payment_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/journal.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "dayclose/reference_payment_record.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/log_selection_record.h"
#include "tests/support/added_violations.h"
#include "tests/support/file_calls.h"
#include "tests/support/money.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace dayclose {
namespace {

using platform::Currency;
using testing::HasSubstr;
using testing_support::bytesOf;
using testing_support::money;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;
using namespace platform::literals;

// The day close composes the batch in its bracket and appends it later; here both at once,
// straight into the file.
void exportReferencePayments(core::Till& till) {
    // Composing takes place inside this bracket, which is committed before the append starts.
    core::WriteModeScope bracket(till);
    const ExportBatch batch = composeReferencePayments(till);
    bracket.commit();
    DirectAppender direct;
    appendReferencePayments(till, batch, direct);
}

// Sale and export fall on the same day at different times, so the 1742 expected in the header can
// come only from the export's clock and not from the sale at 10:15.
const double kSaleDay = platform::dayNumber(2024, 3, 5) + platform::timeFraction(10, 15, 0);
const double kExportTime = platform::dayNumber(2024, 3, 5) + platform::timeFraction(17, 42, 9);

// Each step covers one record and its line end. Because the CR LF is looked for at a computed
// place, a record one column too long or too short is reported here, before its fields are
// compared.
std::vector<std::string> recordsIn(const std::string& bytes) {
    std::vector<std::string> records;
    for (std::size_t at = 0; at < bytes.size(); at += kReferenceRecordColumns + 2) {
        EXPECT_EQ(bytes.substr(at + kReferenceRecordColumns, 2), "\r\n");
        records.push_back(bytes.substr(at, kReferenceRecordColumns));
    }
    return records;
}

// A till of store 01 whose day holds text records "T" and whose selection pass has left their
// numbers in DALMOVTE.TMP; the export file is VIITE.DAT of the data folder.
struct ExportTill {
    // The old currency rate of 0.2 lies below 1, which makes the currency code '1' unless a test
    // changes the rate. Product 1001 belongs to group R123 and product 2002 has no group, so the
    // group form can be tried with both.
    ExportTill() {
        t.clock->set(kExportTime);
        t->registry.set("Tilit", "ViiteErittely", "VIITE.DAT");
        t->controlRecord.oldCurrencyRate = 0.2;
        const int32_t group = data.addKey("R123", "");
        products::ProductRecord product = testing_support::sampleProduct("1001", "KAHVI");
        product.groupKeyRecord = group;
        data.addProduct(product);
        data.addProduct(testing_support::sampleProduct("2002", "ILMAN RYHMÄÄ"_w));
    }

    // Appends the text record and selects it; returns its journal number.
    int32_t addText(const std::string& code, const std::string& reference, const char* amount,
                    const std::string& store = "02", const std::string& till = "01") {
        // The default store 02 differs from the till's own store 01. An account or an archive id
        // built from the running till, and not from the text record, would therefore show up in
        // the comparisons.
        core::LogTextRecord text;
        text.setType(core::LogRecordType::SaleLineText);
        text.voucherNumber = "000123";
        text.lineNumber = "002";
        text.eventTime = kSaleDay;
        text.storeId = store;
        text.tillId = till;
        text.itemCode = code;
        text.amount1 = money(amount);
        text.lineText = reference;
        core::WriteModeScope bracket(*t);
        const int32_t number = core::appendLogTextRecord(*t, text);
        bracket.commit();
        // The numbers gather in memory and the whole file is written anew for each text. An export
        // that deletes the file does not empty this string, so a text added afterwards brings the
        // earlier numbers back with it.
        selection += bytesOf(reports::LogSelectionRecord{number});
        writeBytes(selectionPath(), selection);
        return number;
    }
    std::string selectionPath() { return t->workFolder + "DALMOVTE.TMP"; }
    std::string exported() const { return readBytes(t.folder->file("VIITE.DAT")); }
    bool exportExists() const { return platform::fileExists(t.folder->file("VIITE.DAT")); }
    std::vector<std::string> prompts() const {
        std::vector<std::string> texts;
        for (const auto& box : t.boxes.shown()) texts.push_back(box.prompt);
        return texts;
    }

    // Declared before the data set, which is constructed from it; members are initialised in the
    // order of declaration.
    TestTill t;
    testing_support::ProductDataSet data{t};
    std::string selection;
};

// Store 02, till 01, voucher 000123 line 002 sold on 5.3.2024.
const std::string kDates = "240305240305";
const std::string kArchive = "0201MT000123R002";

// Each case exports one text from a fresh till and compares the complete payment record, so a
// field that slips by a column fails even when its own value is right.
TEST(ReferencePaymentExport, PaymentRecordsByTheirBytes) {
    struct Case {
        const char* label;
        const char* code;
        const char* reference;
        const char* amount;
        const char* detailLevel;  // "Erittely"
        std::string account;
        std::string reference20;
        // Ten digits of cents and one for the sign: -20.00 is 0000002000 followed by 1, and 49.90
        // is 0000004990 followed by 0.
        std::string centsAndFlag;
    };
    const std::string tillAccount =
        "0000000000"
        "0201";
    // The long reference has 29 characters, of which the last 20 remain, so its field begins with
    // a space. 10.005 lies midway between 1000 and 1001 cents and goes to the even 1000; 10.015
    // lies between 1001 and 1002 and goes to 1002.
    const std::vector<Case> cases = {
        {"payment", "1001", "12345", "49.90", "", tillAccount, "00000000000000012345",
         "00000049900"},
        {"return", "1001", "12345", "-20.00", "", tillAccount, "00000000000000012345",
         "00000020001"},
        {"reference trimmed", "1001", "  777  ", "1.00", "", tillAccount, "00000000000000000777",
         "00000001000"},
        {"longer reference keeps its end", "1001", "RF71 1234 5678 9012 3456 7890", "5.00", "",
         tillAccount, " 5678 9012 3456 7890", "00000005000"},
        {"group form", "1001", "12345", "49.90", "6",
         "000123"
         "00000011",
         "00000000000000012345", "00000049900"},
        {"group form compared exactly", "1001", "12345", "49.90", "06", tillAccount,
         "00000000000000012345", "00000049900"},
        {"own bank account", " l/pankki", "12345", "49.90", "", "12345600000785",
         "00000000000000012345", "00000049900"},
        {"half cent to even, down", "1001", "1", "10.005", "", tillAccount, "00000000000000000001",
         "00000010000"},
        {"half cent to even, up", "1001", "1", "10.015", "", tillAccount, "00000000000000000001",
         "00000010020"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ExportTill e;
        e.t->registry.set("Tilit", "Erittely", c.detailLevel);
        // Set in every case, so the cases with product 1001 also prove that a valid bank account
        // is left alone unless the line has the code L/PANKKI.
        e.t->registry.set("Tilit", "ViitePankkitili", "12345600000785");
        e.addText(c.code, c.reference, c.amount);
        exportReferencePayments(*e.t);
        const std::vector<std::string> records = recordsIn(e.exported());
        // Header, payment and trailer. The check has to stop the test when it fails, because the
        // next one reads the second record.
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[1], "3" + c.account + kDates + kArchive + c.reference20 + "RADAVUREDIZE" +
                                  "1A" + c.centsAndFlag + "K0");
        EXPECT_TRUE(e.prompts().empty());
    }
}

// A batch of two payments and a return: the header with the export's date and time, the service
// id and the currency code; the trailer counting the payments apart from the corrections, with
// the sums of the amounts as written.
TEST(ReferencePaymentExport, HeaderAndTrailerCountAndSumTheBatch) {
    // The amounts give 4990, 0, 2000 and 0 cents. 0.005 rounds to the even 0 and still counts as a
    // payment, as does 0.00, so the trailer shows three payments of 4990 cents and one correction
    // of 2000.
    ExportTill e;
    e.addText("1001", "12345", "49.90");
    e.addText("1001", "55", "0.005");
    e.addText("1001", "66", "-20.00");
    e.addText("1001", "77", "0.00");
    exportReferencePayments(*e.t);
    const std::vector<std::string> records = recordsIn(e.exported());
    ASSERT_EQ(records.size(), 6u);
    // Columns 14 to 22 hold store 01 and till 01 of the running till, filled up with five spaces.
    // The sale lines are of store 02, which must not appear here.
    EXPECT_EQ(records[0],
              "0"
              "240305"
              "1742"
              "NW"
              "0101     "
              "1" +
                  std::string(67, '0'));
    EXPECT_EQ(records[5],
              "9"
              "000003"
              "00000004990"
              "000001"
              "00000002000" +
                  std::string(55, '0'));
    EXPECT_EQ(e.t->transactionTime, kExportTime);
    // After a successful append the selection is gone and the write-mode brackets are closed
    // again.
    EXPECT_FALSE(platform::fileExists(e.selectionPath()));
    EXPECT_EQ(e.t->writeModeDepth, 0);
}

TEST(ReferencePaymentExport, WithoutTheOldCurrencyRateBelowOneTheCurrencyCodeIsBlank) {
    ExportTill e;
    // Exactly 1 is the edge of the rule: the code is '1' only below it. The positions checked
    // count from 0, so 22 is column 23 of the header and 75 is column 76 of the payment.
    e.t->controlRecord.oldCurrencyRate = 1;
    e.addText("1001", "12345", "1.00");
    exportReferencePayments(*e.t);
    const std::vector<std::string> records = recordsIn(e.exported());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0][22], ' ');
    EXPECT_EQ(records[1][75], ' ');
}

TEST(ReferencePaymentExport, NothingHappensWithoutSelectionOrFileName) {
    {
        // The file name is set here but no text was added, so the selection file does not exist.
        ExportTill e;
        exportReferencePayments(*e.t);
        EXPECT_FALSE(e.exportExists());
    }
    // A name of spaces counts as empty. The text is selected all the same, and its selection must
    // survive because nothing was exported.
    for (const char* name : {"", "   "}) {
        ExportTill e;
        e.t->registry.set("Tilit", "ViiteErittely", name);
        e.addText("1001", "12345", "1.00");
        exportReferencePayments(*e.t);
        EXPECT_TRUE(platform::listFolder(e.t.folder->path(), "VIITE*").empty());
        EXPECT_TRUE(platform::fileExists(e.selectionPath()));
    }
}

// A day without texts appends a header and a trailer of zeros; each day close appends its batch
// after the earlier ones, into a sub-folder when the name has one.
TEST(ReferencePaymentExport, EveryDayCloseAppendsItsBatch) {
    ExportTill e;
    // The export does not count on making folders itself: a path into a missing folder is expected
    // to fail in a later test.
    std::filesystem::create_directories(e.t.folder->path() + "vienti");
    e.t->registry.set("Tilit", "ViiteErittely", "vienti/VIITE.DAT");
    // An empty selection file is not the same as a missing one. It exists, so the export runs and
    // writes a batch without payments.
    writeBytes(e.selectionPath(), "");
    exportReferencePayments(*e.t);
    e.addText("1001", "12345", "49.90");
    exportReferencePayments(*e.t);
    const std::vector<std::string> records =
        recordsIn(readBytes(e.t.folder->path() + "vienti/VIITE.DAT"));
    // Two records of the empty day and three of the day with one payment. The second batch has its
    // own header, and its trailer starts counting from zero again.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[1], "9" + std::string(89, '0'));
    EXPECT_EQ(records[2][0], '0');
    EXPECT_EQ(records[3][0], '3');
    EXPECT_EQ(records[4].substr(0, 18),
              "9"
              "000001"
              "00000004990");
}

// Two tills of one data folder closing their days: each batch lies whole in the file.
TEST(ReferencePaymentExport, TwoTillsAppendWholeBatches) {
    ExportTill e;
    TestTill second(e.t, "02");
    second->storeRecord.storeId = "01";
    second->storeRecord.tillId = "02";
    second->registry.set("Tilit", "ViiteErittely", "VIITE.DAT");
    std::filesystem::create_directories(e.t.folder->path() + "till2");
    // The tills share the data folder but need separate work folders, as the selection file has
    // the same name for both and one would overwrite the other.
    second->workFolder = e.t.folder->path() + "till2/";
    core::manageDataFiles(*second, 0);
    // The first till writes both texts to the shared journal, the second of them marked with store
    // 01 and till 02. This leaves both numbers in one selection, which the next lines divide.
    e.addText("1001", "111", "1.00");
    e.addText("1001", "222", "2.00", "01", "02");
    // A journal number takes four bytes in the selection. The second till gets the bytes after the
    // first four, and the first till's file is then cut to those four and written again.
    writeBytes(second->workFolder + "DALMOVTE.TMP", e.selection.substr(4));
    e.selection.resize(4);
    writeBytes(e.selectionPath(), e.selection);
    // Taken after the texts and selections are in place, so that only changes made by the two
    // exports count.
    const testing_support::DataSetBefore before(e.t->dataFolder);

    exportReferencePayments(*e.t);
    exportReferencePayments(*second);
    // The export writes its own file alone.
    EXPECT_EQ(before.wrongAfter({}), "");
    const std::vector<std::string> records = recordsIn(e.exported());
    ASSERT_EQ(records.size(), 6u);
    // Positions 13 to 16 of a header are the store and till, and positions 43 to 62 of a payment
    // are the reference. Together they show that each batch has its own header, payment and
    // trailer with nothing of the other between them.
    EXPECT_EQ(records[0].substr(13, 4), "0101");
    EXPECT_EQ(records[1].substr(43, 20), "00000000000000000111");
    EXPECT_EQ(records[2][0], '9');
    EXPECT_EQ(records[3].substr(13, 4), "0102");
    EXPECT_EQ(records[4].substr(43, 20), "00000000000000000222");
    EXPECT_EQ(records[5][0], '9');
}

// A value that does not fit its columns is never cut: nothing is appended, the message names the
// text record and the selection stays for another try.
TEST(ReferencePaymentExport, AValueTooWideForItsColumnsStopsTheBatch) {
    struct Case {
        const char* label;
        const char* detailLevel;
        const char* groupKey;
        std::vector<const char*> amounts;
        std::string why;
    };
    // 100000000.00 is 10000000000 cents, eleven digits where ten fit. For the sum each amount fits
    // by itself with 9999999999 cents; ten of them still fit the trailer and the eleventh does
    // not.
    const std::vector<Case> cases = {
        {"cents over ten digits", "", "", {"100000000.00"}, "summa"},
        {"sum over eleven digits", "", "", std::vector<const char*>(11, "99999999.99"),
         "loppurivin"},
        {"group code over six digits", "6", "R1234567", {"1.00"}, "tuoteryhmän"_w},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ExportTill e;
        e.t->registry.set("Tilit", "Erittely", c.detailLevel);
        std::string code = "1001";
        // Only the group case needs a product of its own. Its key R1234567 leaves seven digits
        // once the first character is dropped.
        if (*c.groupKey != '\0') {
            products::ProductRecord product = testing_support::sampleProduct("3003", "ISO");
            product.groupKeyRecord = e.data.addKey(c.groupKey, "");
            e.data.addProduct(product);
            code = "3003";
        }
        // Bytes from an earlier batch, so the test can tell an untouched file from one that was
        // emptied or rewritten.
        writeBytes(e.t.folder->file("VIITE.DAT"), "earlier\r\n");
        // Ends as the number of the last text. In the sum case that is the eleventh, the one that
        // no longer fits, and it is the one the message must name.
        int32_t last = 0;
        for (const char* amount : c.amounts) last = e.addText(code, "12345", amount);
        const std::string selection = readBytes(e.selectionPath());
        exportReferencePayments(*e.t);
        EXPECT_EQ(e.exported(), "earlier\r\n");
        EXPECT_EQ(readBytes(e.selectionPath()), selection);
        ASSERT_EQ(e.prompts().size(), 1u);
        // The space after the number keeps 1 from matching the beginning of 11.
        EXPECT_THAT(e.prompts()[0], HasSubstr("tapahtuma " + std::to_string(last) + " "));
        EXPECT_THAT(e.prompts()[0], HasSubstr(c.why));
        EXPECT_EQ(e.t->writeModeDepth, 0);
    }
}

TEST(ReferencePaymentExport, AFileThatCannotBeWrittenIsCutBackAndTheSelectionStays) {
    ExportTill e;
    writeBytes(e.t.folder->file("VIITE.DAT"), "earlier\r\n");
    e.addText("1001", "12345", "49.90");
    {
        // The write failure is limited to this block, so the second export below fails because of
        // its folder alone.
        testing_support::DiskFullFrom full(1);
        exportReferencePayments(*e.t);
    }
    // The file ends where it did before the batch, with no part of a record left after the earlier
    // bytes.
    EXPECT_EQ(e.exported(), "earlier\r\n");
    EXPECT_TRUE(platform::fileExists(e.selectionPath()));
    ASSERT_EQ(e.prompts().size(), 1u);
    EXPECT_THAT(e.prompts()[0], HasSubstr("Päivän viitesuorituksia ei viety tiedostoon "_w +
                                          e.t.folder->file("VIITE.DAT")));

    // A folder that does not exist cannot be written either.
    e.t->registry.set("Tilit", "ViiteErittely", "puuttuu/VIITE.DAT");
    exportReferencePayments(*e.t);
    EXPECT_TRUE(platform::fileExists(e.selectionPath()));
    // The boxes shown add up over both exports, so the second failure brings the count from one to
    // two.
    EXPECT_EQ(e.prompts().size(), 2u);
}

// The store and till account stands in where the chosen account cannot be made; one message per
// batch names what was missing.
TEST(ReferencePaymentExport, AMissingProductGroupOrBankAccountGivesTheTillAccount) {
    // 9999 is not in the product file, 2002 is there without a group, and 1001 has both. The first
    // three payments fall back to store 02 and till 01, while the last gets group 123 and till 1 +
    // 10.
    ExportTill e;
    e.t->registry.set("Tilit", "Erittely", "6");
    e.addText("9999", "1", "1.00");
    e.addText("2002", "2", "1.00");
    e.addText("9999", "3", "1.00");
    e.addText("1001", "4", "1.00");
    exportReferencePayments(*e.t);
    std::vector<std::string> records = recordsIn(e.exported());
    ASSERT_EQ(records.size(), 6u);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(records[n].substr(1, 14), "00000000000201");
    EXPECT_EQ(records[4].substr(1, 14), "00012300000011");
    ASSERT_EQ(e.prompts().size(), 1u);
    // The code 9999 was sold twice and is listed once, after 2002, in one message for the batch.
    EXPECT_THAT(e.prompts()[0], HasSubstr("\r\n 2002\r\n 9999"));

    // An absent setting, one that is too short, and one with the right 14 characters of which the
    // last is a letter. The third case shows that checking the length alone is not enough.
    for (const char* setting : {"", "1234", "1234560000078X"}) {
        SCOPED_TRACE(setting);
        ExportTill bank;
        bank.t->registry.set("Tilit", "ViitePankkitili", setting);
        bank.addText("L/PANKKI", "1", "1.00");
        exportReferencePayments(*bank.t);
        records = recordsIn(bank.exported());
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[1].substr(1, 14), "00000000000201");
        ASSERT_EQ(bank.prompts().size(), 1u);
        EXPECT_THAT(bank.prompts()[0], HasSubstr("ViitePankkitili"));
    }
}

// Each limit is tried on both sides: six digits hold 999999 but not 1000000. The trailer keeps to
// the same rule, and a single count that is too large refuses the whole record; the largest count
// and sum fill their columns without padding.
TEST(ReferencePaymentRecord, FixedDigitsNeverCut) {
    EXPECT_EQ(fixedDigits(42, 6), "000042");
    EXPECT_EQ(fixedDigits(999999, 6), "999999");
    EXPECT_EQ(fixedDigits(1000000, 6), std::nullopt);
    EXPECT_EQ(fixedDigits(-1, 6), std::nullopt);
    ReferenceTotals totals;
    totals.payments = 1'000'000;
    EXPECT_EQ(referenceTrailerRecord(totals), std::nullopt);
    totals.payments = 999'999;
    totals.correctionCents = 99'999'999'999;
    EXPECT_EQ(referenceTrailerRecord(totals),
              "9"
              "999999"
              "00000000000"
              "000000"
              "99999999999" +
                  std::string(55, '0'));
}

}  // namespace
}  // namespace dayclose
