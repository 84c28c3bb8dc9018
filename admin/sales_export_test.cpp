/*
 * Runs the sales export against a till in a test folder and compares the bytes of the export file
 * with lines spelt out by hand. The fixture names the export file and registers the keys and
 * products; select() then writes sale records to the journal and their numbers to the selection
 * file, and writeDataOutExport() composes and appends in one go. A test that changes "DataOut"
 * must do so before the export, which reads it while composing. Messages to the user are checked
 * through the till's recorded boxes.
 */
#include "admin/sales_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/log_selection_record.h"
#include "tests/support/money.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace admin {
namespace {

using core::LogRecord;
using platform::Currency;
using testing::HasSubstr;
using testing_support::bytesOf;
using testing_support::money;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;
using namespace platform::literals;

// The day close composes the lines and appends them later; here both at once, straight into
// the file.
void writeDataOutExport(core::Till& till) {
    dayclose::DirectAppender direct;
    appendDataOutExport(till, composeDataOutExport(till), direct);
}

// Noon on 3 May 2010, which the export writes as "100503"; the time of day does not reach the
// line.
const double kMay3 = platform::dayNumber(2010, 5, 3) + platform::timeFraction(12, 0, 0);
// As wide as the customer column, so a line without customer keeps its later columns in place.
const std::string kNoCustomer(25, ' ');

// The price goes to amount2 with VAT included, the quantity to amount3 and the VAT percentage to
// attribute, the fields the export reads. `customer` is a record number in the key register, 0 for
// none. Voucher and line number are the same for all records, so a message about a left-out line
// reads "kuitti 000007 rivi 001".
LogRecord saleLine(char type, const std::string& code, const char* price, const char* quantity,
                   int16_t vat, int32_t customer) {
    LogRecord r;
    r.recordType = std::string(1, type);
    r.voucherNumber = "000007";
    r.lineNumber = "001";
    r.eventTime = kMay3;
    r.storeId = "01";
    r.tillId = "01";
    r.itemCode = code;
    r.keyRecordNumber = customer;
    r.amount2 = money(price);
    r.amount3 = money(quantity);
    r.attribute = vat;
    return r;
}

// A till whose day close has selected journal records into DALMOTAP.TMP; the export file is
// MYYNNIT.TXT of the test folder, named by its whole path.
class SalesExport : public testing::Test {
  protected:
    SalesExport() {
        t->registry.set("Asiakas", "DataOut", exportPath());
        // The export drops the first character of a key: "A*" leaves "*", which counts as no
        // customer, and "AASIAKAS YKSI" leaves "ASIAKAS YKSI".
        noCustomer = data.addKey("A*");
        customer = data.addKey("AASIAKAS YKSI");
        products::ProductRecord tagged = testing_support::sampleProduct("2002", "TAKUU");
        // The identifier stands on a middle line with blanks around it, so finding "123456" needs
        // both the cut at the line's end and the trim.
        tagged.notes = "TAKUU 24 KK\r\nID= 123456 \r\nmuuta";
        data.addProduct(tagged);
        products::ProductRecord last = testing_support::sampleProduct("3003", "VIIMEINEN");
        // No CR LF follows here, so the identifier runs to the end of the notes.
        last.notes = "ID=ABC";
        data.addProduct(last);
        data.addProduct(testing_support::sampleProduct("1001", "KAHVI"));
    }

    // Appends the records to the journal as they are (dated before the data set's own events, as
    // an old day may be) and selects them.
    void select(const std::vector<LogRecord>& records) {
        // The journal is read whole and written back longer, which leaves the records already in
        // it at their old numbers.
        std::string journal = readBytes(t.folder->file("DALMO.004"));
        for (const LogRecord& r : records) {
            journal += bytesOf(r);
            // Taken after the record is appended, so numbers count from 1: with three records in
            // the journal before, the first new one gets 4.
            const auto number = static_cast<int32_t>(journal.size() / LogRecord::kSize);
            selection += bytesOf(reports::LogSelectionRecord{number});
        }
        writeBytes(t.folder->file("DALMO.004"), journal);
        core::manageDataFiles(*t, 0);
        // `selection` is never cleared, so a second call in the same test would select the earlier
        // records again as well.
        writeBytes(selectionPath(), selection);
    }
    std::string exportPath() const { return t.folder->file("MYYNNIT.TXT"); }
    std::string selectionPath() { return t->workFolder + "DALMOTAP.TMP"; }
    std::string exported() const { return readBytes(exportPath()); }

