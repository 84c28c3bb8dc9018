/*
 * Drives the import of incoming reference payments from end to end and compares what it leaves in
 * the data folder, on the printed report and in message boxes. The helpers build bank records with
 * the day close's own record functions and patch the columns in which a bank's file differs.
 * ReferencePaymentTill holds a till and its data folder, into which a test puts customers, invoice
 * documents and bank files before it calls import(). That runs the import inside a write bracket,
 * collects the report through the print hook, commits and then shows the notices. The assertions
 * read the files back.
 */
#include "invoicing/reference_payments.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/menu_window.h"
#include "core/record_files.h"
#include "core/reference_number.h"
#include "core/startup_check.h"
#include "core/write_mode_scope.h"
#include "dayclose/reference_payment_record.h"
#include "invoicing/invoice_document_record.h"
#include "invoicing/invoice_reference.h"
#include "invoicing/reference_payment_lines.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/added_violations.h"
#include "tests/support/kill_table.h"
#include "tests/support/money.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace invoicing {
namespace {

using platform::Currency;
using testing_support::money;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::writeBytes;
using namespace platform::literals;

// Pads with zeros to five digits, the width of the invoice number in a reference and in a
// document's file name: 42 becomes "00042". A longer number would come out wider and shift what
// follows it, and the buffer holds seven characters at most.
std::string fiveDigits(int number) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%05d", number);
    return digits;
}

// The records of a bank file as the banks deliver them (the day close's export builds the same
// layout): 90 columns, the unread ones filled.
std::string batchHeader(const std::string& created = "2403051742", const std::string& bank = "10") {
    // The serial 45000.5 is a filler here, since the replacement below writes `created` over the
    // time made from it.
    std::string record = dayclose::referenceHeaderRecord(45000.5, "01", "01", ' ');
    // `created` is YYMMDDHHMM in columns 2-11 and `bank` the code in columns 12-13. They must be
    // exactly ten and two characters long, because replace() with another length would move the
    // columns behind them. "2403051742" stands for 5 March 2024, 17:42.
    record.replace(1, 10, created);
    record.replace(11, 2, bank);
    return record;
}

// A payment of `cents` for invoice `invoice` of the customer with key record `customer`, the
// reference made as the invoice build makes it.
std::string bankPayment(int32_t customer, int invoice, int64_t cents, const std::string& payer,
                        char feedback = '0') {
    // Customer number and five-digit invoice number run together, and a check digit closes them:
    // customer 123 and invoice 42 give "12300042" and the check digit 4, so "123000424". As the
    // customer number has no fixed width, the invoice number can only be found by counting from
    // the right.
    const std::string base = std::to_string(customer) + fiveDigits(invoice);
    dayclose::ReferencePayment payment;
    payment.account = "12345678901234";
    payment.eventTime = 45000.5;
    payment.storeId = "01";
    payment.tillId = "01";
    payment.voucherNumber = "000001";
    payment.lineNumber = "001";
    payment.referenceText = base + core::referenceCheckDigit(base);
    // A raw unit is a ten-thousandth, so one cent is 100 of them: 1500 cents become raw 150000,
    // which is 15.00.
    payment.amount = Currency::fromRaw(cents * 100);
    // The dereference relies on the account of 14 characters above and on cents of at most ten
    // digits. Otherwise the result is nullopt and there is no record to patch.
    std::string record = *dayclose::referencePaymentRecord(payment, ' ');
    std::string name = payer;
    // Padded or cut to exactly 12 characters, so that the name fills columns 64-75 and the amount,
    // the correction flag and the feedback code behind it keep their places.
    name.resize(12, ' ');
    record.replace(63, 12, name);
    record[89] = feedback;
    return record;
}

// The reference as the report shows it: the last 13 digits, a first "0" as a blank.
std::string shownReferenceOf(int32_t customer, int invoice) {
    // The base is filled up to 12 digits before the check digit makes it 13: "12300042" becomes
    // "0000123000424" and is shown as " 000123000424". A base of more than 12 digits is not
    // allowed, since the unsigned subtraction would wrap round to an enormous length.
    const std::string base = std::to_string(customer) + fiveDigits(invoice);
    std::string shown = std::string(12 - base.size(), '0') + base + core::referenceCheckDigit(base);
    if (shown[0] == '0') shown[0] = ' ';
    return shown;
}

// Claims one payment of 100 cents, whatever the batch before it holds. The tests put it behind
// batches of none, one and several payments, so its counts and sums must not be read as those of
// the batch.
std::string batchEnd() {
    return *dayclose::referenceTrailerRecord({1, 100, 0, 0});
}

// The last record gets its CR LF too. A test that needs a file ending inside a record appends the
// cut piece itself.
std::string bankFileOf(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& record : records) bytes += record + "\r\n";
    return bytes;
}

// The print hook set in the constructor captures `this`, so the object has to stay where it was
// built. A copy's hook would still write into the first object's `printed`.
class ReferencePaymentTill {
  public:
    ReferencePaymentTill() {
        t->app = &t.app;
        t->storeRecord.storeId = "01";
        t->storeRecord.tillId = "01";
        t->signIn.sellerCode = "007";
        t->shopHeader1 = "KAUPPA OY";
        // With the middle header empty, the expected heading goes straight from KAUPPA OY to
        // TORIKATU 1: an empty header line is left out, not printed as a blank one.
        t->shopHeader2 = "";
        t->shopHeader3 = "TORIKATU 1";
        t->controlRecord.currencyName = "euro";
        t->systemDecimalSeparator = ',';
        // A stem without an extension, which takes in "PANKKI1.DAT" as well as "pankki.dat". A
        // test that needs another setting replaces it before import().
        t->bankSettings.referencePaymentFile = "PANKKI";
        // The prefix under which invoice() stores its documents. The two have to agree, or the
        // import finds no "K01-00042.lku" and rejects the payment as one for an unknown invoice.
        t->registry.set("Asiakas", "Laskusarja ulk", "K01-");
        t.hooks.dispatchPrintList = [this](core::Till& till, core::DocumentKind kind,
                                           ui::ListBox*) {
            EXPECT_EQ(static_cast<int16_t>(kind), 13);
            std::vector<std::string> lines;
            // The lines are copied while the hook runs, because the import leaves this list empty
            // when it returns. Each dispatch adds one entry to `printed`, so its size is the
            // number of print jobs and not of batches.
            const ui::ListBox& buffer = core::menuWindow(till).L[5];
            for (int n = 0; n < buffer.listCount(); ++n) lines.push_back(buffer.items().at(n).text);
            printed.push_back(lines);
            // Called while the import's bracket is still open, which lets a test change the folder
            // after a bank file has been read and before the commit deletes it.
            if (whilePrinting) whilePrinting();
        };
    }

