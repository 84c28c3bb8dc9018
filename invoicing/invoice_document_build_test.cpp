/*
 * Runs the document build on a temporary till and judges it by what it leaves behind: the stored
 * document in the data folder, the job DAL03.DAT in the work folder, the message boxes shown and
 * the programs started. Tests of invoices, offers and orders first place a lasku.tmp with
 * writeText, while receipts and delivery notes have the build write it from the sale. Header
 * records are indexed from 0 here, so records[9] is header record 10. The table tests make a new
 * till for each case, so numbers and files do not carry over.
 */
#include "invoicing/invoice_document_build.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/number_series.h"
#include "core/record_files.h"
#include "core/till.h"
#include "invoicing/invoice_document.h"
#include "invoicing/invoice_document_record.h"
#include "invoicing/invoice_ledger_lines.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_columns.h"
#include "tests/support/till_fixture.h"

namespace invoicing {
namespace {

using platform::literals::operator""_w;
using testing_support::padded;
using testing_support::rightIn;

// One coffee, 124.00 with VAT 24 unless told, as the text writer lays an item line out.
std::string buildItemLine(const std::string& amount = "124.00", const std::string& vat = "24") {
    // The widths add up to 14 + 58 + 2 + 10 + 11 + 1 + 2 = 98, the same width to which writeText
    // pads the first line. The amount stands twice, in ten columns and then in eleven.
    return padded("1001", 14) + padded("KAHVI", 58) + "  " + rightIn(amount, 10) +
           rightIn(amount, 11) + " " + rightIn(vat, 2);
}

// A till with two key records, open files and a sale left at its defaults, which each test changes
// as it needs. Dereferencing t gives the till itself, while t also holds the recorded boxes and
// launches.
class InvoiceBuildTill {
  public:
    InvoiceBuildTill() {
        // Keys are numbered in the order they are added: "A*" is record 1 and "AVIRTANEN" record
        // 2, the number the tests give for the customer. The leading A is not part of the printed
        // customer code.
        data.key("A*");
        data.key("AVIRTANEN", "Esimerkki Kärry Oy\r\nKauppakatu 1\r\n00100 Helsinki"_w);
        // The files must be in the folder before manageDataFiles below opens them.
        data.write(t->dataFolder);
        t->storeRecord.tillId = "01";
        // Invoices of this till are therefore numbered 00042.
        t->controlRecord.externalInvoiceSeries = 42;
        core::manageDataFiles(*t, 0);
    }
    // Writes a two-line lasku.tmp. Record 2 makes the first line start with "00000201.11.2025",
    // from which the build takes the customer and the first sale date.
    void writeText(int32_t keyRecord, const std::string& itemLine = buildItemLine()) {
        char head[8];
        std::snprintf(head, sizeof head, "%06d", static_cast<int>(keyRecord));
        testing_support::writeBytes(
            t->workFolder + "lasku.tmp",
            padded(std::string(head) + "01.11.2025", 98) + "\r\n" + itemLine + "\r\n");
    }
    // The trimmed header records of the job handed over last.
    std::vector<std::string> handedOverHeader() {
        std::vector<std::string> header;
        for (const std::string& record :
             documentRecords(testing_support::readBytes(t->workFolder + "DAL03.DAT"))) {
            // The header is 30 records long and the body follows it. A shorter file gives a
            // shorter list, so check the size, or use at(), before reading an entry.
            if (header.size() == 30) break;
            header.push_back(platform::trimRight(record));
        }
        return header;
    }
    // Takes the full file name with its extension and leaves the records padded, so comparisons
    // have to trim them.
    std::vector<std::string> stored(const std::string& name) {
        return documentRecords(testing_support::readBytes(t->dataFolder + name));
    }
    testing_support::TestTill t;
    testing_support::RegisterDataSet data;
    InvoiceDocumentSale sale;
};

TEST(InvoiceDocumentBuild, AnInvoiceIsStoredWithItsHeaderAndHandedOver) {
    InvoiceBuildTill b;
    b.writeText(2);
    ASSERT_TRUE(buildInvoiceDocument(*b.t, InvoiceDocumentKind::Invoice, b.sale));
    const auto records = b.stored("00042.lku");
    // More than 30 records means that at least one body record follows the header.
    ASSERT_GT(records.size(), 30u);
    EXPECT_EQ(platform::trimRight(records[0]), "LASKU");
    EXPECT_EQ(platform::trimRight(records[1]), "00042");
    // 2 and 00042 weigh 28: check digit 2.
    EXPECT_EQ(platform::trimRight(records[2]), "20 00422");
    // The customer's code and address lines: the code has lost its leading A, and the address is
    // printed in capitals.
    EXPECT_EQ(platform::trimRight(records[12]), "VIRTANEN");
    EXPECT_EQ(platform::trimRight(records[13]), "ESIMERKKI KÄRRY OY"_w);
    EXPECT_EQ(platform::trimRight(records[15]), "00100 HELSINKI");
    // The fixture sets no payment term for the customer, and the header then reads net from the
    // invoice date.
    EXPECT_EQ(platform::trimRight(records[6]), "LASKUN PÄIVÄYS NETTO"_w);
    EXPECT_EQ(b.t.launcher.started.size(), 1u);
    EXPECT_TRUE(b.t.boxes.shown().empty());
}

TEST(InvoiceDocumentBuild, AnInvoiceReachesTheLedgerAnInternalOneOnlyWithItsAccount) {
    InvoiceBuildTill b;
    // A file name in place of "On" moves the ledger to that file in the data folder, where the
    // name appears in capitals. The two accounts below are those of an external invoice's debit
    // and credit lines.
    b.t->registry.set("Asiakas", "Reskontra", "myynti.dat");
    b.t->registry.set("Tilit", "UlkLasDeb", "1700");
    b.t->registry.set("Tilit", "UlkLasKre", "3000");
    b.t->registry.set("XML", "Default", "OVT123");
    b.writeText(2);
    ASSERT_TRUE(buildInvoiceDocument(*b.t, InvoiceDocumentKind::Invoice, b.sale));
    const std::string ledger = testing_support::readBytes(b.t->dataFolder + "MYYNTI.DAT");
    // One debit and one credit line, each followed by two bytes of line end.
    ASSERT_EQ(ledger.size(), 2 * (kLedgerLineWidth + 2));
    // The invoice number is filled with zeros to ten digits.
    EXPECT_EQ(ledger.substr(0, 10), "0000000042");
    EXPECT_EQ(ledger.substr(21, 10), "VIRTANEN  ");
    // 124.00 is written in cents, with a sign and fifteen digits.
    EXPECT_EQ(ledger.substr(135, 16), "+000000000012400");
    // The reference of a ledger kept elsewhere: the shop id (none) and the document number.
    const auto records = b.stored("00042.lku");
    // The base is 00042 alone: 2×7 + 4×3 = 26, so the check digit is 4 and 000424 prints as 0
    // 00424.
    EXPECT_EQ(platform::trimRight(records[2]), "0 00424");
    // The customer has no e-invoice address of its own, so the registry default is used.
    EXPECT_EQ(platform::trimRight(records[29]), "OVT123");

    // The kind passed below is still Invoice; this flag makes the build treat it as internal.
    // Prefix S and series number 7 then give the name S00007.
    b.sale.internal = true;
    b.t->controlRecord.internalInvoiceSeries = 7;
    b.t->registry.set("Asiakas", "Laskusarja sis", "S");
    ASSERT_TRUE(buildInvoiceDocument(*b.t, InvoiceDocumentKind::Invoice, b.sale));
    const auto internal = b.stored("S00007.lku");
    ASSERT_GT(internal.size(), 30u);
    EXPECT_EQ(platform::trimRight(internal[0]), "SISÄINEN LASKU"_w);
    // The default e-invoice address is still set in the registry but is not used for an internal
    // invoice.
    EXPECT_EQ(platform::trimRight(internal[29]), "");
    // No account for internal invoices has been set, so the ledger must be byte for byte what the
    // first invoice left.
    EXPECT_EQ(testing_support::readBytes(b.t->dataFolder + "MYYNTI.DAT"), ledger);
}

TEST(InvoiceDocumentBuild, ALedgerThatCannotBeWrittenIsToldAndTheInvoiceStillGoesOut) {
    InvoiceBuildTill b;
    // The folder puuttuu does not exist, so the ledger file cannot be created.
    b.t->registry.set("Asiakas", "Reskontra", "puuttuu/myynti.dat");
    b.t->registry.set("Tilit", "UlkLasDeb", "1700");
    b.writeText(2);
    ASSERT_TRUE(buildInvoiceDocument(*b.t, InvoiceDocumentKind::Invoice, b.sale));
    ASSERT_EQ(b.t.boxes.shown().size(), 1u);
    const std::string& prompt = b.t.boxes.shown()[0].prompt;
    // The message must name both the full path and the invoice number, so that the missing entry
    // can be traced.
    EXPECT_NE(prompt.find(b.t->dataFolder + "PUUTTUU/MYYNTI.DAT"), std::string::npos) << prompt;
    EXPECT_NE(prompt.find("00042"), std::string::npos) << prompt;
    // The ledger comes too late to stop the document: it is stored and the print program started
    // all the same.
    EXPECT_GT(b.stored("00042.lku").size(), 30u);
    EXPECT_EQ(b.t.launcher.started.size(), 1u);
}

TEST(InvoiceDocumentBuild, OffersAndOrdersArePrintedButNotStored) {
    struct Case {
        InvoiceDocumentKind kind;
        int16_t series;
        std::string caption;
        std::string title;
        std::string validity;
    };
    const Case cases[] = {
        {InvoiceDocumentKind::Offer, 12, " Voimassa 30 päivää"_w, "TARJOUS", "30 PÄIVÄÄ"_w},
        {InvoiceDocumentKind::OrderConfirmation, 11, " Toimitusaika = viikko 3", "TILAUSVAHVISTUS",
         "VIIKKO 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        InvoiceBuildTill b;
        b.writeText(2);
        b.sale.detailCaption = c.caption;
        ASSERT_TRUE(buildInvoiceDocument(*b.t, c.kind, b.sale));
        // The pattern covers stored documents of any number and with any last letter in the
        // extension.
        EXPECT_TRUE(platform::listFolder(b.t->dataFolder, "*.lk?").empty());
        // Nothing is stored for these kinds, so the handed-over job is the place to look for the
        // header.
        const auto job = documentRecords(testing_support::readBytes(b.t->workFolder + "DAL03.DAT"));
        ASSERT_GT(job.size(), 30u);
        EXPECT_EQ(platform::trimRight(job[0]), c.title);
        EXPECT_EQ(platform::trimRight(job[1]).substr(0, 2), "@T");
        // Offers and orders are not invoices and carry no reference number.
        EXPECT_EQ(platform::trimRight(job[2]), "");
        // The caption's label is dropped, along with an equals sign if there is one, and the rest
        // is put in capitals: " Toimitusaika = viikko 3" becomes "VIIKKO 3".
        EXPECT_EQ(platform::trimRight(job[7]), c.validity);
        EXPECT_EQ(b.t.launcher.started.size(), 1u);
    }
}

TEST(InvoiceDocumentBuild, ReceiptsAndDeliveryNotesWriteTheInvoiceTextAnewFromTheSale) {
    struct Case {
        const char* label;
        InvoiceDocumentKind kind;
        bool goods;
        long paymentCode;
        std::string title;
        char prefix;  // of the document number and the stored name
        std::string terms;
        std::string due;
        bool delivery;  // record 6 holds the delivery text
    };
    const Case cases[] = {
        {"cash receipt", InvoiceDocumentKind::CashInvoice, true, 1, "KÄTEISLASKU"_w, 'K',
         "KÄTEINEN"_w, "KUITATAAN MAKSETUKSI", false},
        {"payment to the account", InvoiceDocumentKind::CashInvoice, false, 1, "MYYNTITILIIN", 'K',
         "KÄTEINEN"_w, "KUITATAAN MAKSETUKSI", false},
        {"card payment", InvoiceDocumentKind::CardPaymentDocument, true, 7, "KORTTIMAKSU", 'K',
         "KÄTEINEN"_w, "KUITATAAN MAKSETUKSI", false},
        {"delivery note", InvoiceDocumentKind::DeliveryNote, true, 6, "LÄHETYSLUETTELO"_w, 'L', "",
         "", true},
        {"delivery note of a collective sale", InvoiceDocumentKind::DeliveryNote, true, 3,
         "LÄHETYSLUETTELO"_w, 'L', "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        InvoiceBuildTill b;
        // The text left by an earlier sale of the header customer: the build writes its own.
        b.writeText(1);
        // The code is set in two places because the build reads both: the sale's own for its
        // decisions and the header, the text's for writing lasku.tmp.
        b.sale.paymentCode = c.paymentCode;
        b.sale.text.paymentCode = static_cast<int16_t>(c.paymentCode);
        b.sale.text.customerKeyRecord = 2;
        b.sale.body.hasGoodsLines = c.goods;
        b.sale.deliveryDate = "05.11.2025";
        ASSERT_TRUE(buildInvoiceDocument(*b.t, c.kind, b.sale));
        // Asking series 1 with a step of 0 gives the voucher number that the build has just used,
        // so the expected names need no fixed number.
        char voucher[8];
        std::snprintf(voucher, sizeof voucher, "%06d",
                      static_cast<int>(core::advanceNumberSeries(*b.t, 1, 0)));
        // For till 01 and voucher 5 this is K01-000005 for a receipt and L01-000005 for a delivery
        // note.
        const std::string number = std::string(1, c.prefix) + "01-" + voucher;
        const auto header = b.handedOverHeader();
        ASSERT_EQ(header.size(), 30u);
        EXPECT_EQ(header[0], c.title);
        EXPECT_EQ(header[1], "@" + number);
        EXPECT_EQ(header[2], "");
        // The delivery text names the voucher with the letter M, although the delivery note's own
        // number starts with L.
        EXPECT_EQ(header[5], c.delivery ? "M01-" + std::string(voucher) + " / 05.11.2025" : "");
        EXPECT_EQ(header[6], c.terms);
        EXPECT_EQ(header[7], c.due);
        EXPECT_EQ(header[8], "");
        EXPECT_EQ(header[12], "VIRTANEN");
        EXPECT_EQ(header[29], "");
        // The stored name has no "@", unlike the number printed in the header.
        const auto stored = b.stored(number + ".lku");
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(platform::trimRight(stored[0]), c.title);
        const std::string text = testing_support::readBytes(b.t->workFolder + "lasku.tmp");
        // The text left behind began with 000001, so 000002 shows that the file was written anew
        // for this sale's customer.
        EXPECT_EQ(text.substr(0, 6), "000002");
        // A collective sale's delivery note leaves the customer's pending lines alone.
        EXPECT_FALSE(platform::fileExists(b.t->dataFolder + "K000002.0KL"));
        EXPECT_EQ(b.t.launcher.started.size(), 1u);
        EXPECT_TRUE(b.t.boxes.shown().empty());
    }
}

TEST(InvoiceDocumentBuild, AMarkedCustomerFrameNamesTheReceiptsFirstAddressLine) {
    InvoiceBuildTill b;
    // No writeText is needed first, because a card document writes lasku.tmp itself for this
    // customer.
    b.sale.text.customerKeyRecord = 2;
    b.sale.body.hasGoodsLines = true;
    b.sale.customerFrameCaption = "Merkintä Työmaa 5"_w;
    ASSERT_TRUE(buildInvoiceDocument(*b.t, InvoiceDocumentKind::CardPaymentDocument, b.sale));
    const auto header = b.handedOverHeader();
    ASSERT_EQ(header.size(), 30u);
    // The marked text keeps its own letter case, while the customer's next line is still in
    // capitals.
    EXPECT_EQ(header[13], "Työmaa 5"_w);
    EXPECT_EQ(header[14], "KAUPPAKATU 1");

    // An invoice keeps the customer's own address.
    b.writeText(2);
    // The caption is still set on the sale, so the plain address here shows that an invoice
    // ignores it.
    ASSERT_TRUE(buildInvoiceDocument(*b.t, InvoiceDocumentKind::Invoice, b.sale));
    EXPECT_EQ(b.handedOverHeader().at(13), "ESIMERKKI KÄRRY OY"_w);
}

TEST(InvoiceDocumentBuild, ANegativeInvoiceIsACreditInvoice) {
    InvoiceBuildTill b;
    b.writeText(2, buildItemLine("-124.00"));
    ASSERT_TRUE(buildInvoiceDocument(*b.t, InvoiceDocumentKind::Invoice, b.sale));
    const auto records = b.stored("00042.lku");
    ASSERT_GT(records.size(), 30u);
    EXPECT_EQ(platform::trimRight(records[0]), "HYVITYSLASKU");
    // Seven spaces and the seven characters of -124.00 fill the 14 columns before the currency.
    EXPECT_EQ(platform::trimRight(records[9]), "       -124.00EUR");
}

TEST(InvoiceDocumentBuild, BadInputIsToldAndNothingIsStoredOrHandedOver) {
    struct Case {
        const char* label;
        int32_t keyRecord;  // in the first line of lasku.tmp
        bool writeText;
        std::string named;
    };
    // The till has two key records, so 0 and 9 lie on either side of the valid range. The last
    // column is the file that the message has to name.
    const Case cases[] = {
        {"no invoice text", 2, false, "lasku.tmp"},
        {"key record 0", 0, true, "DALMO.005"},
        {"past the key file", 9, true, "DALMO.005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        InvoiceBuildTill b;
        if (c.writeText) b.writeText(c.keyRecord);
        EXPECT_FALSE(buildInvoiceDocument(*b.t, InvoiceDocumentKind::Invoice, b.sale));
        // Exactly one box: the step that stops tells it, and the steps above it add nothing.
        ASSERT_EQ(b.t.boxes.shown().size(), 1u);
        EXPECT_NE(b.t.boxes.shown()[0].prompt.find(c.named), std::string::npos)
            << b.t.boxes.shown()[0].prompt;
        EXPECT_FALSE(platform::fileExists(b.t->dataFolder + "00042.lku"));
        EXPECT_TRUE(b.t.launcher.started.empty());
        // The key file must be open again after a failure, or the till could not read its next
        // customer.
        EXPECT_TRUE(b.t->files.isOpen(core::kKeySlot));
    }
}

TEST(InvoiceDocumentBuild, AJobThatCannotBeWrittenOrABodyLineItCannotPrintStopsTheBuild) {
    struct Case {
        const char* label;
        bool diskFull;
        std::string itemLine;
        std::string named;
    };
    // The first case fails when the job is saved, the second while the body is written. A VAT of
    // -5 still fits its two columns, so the line keeps its layout and the value alone is at fault.
    const Case cases[] = {
        {"job not written", true, buildItemLine(), "DAL03.DAX"},
        {"VAT out of range", false, buildItemLine("124.00", "-5"), "lasku.tmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        InvoiceBuildTill b;
        b.writeText(2, c.itemLine);
        {
            // Lives in this inner block alone, so the full disk is simulated after the fixture's
            // files are written and has ended before the results are checked.
            std::optional<testing_support::DiskFullFrom> full;
            if (c.diskFull) full.emplace(1);
            EXPECT_FALSE(buildInvoiceDocument(*b.t, InvoiceDocumentKind::Invoice, b.sale));
        }
        ASSERT_EQ(b.t.boxes.shown().size(), 1u);
        EXPECT_NE(b.t.boxes.shown()[0].prompt.find(c.named), std::string::npos)
            << b.t.boxes.shown()[0].prompt;
        EXPECT_TRUE(platform::listFolder(b.t->dataFolder, "*.lk?").empty());
        EXPECT_TRUE(b.t.launcher.started.empty());
        // lasku.tmp survives the failure, so the document can still be made from it.
        EXPECT_TRUE(platform::fileExists(b.t->workFolder + "lasku.tmp"));
        EXPECT_TRUE(b.t->files.isOpen(core::kKeySlot));
    }
}

TEST(InvoiceDocumentBuild, InsideTheWriteBracketIsAProgrammingError) {
    InvoiceBuildTill b;
    b.writeText(2);
    // Opens the bracket that buildInvoiceDocument checks for before doing anything else.
    core::enterWriteMode(*b.t);
    EXPECT_THROW(buildInvoiceDocument(*b.t, InvoiceDocumentKind::Invoice, b.sale),
                 std::logic_error);
    // The exception leaves the bracket open, so the test closes it itself before the till is torn
    // down.
    core::leaveWriteMode(*b.t);
}

}  // namespace
}  // namespace invoicing