    // Must stay declared before `data`, which is built from it.
    TestTill t;
    testing_support::ProductDataSet data{t};
    int32_t noCustomer = 0;
    int32_t customer = 0;
    // The bytes written to the selection file, kept so that a test can check that the export left
    // them alone.
    std::string selection;
};

TEST_F(SalesExport, EverySaleLineBecomesOneLine) {
    struct Case {
        const char* label;
        LogRecord record;
        std::string line;  // "" when the record exports nothing
    };
    // Four characters and nine blanks fill the 13 columns of the code.
    const std::string code = "1001" + std::string(9, ' ');
    // The net price is the price divided by 1 + VAT/100: 12.20 at 22 % gives 10.00 and 1.24 at 24
    // % gives 1.00. For 0.10 at 24 % the quotient 0.08064... becomes 0.0806 and is shown as 0.08.
    // Customer 0 and the unknown number 999 both give a blank customer column.
    const std::vector<Case> cases = {
        {"2 x 12.20 at 22 % without customer", saleLine('M', "1001", "12.20", "2", 22, noCustomer),
         "100503" + kNoCustomer + code + "       10.00" + "           2"},
        {"VAT 0 keeps the price", saleLine('M', "1001", "12.20", "1", 0, noCustomer),
         "100503" + kNoCustomer + code + "       12.20" + "           1"},
        {"a customer's key name", saleLine('M', "1001", "1.24", "1.5", 24, customer),
         "100503" + std::string("ASIAKAS YKSI") + std::string(13, ' ') + code + "        1.00" +
             "         1.5"},
        {"the identifier of the notes' second line",
         saleLine('m', "2002", "5.00", "-1", 0, noCustomer),
         "100503" + kNoCustomer + "123456" + std::string(7, ' ') + "        5.00" + "          -1"},
        {"an identifier at the notes' end", saleLine('M', "3003", "5.00", "1", 0, 0),
         "100503" + kNoCustomer + "ABC" + std::string(10, ' ') + "        5.00" + "           1"},
        {"a product the register lacks keeps its code", saleLine('M', "9999", "5.00", "1", 0, 999),
         "100503" + kNoCustomer + "9999" + std::string(9, ' ') + "        5.00" + "           1"},
        {"a net price rounded to four decimals, shown in two",
         saleLine('M', "1001", "0.10", "3", 24, noCustomer),
         "100503" + kNoCustomer + code + "        0.08" + "           3"},
        {"a text record", saleLine('T', "1001", "1.00", "1", 0, 0), ""},
        {"a closing record", saleLine('A', "", "1.00", "1", 0, 0), ""},
    };
    std::vector<LogRecord> records;
    std::string expected;
    for (const Case& c : cases) {
        records.push_back(c.record);
        // Records that export nothing add no line at all, not even an empty one.
        if (!c.line.empty()) expected += c.line + "\r\n";
    }
    select(records);
    writeDataOutExport(*t);
    const std::string bytes = exported();
    EXPECT_EQ(bytes, expected);
    // A line is 6 + 25 + 13 + 12 + 12 = 68 columns and CR LF, so each 70-byte step must end on a
    // line break; one column of the wrong width would shift all that follow.
    for (std::size_t at = 0; at < bytes.size(); at += 70) {
        EXPECT_EQ(bytes.substr(at + 68, 2), "\r\n");
    }
    // The selection stays for whatever reads it next.
    EXPECT_EQ(readBytes(selectionPath()), selection);
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(SalesExport, EmptyDataOutExportsNothing) {
    // Replaces the path set by the fixture. A valid sale line is still selected, so only the empty
    // setting can keep the file from appearing.
    t->registry.set("Asiakas", "DataOut", "");
    select({saleLine('M', "1001", "12.20", "2", 22, noCustomer)});
    writeDataOutExport(*t);
    EXPECT_FALSE(platform::fileExists(exportPath()));
}

// Without a selection nothing is appended and the selection is left behind empty; every day
// close appends its block after the earlier ones.
TEST_F(SalesExport, EachDayCloseAppendsItsBlock) {
    // Runs before any select(), so the fixture has written no selection file yet.
    writeDataOutExport(*t);
    EXPECT_EQ(readBytes(selectionPath()), "");
    EXPECT_EQ(exported(), "");
    select({saleLine('M', "1001", "12.20", "2", 22, noCustomer)});
    writeDataOutExport(*t);
    const std::string first = exported();
    ASSERT_EQ(first.size(), 70u);
    // The export does not use up the selection, so a second run over the same one appends the same
    // 70 bytes again.
    writeDataOutExport(*t);
    EXPECT_EQ(exported(), first + first);
}

TEST_F(SalesExport, AFileThatCannotBeWrittenIsNamedAndTheRunEnds) {
    // The test does not create the folder "puuttuu", so the export file cannot be opened there.
    const std::string path = t.folder->path() + "puuttuu/MYYNNIT.TXT";
    t->registry.set("Asiakas", "DataOut", path);
    select({saleLine('M', "1001", "12.20", "2", 22, noCustomer)});
    writeDataOutExport(*t);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    // This wording belongs to lines that were not kept for a later day close; kept lines get a
    // different text.
    EXPECT_THAT(t.boxes.shown()[0].prompt,
                HasSubstr("Päivän myyntirivejä ei viety tiedostoon "_w + path));
}

// A figure wider than its twelve columns is never cut: its line is left out and named.
TEST_F(SalesExport, AFigureTooWideIsLeftOutAndNamed) {
    // With VAT 0 the price is exported as given. 1000000000.00 and the quantity 1234567890123 take
    // 13 characters each and are left out, while 999999999.99 takes exactly 12 and stays.
    select({saleLine('M', "1001", "1000000000.00", "1", 0, noCustomer),
            saleLine('M', "1001", "1.00", "1234567890123", 0, noCustomer),
            saleLine('M', "1001", "999999999.99", "1", 0, noCustomer)});
    writeDataOutExport(*t);
    EXPECT_EQ(exported(), "100503" + kNoCustomer + "1001" + std::string(9, ' ') + "999999999.99" +
                              "           1\r\n");
    // The two left-out lines share one message, as the export gathers them all before it adds its
    // prompt.
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_THAT(t.boxes.shown()[0].prompt, HasSubstr("kuitti 000007 rivi 001 (1001)"));
}

}  // namespace
}  // namespace admin