    // A customer with its balance; returns its key record number.
    int32_t customer(const std::string& code, const char* balance) {
        const int32_t number = data.addKey("A" + code);
        core::WriteModeScope bracket(*t);
        // Leaves the record in the till's keyRecord and its places in lastKeyIndexPosition and
        // lastKeyRecordNumber, which the two writes below use. Another key looked up in between
        // would send them to the wrong record.
        core::findOrCreateKeyRecord(*t, "A" + code);
        core::KeyRecord record = t->keyRecord;
        // A balance below zero is what the customer owes: -100.00 and a payment of 100.00 come to
        // 0. With lastEventRecord at 0 the customer has no earlier event, so the first payment's
        // journal record carries the link 0.
        record.amount = money(balance);
        record.lastEventRecord = 0;
        // The same record goes to the index file and to the key file inside one bracket, so that
        // the two do not disagree about the balance.
        core::writeRecord(t->files.at(core::kKeyIndexSlot), t->lastKeyIndexPosition, record);
        core::writeRecord(t->files.at(core::kKeySlot), t->lastKeyRecordNumber, record);
        bracket.commit();
        return number;
    }
    // The open invoice's document: record 10 its total, record 13 the customer's code.
    void invoice(int number, const std::string& customerCode, const std::string& total) {
        std::string bytes;
        // Writes the header records and two more. Those without a meaning for the tests get a
        // numbered filler text, and the total stands as text between leading blanks and "EUR",
        // from which the import has to read the amount.
        for (int32_t n = 1; n <= kDocumentHeaderRecords + 2; ++n) {
            std::string text = "RECORD " + std::to_string(n);
            if (n == document_record::kTotalText) text = "   " + total + "EUR";
            if (n == 13) text = customerCode;
            bytes += documentRecord(text);
        }
        writeBytes(t->dataFolder + "K01-" + fiveDigits(number) + ".lku", bytes);
    }
    bool hasFile(const std::string& name) { return platform::fileExists(t->dataFolder + name); }
    void bankFile(const std::string& name, const std::vector<std::string>& records) {
        writeBytes(t->dataFolder + name, bankFileOf(records));
    }
    ReferencePaymentRun import() {
        core::WriteModeScope bracket(*t);
        // Knows the code "10" alone. For another code the name is empty, and the report then shows
        // the code and a blank, as in "99 ".
        ReferencePaymentRun run = importReferencePayments(*t, [](const std::string& code) {
            return code == "10" ? std::string("Liikepankki") : std::string();
        });
        // The commit comes before the notices, so a box that appears speaks of a run that is
        // already committed, such as a bank file whose deletion failed.
        bracket.commit();
        tellReferencePaymentRun(*t, run);
        return run;
    }
    core::KeyRecord key(int32_t number) {
        return *core::readRecord<core::KeyRecord>(t->files.at(core::kKeySlot), number);
    }
    // Read from the file's bytes and not through the till's open files, so that the assertions see
    // what was really stored.
    std::vector<core::LogRecord> journal() {
        return recordsOf<core::LogRecord>(readBytes(t->dataFolder + "DALMO.004"));
    }
    // Returns the first journal record with attribute 14 for the customer. That is enough where a
    // customer has at most one accepted payment; a second one would not be seen here.
    std::optional<core::LogRecord> paymentRecordOf(int32_t customer) {
        for (const core::LogRecord& record : journal()) {
            if (record.keyRecordNumber == customer && record.attribute == 14) return record;
        }
        return std::nullopt;
    }

    // `data` is built from `t`, so `t` has to be declared before it.
    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
    std::vector<std::vector<std::string>> printed;
    std::function<void()> whilePrinting;
};

TEST(ReferencePaymentLines, ColumnsTimesAndAmounts) {
    const BankPayment payment =
        readBankPayment(bankPayment(123, 42, 1500, "VIRTANEN MATTI JUHANI"));
    EXPECT_EQ(payment.reference, "0000123000424");
    EXPECT_EQ(payment.invoiceNumber(), "00042");
    EXPECT_EQ(payment.shownReference(), " 000123000424");
    EXPECT_EQ(payment.payerName, "VIRTANEN MAT");
    EXPECT_EQ(payment.amount, money("15.00"));
    EXPECT_EQ(payment.feedback, '0');
    std::string corrected = bankPayment(123, 42, 1500, "X");
    // Index 87 is column 88, the correction flag. With "1" there, the same 1500 cents read as
    // -15.00; the amount columns themselves carry no sign.
    corrected[87] = '1';
    EXPECT_EQ(readBankPayment(corrected).amount, money("-15.00"));
    // A short line reads blanks.
    const BankPayment cut = readBankPayment("3" + std::string(54, '0') + "12345678");
    EXPECT_EQ(cut.reference, "0000012345678");
    EXPECT_EQ(cut.payerName, std::string(12, ' '));
    EXPECT_EQ(cut.amount, Currency());
    EXPECT_EQ(cut.feedback, ' ');

    EXPECT_EQ(referenceCreationTimeText(batchHeader("2403051742")), "05.03.2024 klo 17:42");
    // The two-digit year changes century between 90 and 91: "91" is read as 1991, "90" as 2090.
    EXPECT_EQ(referenceCreationTimeText(batchHeader("9112310805")), "31.12.1991 klo 08:05");
    EXPECT_EQ(referenceCreationTimeText(batchHeader("9012310805")), "31.12.2090 klo 08:05");

    testing_support::TestTill t;
    t->systemDecimalSeparator = ',';
    // Below one euro no zero stands before the separator. The text is set to the right of the
    // width: "1234567,89" fills ten columns exactly and gets one blank in eleven.
    EXPECT_EQ(referenceAmountText(*t, money("0.50"), 10), "       ,50");
    EXPECT_EQ(referenceAmountText(*t, money("-15.00"), 10), "    -15,00");
    EXPECT_EQ(referenceAmountText(*t, money("1234567.89"), 10), "1234567,89");
    EXPECT_EQ(referenceAmountText(*t, money("1234567.89"), 11), " 1234567,89");
    t->systemDecimalSeparator = '.';
    EXPECT_EQ(referenceAmountText(*t, money("100"), 11), "     100.00");
}

// One data set, one bank file: each payment against its own customer and invoice.
TEST(ReferencePaymentImport, PaymentsAndBalancesSettleOrAreRejected) {
    const struct {
        const char* name;
        const char* balance;
        // The payment is measured against this total and not against the balance. 2 cents too much
        // are accepted and 3 are rejected; a rest of 9 cents is written off, while one of 10 stays
        // owed. OVER BALANCE pays a total of 100.00 with only 50.00 owed and leaves the customer
        // 50.00 in credit.
        const char* total;
        int64_t cents;
        // A correction takes money back: 15.00 turns -20.00 into -35.00. Its total of 14.98 lies
        // within the two cents, yet nothing is written off, so the tolerance does not apply to
        // corrections.
        bool correction;
        char feedback;
        bool accepted;
        const char* writtenOff;  // -R
        // The amount paid plus the amount written off: 100.02 - 0.02 and 99.95 + 0.05 both credit
        // 100.00. The new balance is the old one plus this figure.
        const char* credited;
        const char* newBalance;
    } cases[] = {
        {"SLIGHTLY OVR", "-100.00", "100.00", 10002, false, '0', true, "-0.02", "100.00", "0"},
        {"PART PAYMENT", "-100.00", "100.00", 4000, false, '0', true, "0", "40.00", "-60.00"},
        {"TOO MUCH", "-100.00", "100.00", 10003, false, '0', false, "", "", "-100.00"},
        {"REST 5 CENTS", "-100.00", "100.00", 9995, false, '0', true, "0.05", "100.00", "0"},
        {"REST 9 CENTS", "-100.00", "100.00", 9991, false, '0', true, "0.09", "100.00", "0"},
        {"REST 10 CENT", "-100.00", "100.00", 9990, false, '0', true, "0", "99.90", "-0.10"},
        {"CORRECTION", "-20.00", "14.98", 1500, true, '0', true, "0", "-15.00", "-35.00"},
        {"DEBIT FAILED", "-100.00", "100.00", 10000, false, '4', false, "", "", "-100.00"},
        {"OVER BALANCE", "-50.00", "100.00", 10000, false, '0', true, "0", "100.00", "50.00"},
    };
    // Each case has its own customer and its own invoice, numbered from 100, so that no case can
    // change the balance or the document another one is checked by.
    ReferencePaymentTill h;
    std::vector<std::string> records{batchHeader()};
    std::vector<int32_t> customers;
    int invoice = 100;
    for (const auto& c : cases) {
        const std::string code = "C" + std::to_string(invoice);
        customers.push_back(h.customer(code, c.balance));
        h.invoice(invoice, code, c.total);
        // A file named after the customer's key record, such as "K000012.0KL". The import removes
        // it when the payment brings the balance to 0, and leaves it after a rejection or while a
        // balance remains.
        char pending[16];
        std::snprintf(pending, sizeof pending, "K%06d.0KL", customers.back());
        writeBytes(h.t->dataFolder + pending, "LINES");
        std::string record = bankPayment(customers.back(), invoice, c.cents, c.name, c.feedback);
        if (c.correction) record[87] = '1';
        records.push_back(record);
        ++invoice;
    }
    records.push_back(batchEnd());
    h.bankFile("PANKKI1.DAT", records);
    const auto before = h.journal().size();
    h.import();

    invoice = 100;
    // Journal records are counted from 1, so with `before` records in the file the first payment
    // becomes number before + 1.
    int32_t head = static_cast<int32_t>(before);
    for (std::size_t n = 0; n < std::size(cases); ++n, ++invoice) {
        const auto& c = cases[n];
        SCOPED_TRACE(c.name);
        const int32_t customer = customers[n];
        const core::KeyRecord key = h.key(customer);
        EXPECT_EQ(key.amount, money(c.newBalance));
        const std::string document = "K01-" + fiveDigits(invoice);
        // Any accepted payment takes the document away, the part payment and the correction
        // included, although the customer still owes money afterwards.
        EXPECT_EQ(h.hasFile(document + ".lku"), !c.accepted);
        char pending[16];
        std::snprintf(pending, sizeof pending, "K%06d.0KL", customer);
        EXPECT_EQ(h.hasFile(pending), !c.accepted || money(c.newBalance) != Currency());
        const auto record = h.paymentRecordOf(customer);
        ASSERT_EQ(record.has_value(), c.accepted);
        if (!c.accepted) continue;
        // Moves on for accepted payments only. The customer's lastEventRecord has to name exactly
        // this record, so a rejected payment that wrote to the journal would put every later case
        // out of step.
        ++head;
        EXPECT_EQ(key.lastEventRecord, head);
        EXPECT_EQ(record->recordType.str(), "A");
        EXPECT_EQ(record->lineNumber.str(), "001");
        EXPECT_EQ(record->storeId.str(), "01");
        EXPECT_EQ(record->tillId.str(), "01");
        EXPECT_EQ(record->userCode.str(), "007");
        EXPECT_EQ(record->amount1, money(c.balance));
        EXPECT_EQ(record->amount2, money(c.credited));
        EXPECT_EQ(record->amount3, money(c.writtenOff));
        // What the bank reported, with its sign and before any write-off: 10002 cents stay 100.02
        // here, while amount2 holds the credited 100.00.
        const Currency paid = Currency::fromRaw((c.correction ? -100 : 100) * c.cents);
        EXPECT_EQ(record->amount4, paid);
        EXPECT_EQ(record->amount5, paid);
        EXPECT_EQ(record->documentText.str(), "VIITE ");
        EXPECT_EQ(record->accountEventKind, -1);
        EXPECT_EQ(record->link, 0);
        EXPECT_EQ(record->extra, 0);
    }
    // Voucher and account event numbers follow one another, one of each per payment.
    std::vector<std::string> vouchers;
    std::vector<int32_t> events;
    for (const core::LogRecord& record : h.journal()) {
        if (record.attribute != 14) continue;
        vouchers.push_back(record.voucherNumber.str());
        events.push_back(record.productChainLink);
    }
    // Nine cases less the two rejected ones, TOO MUCH and DEBIT FAILED.
    ASSERT_EQ(vouchers.size(), 7u);
    for (std::size_t n = 1; n < vouchers.size(); ++n) {
        EXPECT_EQ(std::stoi(vouchers[n]), std::stoi(vouchers[n - 1]) + 1);
        EXPECT_EQ(events[n], events[n - 1] + 1);
    }
    EXPECT_FALSE(h.hasFile("PANKKI1.DAT"));
    // Rejected payments raise no box; the user learns of them from the report and the reject list.
    EXPECT_TRUE(h.t.boxes.shown().empty());
}

// The printed report and the reject list of a file of two batches, the same payment delivered
// in both: the second finds its invoice settled.
TEST(ReferencePaymentImport, TheReportAndTheRejectListByTheirBytes) {
    ReferencePaymentTill h;
    const int32_t customer = h.customer("ASIAKAS", "-100.00");
    h.invoice(42, "ASIAKAS", "100.00");
    // Files with the document's name and the endings .lkx and .lky are expected to go together
    // with the .lku when the invoice is settled.
    writeBytes(h.t->dataFolder + "K01-00042.lkx", "X");
    writeBytes(h.t->dataFolder + "K01-00042.lky", "Y");
    // The reject list already has a line, which must still be there afterwards: new lines are
    // appended.
    writeBytes(h.t->dataFolder + "Hyl_Viite.Txt", "EARLIER\r\n");
    const std::string paid = bankPayment(customer, 42, 10000, "VIRTANEN");
    // The lower-case name matches the setting "PANKKI", so upper and lower case make no
    // difference. Invoice 43 has no document, which makes its 50 cents the rejected payment of the
    // first batch.
    h.bankFile("pankki.dat",
               {batchHeader("2403051742"), paid, bankPayment(customer, 43, 50, "NIEMINEN"),
                batchEnd(), batchHeader("9912310800", "99"), paid, batchEnd()});
    h.import();

    const std::string shown = shownReferenceOf(customer, 42);
    const std::string shown43 = shownReferenceOf(customer, 43);
    // The fixed top of one batch's report. The creation time is its eighth line, the place from
    // which the test of the settings reads it back.
    const auto heading = [](const std::string& bank, const std::string& created) {
        return std::vector<std::string>{" ****** SAAPUNEET VIITEMAKSUT ****** ",
                                        "",
                                        core::centreReceiptLine("KAUPPA OY"),
                                        core::centreReceiptLine("TORIKATU 1"),
                                        "",
                                        " ------------------------------------ ",
                                        " Lähettäjä  : "_w + bank,
                                        " Luontipvm  : " + created,
                                        " Valuuttaa  : euro",
                                        " ------------------------------------ ",
                                        ""};
    };
    std::vector<std::string> expected = heading("10 Liikepankki", "05.03.2024 klo 17:42");
    expected.insert(
        expected.end(),
        {" VIRTANEN    " + shown + "    100,00", "",
         " ==================================== ", " HYVÄKSYTYT VIITEMAKSUT       100,00"_w,
         " ==================================== ", "", "", " Allaolevia maksutapahtumia ei voitu ",
         " siirtää reskontraan automaattisesti "_w, "", " Viitteen laskunumerointi tuntematon ",
         " ------------------------------------ ", " NIEMINEN    " + shown43 + "       ,50", "",
         " ==================================== ", " HYLÄTYT TAPAHTUMARIVIT          ,50"_w,
         " ==================================== "});
    // Seven blank lines part the two batches, which go to the printer as one report, as the single
    // entry in `printed` shows.
    for (int n = 0; n < 7; ++n) expected.push_back("");
    for (const std::string& line : heading("99 ", "31.12.1999 klo 08:00")) expected.push_back(line);
    // The second batch has no accepted payments, so its totals follow directly. The first batch
    // removed the document of invoice 42, and the same payment now finds the invoice unknown. That
    // keeps a payment delivered twice from being credited twice.
    expected.insert(
        expected.end(),
        {"", " ==================================== ", " HYVÄKSYTYT VIITEMAKSUT          ,00"_w,
         " ==================================== ", "", "", " Allaolevia maksutapahtumia ei voitu ",
         " siirtää reskontraan automaattisesti "_w, "", " Viitteen laskunumerointi tuntematon ",
         " ------------------------------------ ", " VIRTANEN    " + shown + "    100,00", "",
         " ==================================== ", " HYLÄTYT TAPAHTUMARIVIT       100,00"_w,
         " ==================================== "});
    ASSERT_EQ(h.printed.size(), 1u);
    EXPECT_EQ(h.printed[0], expected);
    // Each line carries the creation time of its own batch, not the time of the import.
    EXPECT_EQ(readBytes(h.t->dataFolder + "Hyl_Viite.Txt"),
              "EARLIER\r\n05.03.2024 klo 17:42 / NIEMINEN    " + shown43 +
                  "       ,50\r\n31.12.1999 klo 08:00 / VIRTANEN    " + shown + "    100,00\r\n");
    for (const char* gone : {"K01-00042.lku", "K01-00042.lkx", "K01-00042.lky", "pankki.dat"})
        EXPECT_FALSE(h.hasFile(gone)) << gone;
    EXPECT_EQ(h.key(customer).amount, Currency());
    EXPECT_TRUE(h.t.boxes.shown().empty());
    EXPECT_EQ(core::menuWindow(*h.t).L[5].listCount(), 0);
    EXPECT_EQ(core::menuWindow(*h.t).L[0].listCount(), 0);

    // The other till signing in next finds nothing to read.
    const std::size_t journalBefore = h.journal().size();
    testing_support::TestTill second(h.t, "02");
    second->bankSettings.referencePaymentFile = "PANKKI";
    second.hooks.dispatchPrintList = [](core::Till&, core::DocumentKind, ui::ListBox*) {
        ADD_FAILURE() << "nothing to print";
    };
    // Opens the second till's data files before the snapshot is taken, so that changes made by the
    // opening are not counted against the import.
    core::manageDataFiles(*second, 0);
    const testing_support::DataSetBefore before(h.t->dataFolder);
    core::WriteModeScope bracket(*second);
    // The function for the bank's name is empty, and calling it would throw. With no bank file
    // left the run has to end before it needs a name.
    const ReferencePaymentRun run = importReferencePayments(*second, {});
    bracket.commit();
    EXPECT_TRUE(run.notices.empty());
    EXPECT_EQ(h.journal().size(), journalBefore);
    EXPECT_EQ(before.wrongAfter({testing_support::MayChange::whole("DALMO.RWL"),
                                 testing_support::MayChange::whole("DALMO.UND")}),
              "");
}

// The setting names one file, the files beginning with a stem, or those of one till.
TEST(ReferencePaymentImport, TheSettingChoosesTheFilesReadOneByOneInNameOrder) {
    // The blanks behind "PANKKI  " are ignored. A name with its extension takes that one file, and
    // a stem takes the names that begin with it, so "PANKKI" does not reach "02-PANKKI.DAT". The
    // prefix "02-" limits a setting to till 02, and till 01 then reads nothing. An empty setting
    // reads nothing either.
    const struct {
        const char* setting;
        const char* tillId;
        std::vector<std::string> read;  // by their creation times' minutes, in order
        std::vector<std::string> kept;
    } cases[] = {
        {"PANKKI  ", "01", {"03", "01", "02"}, {"OTHER.DAT", "02-PANKKI.DAT"}},
        {"pankki.dat", "01", {"03"}, {"OTHER.DAT", "PANKKI1.DAT", "pankki2.txt"}},
        {"02-PANKKI", "01", {}, {"02-PANKKI.DAT", "PANKKI1.DAT"}},
        {"02-PANKKI", "02", {"04"}, {"PANKKI1.DAT", "pankki2.txt"}},
        {"", "01", {}, {"PANKKI1.DAT", "02-PANKKI.DAT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " on till " + c.tillId);
        ReferencePaymentTill h;
        h.t->storeRecord.tillId = c.tillId;
        h.t->bankSettings.referencePaymentFile = c.setting;
        // The minute in the header marks the file: "03" gives the creation time 17:03. Such a
        // batch holds no payment, yet a report is printed for it, which makes the reading visible.
        const auto file = [&](const char* name, const char* minute) {
            h.bankFile(name,
                       {batchHeader(std::string("24030517") + minute), batchEnd(), batchEnd()});
        };
        // Created in another order than that of their names, so that the order expected in `read`
        // cannot come from the order of creation.
        file("pankki2.txt", "02");
        file("PANKKI1.DAT", "01");
        file("PANKKI.DAT", "03");
        file("02-PANKKI.DAT", "04");
        file("OTHER.DAT", "05");
        h.import();
        std::vector<std::string> read;
        for (const auto& printed : h.printed) read.push_back(platform::right(printed.at(7), 2));
        EXPECT_EQ(read, c.read);
        for (const std::string& kept : c.kept) EXPECT_TRUE(h.hasFile(kept)) << kept;
        EXPECT_EQ(h.hasFile("PANKKI1.DAT"),
                  std::find(c.read.begin(), c.read.end(), "01") == c.read.end());
    }
}

// A payment whose amount, correction flag or feedback code is not all digits moves no money: it
// is rejected with its reason and its columns as delivered, and its invoice stays open.
TEST(ReferencePaymentImport, APaymentWithDamagedNumbersIsRejectedAndItsInvoiceStaysOpen) {
    // The amount fills columns 78-87 and would be "0000015000" undamaged. Blanks instead of
    // leading zeros count as damage too, although "     15000" could be read as a number. With a
    // damaged flag in column 88 or 90 the sound amount is still listed as raw digits and not as
    // 150,00.
    const struct {
        const char* name;
        int column;  // 1-based
        std::string damage;
        std::string shownAmount;
    } cases[] = {
        {"LETTER IN", 78, "00000A5000", "00000A5000"},
        {"LETTER MID", 78, "0000015X00", "0000015X00"},
        {"LETTERS", 78, "12A4B00000", "12A4B00000"},
        {"BLANKS", 78, "     15000", "     15000"},
        {"CORRECTION", 88, "X", "0000015000"},
        {"FEEDBACK", 90, " ", "0000015000"},
    };
    ReferencePaymentTill h;
    std::vector<std::string> records{batchHeader()};
    std::vector<int32_t> customers;
    std::string rejectList;
    int invoice = 200;
    for (const auto& c : cases) {
        const std::string code = "D" + std::to_string(invoice);
        customers.push_back(h.customer(code, "-150.00"));
        h.invoice(invoice, code, "150.00");
        std::string record = bankPayment(customers.back(), invoice, 15000, c.name);
        // Each damage is as long as the columns it replaces, so the record keeps its 90 columns
        // and nothing else in it moves.
        record.replace(static_cast<std::size_t>(c.column - 1), c.damage.size(), c.damage);
        records.push_back(record);
        std::string payer = c.name;
        payer.resize(12, ' ');
        rejectList += "05.03.2024 klo 17:42 / " + payer +
                      shownReferenceOf(customers.back(), invoice) + c.shownAmount + "\r\n";
        ++invoice;
    }
    // The last record cut in the middle of its amount: the file ends there.
    const int32_t cutCustomer = h.customer("CUT", "-150.00");
    h.invoice(invoice, "CUT", "150.00");
    // 80 characters reach three columns into the amount, so "000" is left of "0000015000" and
    // seven blanks stand for the rest. Neither a CR LF nor a trailer follows, and still the
    // payment has to be rejected and not dropped.
    const std::string cut = bankPayment(cutCustomer, invoice, 15000, "CUT").substr(0, 80);
    writeBytes(h.t->dataFolder + "PANKKI.DAT", bankFileOf(records) + cut);
    rejectList += "05.03.2024 klo 17:42 / CUT" + std::string(9, ' ') +
                  shownReferenceOf(cutCustomer, invoice) + "000" + std::string(7, ' ') + "\r\n";
    customers.push_back(cutCustomer);
    const std::size_t journalBefore = h.journal().size();
    h.import();

    EXPECT_EQ(readBytes(h.t->dataFolder + "Hyl_Viite.Txt"), rejectList);
    for (std::size_t n = 0; n < customers.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(h.key(customers[n]).amount, money("-150.00"));
        EXPECT_TRUE(h.hasFile("K01-" + fiveDigits(200 + static_cast<int>(n)) + ".lku"));
    }
    EXPECT_EQ(h.journal().size(), journalBefore);
    ASSERT_EQ(h.printed.size(), 1u);
    const std::vector<std::string>& report = h.printed[0];
    // The reason is printed once for every rejected payment, not once as a heading over all of
    // them.
    EXPECT_EQ(std::count(report.begin(), report.end(), " Maksurivin numerokenttä virheellinen"_w),
              static_cast<long>(customers.size()));
    // The rejected total is the last line but one. It stays at ,00 because an amount that cannot
    // be read cannot be added.
    EXPECT_EQ(report.at(report.size() - 2), " HYLÄTYT TAPAHTUMARIVIT          ,00"_w);
    EXPECT_FALSE(h.hasFile("PANKKI.DAT"));
    EXPECT_TRUE(h.t.boxes.shown().empty());
}

// The reject list's line of a delivered line, read from the layout's columns: the payer (64-75),
// the reference (51-63, a first "0" blanked) and the amount (78-87), shown in cents with the
// desktop's separator when it and the flags (88, 90) are digits, else as delivered.
std::string rejectListLineOf(const std::string& line) {
    // Takes columns counted from 1 and fills with blanks what lies behind the end of the line. The
    // comparison comes first because substr() throws when it starts beyond the end.
    const auto columns = [&](std::size_t from, std::size_t count) {
        std::string text = from - 1 < line.size() ? line.substr(from - 1, count) : "";
        text.resize(count, ' ');
        return text;
    };
    std::string reference = columns(51, 13);
    if (reference[0] == '0') reference[0] = ' ';
    const std::string amount = columns(78, 10);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string shown = amount;
    if (std::all_of(amount.begin(), amount.end(), digit) && digit(columns(88, 1)[0]) &&
        digit(columns(90, 1)[0])) {
        const long cents = std::stol(amount);
        // 15000 cents give "150,00" and 50 cents give ",50", without a zero before the separator.
        // The text must fit the ten columns, or the unsigned subtraction below wraps round.
        const std::string euros = cents >= 100 ? std::to_string(cents / 100) : "";
        const std::string text = (columns(88, 1) == "1" ? "-" : "") + euros + "," +
                                 std::to_string(cents % 100 / 10) + std::to_string(cents % 10);
        shown = std::string(10 - text.size(), ' ') + text;
    }
    return "05.03.2024 klo 17:42 / " + columns(64, 12) + reference + shown + "\r\n";
}

// A correction flag other than the two defined, or a line that is no record of a known kind (a
// record shifted by a column, its type written over), settles nothing: each is rejected with its
// reason into the reject list and onto the report, its invoice left open, and the file goes only
// because every line of it was taken or rejected.
TEST(ReferencePaymentImport, AnUndefinedCorrectionOrALineOfNoKnownKindIsRejected) {
    ReferencePaymentTill h;
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
        const char* reason;
    };
    const std::string unknownCorrection = " Maksurivin oikaisutunnus tuntematon ";
    const std::string unknownRecord = " Rivi ei ole mikään tunnettu tietue  "_w;
    // Flags 2 and 9 are digits, so these lines are listed with 150,00 and no sign. The blank
    // before SHIFTED moves every field one column to the right: the payer's columns then begin
    // with the reference's check digit, followed by the name.
    const Case cases[] = {
        {"CORRECTION 2", [](std::string r) { return r.replace(87, 1, "2"); },
         unknownCorrection.c_str()},
        {"CORRECTION 9", [](std::string r) { return r.replace(87, 1, "9"); },
         unknownCorrection.c_str()},
        {"SHIFTED", [](std::string r) { return " " + r; }, unknownRecord.c_str()},
        {"TYPE X", [](std::string r) { return r.replace(0, 1, "X"); }, unknownRecord.c_str()},
        {"TYPE BLANK", [](std::string r) { return r.replace(0, 1, " "); }, unknownRecord.c_str()},
    };
    std::vector<std::string> records{batchHeader()};
    std::vector<int32_t> rejected;
    std::string rejectList;
    int invoice = 300;
    for (const Case& c : cases) {
        const std::string code = "E" + std::to_string(invoice);
        rejected.push_back(h.customer(code, "-150.00"));
        h.invoice(invoice, code, "150.00");
        records.push_back(c.damage(bankPayment(rejected.back(), invoice, 15000, c.name)));
        rejectList += rejectListLineOf(records.back());
        ++invoice;
    }
    // A sound payment behind the damaged lines shows that a rejected line does not stop the batch:
    // this customer is credited and the document goes.
    const int32_t paying = h.customer("PAYS", "-150.00");
    h.invoice(invoice, "PAYS", "150.00");
    records.push_back(bankPayment(paying, invoice, 15000, "PAYS"));
    records.push_back(batchEnd());
    h.bankFile("PANKKI.DAT", records);
    h.import();

    EXPECT_EQ(readBytes(h.t->dataFolder + "Hyl_Viite.Txt"), rejectList);
    for (std::size_t n = 0; n < rejected.size(); ++n) {
        SCOPED_TRACE(cases[n].name);
        EXPECT_EQ(h.key(rejected[n]).amount, money("-150.00"));
        EXPECT_TRUE(h.hasFile("K01-" + fiveDigits(300 + static_cast<int>(n)) + ".lku"));
    }
    EXPECT_EQ(h.key(paying).amount, money("0.00"));
    EXPECT_FALSE(h.hasFile("K01-" + fiveDigits(invoice) + ".lku"));
    ASSERT_EQ(h.printed.size(), 1u);
    const std::vector<std::string>& report = h.printed[0];
    // Two cases have an undefined correction flag and three an unknown record type; the reason is
    // again printed for each of them.
    EXPECT_EQ(std::count(report.begin(), report.end(), unknownCorrection), 2);
    EXPECT_EQ(std::count(report.begin(), report.end(), unknownRecord), 3);
    for (const Case& c : cases) {
        EXPECT_NE(std::find_if(report.begin(), report.end(),
                               [&](const std::string& line) {
                                   return line.find(c.name) != std::string::npos;
                               }),
                  report.end())
            << c.name;
    }
    EXPECT_FALSE(h.hasFile("PANKKI.DAT"));
}

// A file shorter than three records is read for the payment it holds; an empty file, or one
// without a single record of a batch, is set aside under a name the user is told, not deleted.
TEST(ReferencePaymentImport, AShortFileIsReadAndOneWithoutRecordsIsSetAside) {
    ReferencePaymentTill h;
    const int32_t customer = h.customer("ASIAKAS", "-40.00");
    h.invoice(5, "ASIAKAS", "40.00");
    h.bankFile("PANKKI1.DAT", {batchHeader(), bankPayment(customer, 5, 4000, "VIRTANEN")});
    // Two records with their CR LF are 184 bytes, less than the 270 of three bare records. The
    // check keeps the test from losing its point should the file grow.
    ASSERT_LT(readBytes(h.t->dataFolder + "PANKKI1.DAT").size(), 270u);
    writeBytes(h.t->dataFolder + "PANKKI2.DAT", "");
    writeBytes(h.t->dataFolder + "PANKKI3.DAT", "<html>ei pankin tiedosto</html>\r\n");
    // The name that PANKKI3.DAT would be given is already taken. The earlier file must not be
    // overwritten, so the next free name, "Hyl2_PANKKI3.DAT", is expected.
    writeBytes(h.t->dataFolder + "Hyl_PANKKI3.DAT", "EARLIER");
    h.import();

    EXPECT_EQ(h.key(customer).amount, Currency());
    EXPECT_FALSE(h.hasFile("K01-00005.lku"));
    EXPECT_FALSE(h.hasFile("PANKKI1.DAT"));
    ASSERT_EQ(h.printed.size(), 1u);
    EXPECT_FALSE(h.hasFile("PANKKI2.DAT"));
    EXPECT_FALSE(h.hasFile("PANKKI3.DAT"));
    EXPECT_EQ(readBytes(h.t->dataFolder + "Hyl_PANKKI2.DAT"), "");
    EXPECT_EQ(readBytes(h.t->dataFolder + "Hyl_PANKKI3.DAT"), "EARLIER");
    EXPECT_EQ(readBytes(h.t->dataFolder + "Hyl2_PANKKI3.DAT"),
              "<html>ei pankin tiedosto</html>\r\n");
    const auto& shown = h.t.boxes.shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].prompt.find(h.t->dataFolder + "Hyl_PANKKI2.DAT"), std::string::npos);
    EXPECT_NE(shown[1].prompt.find(h.t->dataFolder + "Hyl2_PANKKI3.DAT"), std::string::npos);

    // Set aside, they are not taken again.
    h.t.boxes.clear();
    // The new names begin with "Hyl", so the stem "PANKKI" no longer matches them and a second run
    // neither reads nor reports them.
    h.import();
    EXPECT_TRUE(h.t.boxes.shown().empty());
    EXPECT_TRUE(h.hasFile("Hyl_PANKKI2.DAT"));
}

// The setting comes from a record of the shared folder: a name that leads out of the data folder,
// or a bank file that is a symbolic link, is neither read nor deleted; a setting that names such
// a file itself is named to the user.
TEST(ReferencePaymentImport, ANameOutOfTheDataFolderIsNeitherReadNorDeleted) {
    const struct {
        std::string setting;  // "<outside>" the outside folder, "<up>" it from the data folder
        // Whether the user is told. The stem "LINKKI" merely comes across the link in the folder
        // and passes it over in silence, while "LINKKI.DAT" names the link itself.
        bool named;
    } cases[] = {
        {"<outside>precious.dat", true},
        {"<up>precious.dat", true},
        {"<up>precious", true},
        {"LINKKI.DAT", true},
        {"LINKKI", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        testing_support::TempFolder outside;
        // A complete batch, so that a report would be printed if the file were read. The empty
        // `printed` below is therefore proof that it was not.
        const std::string precious =
            bankFileOf({batchHeader("2403051701"), batchEnd(), batchEnd()});
        writeBytes(outside.file("precious.dat"), precious);
        ReferencePaymentTill h;
        ASSERT_EQ(::symlink(outside.file("precious.dat").c_str(),
                            (h.t->dataFolder + "LINKKI.DAT").c_str()),
                  0);
        const std::string up = outside.fromBeside();
        std::string setting = c.setting;
        if (setting.starts_with("<outside>")) setting.replace(0, 9, outside.path());
        if (setting.starts_with("<up>")) setting.replace(0, 4, up);
        h.t->bankSettings.referencePaymentFile = setting;
        const ReferencePaymentRun run = h.import();
        EXPECT_TRUE(h.printed.empty());
        EXPECT_EQ(readBytes(outside.file("precious.dat")), precious);
        EXPECT_TRUE(h.hasFile("LINKKI.DAT"));
        EXPECT_EQ(run.notices.size(), c.named ? 1u : 0u);
        if (c.named) {
            EXPECT_NE(run.notices.at(0).find(setting), std::string::npos);
        }
    }
}

// A file that ends before its batch does still prints the rejected lines; a reject list that
// cannot be written leaves them on the report and says so once the bracket is left.
TEST(ReferencePaymentImport, RejectsOfABatchCutShortArePrintedAndAnUnwritableListIsNamed) {
    ReferencePaymentTill h;
    const int32_t customer = h.customer("ASIAKAS", "-10.00");
    // A folder under the list's name makes the list impossible to write, whatever rights the user
    // running the test has.
    std::filesystem::create_directory(h.t->dataFolder + "Hyl_Viite.Txt");
    // No trailer follows the two payments. Neither invoice has a document, but the second payment
    // carries the feedback code 4, and the failed debit is the reason given for it.
    h.bankFile("PANKKI.DAT", {batchHeader(), bankPayment(customer, 7, 1000, "NIEMINEN"),
                              bankPayment(customer, 8, 250, "NIEMINEN", '4')});
    h.import();
    ASSERT_EQ(h.printed.size(), 1u);
    const std::vector<std::string> printed = h.printed[0];
    // The last 15 lines run from the blank line before the rejected part to its closing rule. The
    // total is 10,00 + 2,50 = 12,50.
    const std::vector<std::string> tail(printed.end() - 15, printed.end());
    EXPECT_EQ(
        tail,
        (std::vector<std::string>{
            "", " Allaolevia maksutapahtumia ei voitu ", " siirtää reskontraan automaattisesti "_w,
            "", " Viitteen laskunumerointi tuntematon ", " ------------------------------------ ",
            " NIEMINEN    " + shownReferenceOf(customer, 7) + "     10,00", "",
            " Suoraveloitus tililtä ei onnistunut "_w, " ------------------------------------ ",
            " NIEMINEN    " + shownReferenceOf(customer, 8) + "      2,50", "",
            " ==================================== ", " HYLÄTYT TAPAHTUMARIVIT        12,50"_w,
            " ==================================== "}));
    ASSERT_EQ(h.t.boxes.shown().size(), 1u);
    EXPECT_NE(h.t.boxes.shown()[0].prompt.find("Hyl_Viite.Txt"), std::string::npos);
    // The bank file goes although the list could not be written, since the report still carries
    // the rejected lines.
    EXPECT_FALSE(h.hasFile("PANKKI.DAT"));
    EXPECT_EQ(h.key(customer).amount, money("-10.00"));
}

// A bank file that cannot be opened stays for the next sign-in and is named; one that cannot be
// deleted is read once and named, so that its payments are not posted twice unawares.
TEST(ReferencePaymentImport, AFileThatCannotBeOpenedOrDeletedIsNamedAndReadOnce) {
    ReferencePaymentTill h;
    const int32_t customer = h.customer("ASIAKAS", "-30.00");
    h.invoice(1, "ASIAKAS", "10.00");
    h.invoice(2, "ASIAKAS", "20.00");
    h.bankFile("PANKKI1.DAT", {batchHeader(), bankPayment(customer, 1, 1000, "A"), batchEnd()});
    h.bankFile("PANKKI2.DAT", {batchHeader(), bankPayment(customer, 2, 2000, "B"), batchEnd()});
    const std::string stuck = h.t->dataFolder + "PANKKI2.DAT";
    {
        // Holds PANKKI1.DAT open until the inner block ends, so the import cannot open it.
        // PANKKI2.DAT is taken all the same, which brings the balance from -30.00 to -10.00.
        const platform::File held = platform::File::openExclusive(h.t->dataFolder + "PANKKI1.DAT");
        h.import();
    }
    EXPECT_TRUE(h.hasFile("PANKKI1.DAT"));
    EXPECT_FALSE(h.hasFile("PANKKI2.DAT"));
    ASSERT_EQ(h.t.boxes.shown().size(), 1u);
    EXPECT_NE(h.t.boxes.shown()[0].prompt.find("PANKKI1.DAT"), std::string::npos);
    EXPECT_EQ(h.key(customer).amount, money("-10.00"));

    // The file made undeletable while its report prints: the commit cannot remove it.
    h.t.boxes.clear();
    h.printed.clear();
    bool immutable = false;
    // The flag is set when the report prints, after the file has been read and before the commit.
    // Set earlier, it could already get in the way of opening the file. `immutable` records
    // whether the system accepted it, as Linux asks for a special privilege and a file system that
    // supports the flag.
    h.whilePrinting = [&] {
        const int fd =
            ::open(platform::nativePath(h.t->dataFolder + "PANKKI1.DAT").c_str(), O_RDONLY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0) ::close(fd);
    };
    h.import();
    const auto release = [&] {
        const int fd =
            ::open(platform::nativePath(h.t->dataFolder + "PANKKI1.DAT").c_str(), O_RDONLY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0) ::close(fd);
    };
    // Lifted before the skip and the assertions below, because an early return would leave a file
    // in the test's folder that cannot be deleted.
    release();
    if (!immutable)
        GTEST_SKIP() << "the file system does not let this user make a file undeletable";
    EXPECT_EQ(h.printed.size(), 1u);
    EXPECT_TRUE(h.hasFile("PANKKI1.DAT"));
    // The payment counts although its file is still there: -10.00 + 10.00 is 0. If the file were
    // read again the customer would be credited twice.
    EXPECT_EQ(h.key(customer).amount, money("0"));
    // Told in one box: the delete waits for the next start, and the file must not be read
    // meanwhile.
    ASSERT_EQ(h.t.boxes.shown().size(), 1u);
    const std::string& told = h.t.boxes.shown()[0].prompt;
    EXPECT_NE(told.find("PANKKI1.DAT ei voitu poistaa"), std::string::npos) << told;
    EXPECT_NE(told.find("Poisto on tallessa"_w), std::string::npos) << told;
    EXPECT_NE(told.find("ettei seuraava kirjautuminen lue sitä uudelleen"_w), std::string::npos)
        << told;
    // The next start deletes it, once the file system lets it.
    h.t.boxes.clear();
    // Imitates a new start: the files are closed, opened again and checked. The check carries out
    // the stored deletion, and the balance has to remain 0.
    h.t->files.closeAll();
    core::manageDataFiles(*h.t, 0);
    core::checkDatabaseAtStart(*h.t);
    EXPECT_TRUE(h.t.boxes.shown().empty());
    EXPECT_FALSE(h.hasFile("PANKKI1.DAT"));
    EXPECT_EQ(h.key(customer).amount, money("0"));
}

// Killed at any write, clean or torn, or cut off by a power cut at any flush, the import leaves
// after the next start all of it (the bank file and the invoice gone, the payment posted, the
// reject listed) or none of it: a bank file whose removal did not last would be taken again.
TEST(ReferencePaymentImport, IsTakenWholeOrNotAtAll) {
    for (const auto cut :
         {&testing_support::killAtEveryChange, &testing_support::powerCutAtEveryFlush}) {
        SCOPED_TRACE(cut == &testing_support::killAtEveryChange ? "killed" : "power cut");
        ReferencePaymentTill h;
        const int32_t customer = h.customer("ASIAKAS", "-100.00");
        h.invoice(42, "ASIAKAS", "100.00");
        writeBytes(h.t->dataFolder + "Hyl_Viite.Txt", "EARLIER\r\n");
        char pending[16];
        std::snprintf(pending, sizeof pending, "K%06d.0KL", customer);
        writeBytes(h.t->dataFolder + pending, "LINES");
        // Touches each kind of file the import changes. 99.95 against 100.00 writes off 5 cents
        // and brings the balance to 0, so the document and the customer's pending file both go.
        // Invoice 43 does not exist and adds a line to the reject list.
        h.bankFile("PANKKI.DAT", {batchHeader(), bankPayment(customer, 42, 9995, "VIRTANEN"),
                                  bankPayment(customer, 43, 100, "VIRTANEN"), batchEnd()});
        // The functions given here close the files, run the import and make the next start, which
        // counts as good when it shows no box. The name filter lets through the data files, the
        // invoice and the pending file, both beginning with K, the bank file and the reject list.
        const auto table = cut(
            h.t.folder->path(), [&] { h.t->files.closeAll(); },
            [&] {
                core::manageDataFiles(*h.t, 0);
                h.import();
            },
            [&] {
                core::manageDataFiles(*h.t, 0);
                core::checkDatabaseAtStart(*h.t);
                return h.t.boxes.shown().empty();
            },
            [](const std::string& name) {
                return name.rfind("DALMO.0", 0) == 0 || name.rfind("K", 0) == 0 ||
                       name.rfind("PANKKI", 0) == 0 || name.rfind("Hyl_", 0) == 0;
            },
            false);
        // A lower limit on the interruptions tried, since a run that was never cut off would also
        // report nothing broken. There are fewer flushes than writes, hence the smaller number for
        // the power cut.
        EXPECT_GT(table.points, cut == &testing_support::killAtEveryChange ? 10 : 1);
        EXPECT_EQ(table.broken, 0) << table.describe();
    }
}

}  // namespace
}  // namespace invoicing
