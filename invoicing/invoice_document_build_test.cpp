#include "invoicing/invoice_document_build.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/record_files.h"
#include "core/till.h"
#include "invoicing/invoice_document.h"
#include "invoicing/invoice_document_record.h"
#include "invoicing/invoice_ledger_lines.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_columns.h"
#include "tests/support/till_fixture.h"

namespace invoicing {
namespace {

using platform::literals::operator""_w;
using testing_support::padded;
using testing_support::rightIn;

// One coffee at 124.00 with VAT 24, as the text writer lays an item line out.
std::string buildItemLine() {
    return padded("1001", 14) + padded("KAHVI", 58) + "  " + rightIn("124.00", 10) +
           rightIn("124.00", 11) + " " + rightIn("24", 2);
}

class InvoiceBuildTill {
  public:
    InvoiceBuildTill() {
        data.key("A*");
        data.key("AVIRTANEN", "Esimerkki Kärry Oy\r\nKauppakatu 1\r\n00100 Helsinki"_w);
        data.write(t->dataFolder);
        t->storeRecord.tillId = "01";
        t->controlRecord.externalInvoiceSeries = 42;
        core::manageDataFiles(*t, 0);
    }
    void writeText(int32_t keyRecord) {
        char head[8];
        std::snprintf(head, sizeof head, "%06d", static_cast<int>(keyRecord));
        testing_support::writeBytes(
            t->workFolder + "lasku.tmp",
            padded(std::string(head) + "01.11.2025", 98) + "\r\n" + buildItemLine() + "\r\n");
    }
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
    ASSERT_TRUE(buildInvoiceDocument(*b.t, invoice_document::kInvoice, b.sale));
    const auto records = b.stored("00042.lku");
    ASSERT_GT(records.size(), 30u);
    EXPECT_EQ(platform::trimRight(records[0]), "LASKU");
    EXPECT_EQ(platform::trimRight(records[1]), "00042");
    // 2 and 00042 weigh 28: check digit 2.
    EXPECT_EQ(platform::trimRight(records[2]), "20 00422");
    EXPECT_EQ(platform::trimRight(records[12]), "VIRTANEN");
    EXPECT_EQ(platform::trimRight(records[13]), "ESIMERKKI KÄRRY OY"_w);
    EXPECT_EQ(platform::trimRight(records[15]), "00100 HELSINKI");
    EXPECT_EQ(platform::trimRight(records[6]), "LASKUN PÄIVÄYS NETTO"_w);
    EXPECT_EQ(b.t.launcher.started.size(), 1u);
    EXPECT_TRUE(b.t.boxes.shown().empty());
}

TEST(InvoiceDocumentBuild, AnInvoiceReachesTheLedgerAnInternalOneOnlyWithItsAccount) {
    InvoiceBuildTill b;
    b.t->registry.set("Asiakas", "Reskontra", "myynti.dat");
    b.t->registry.set("Tilit", "UlkLasDeb", "1700");
    b.t->registry.set("Tilit", "UlkLasKre", "3000");
    b.t->registry.set("XML", "Default", "OVT123");
    b.writeText(2);
    ASSERT_TRUE(buildInvoiceDocument(*b.t, invoice_document::kInvoice, b.sale));
    const std::string ledger = testing_support::readBytes(b.t->dataFolder + "MYYNTI.DAT");
    ASSERT_EQ(ledger.size(), 2 * (kLedgerLineWidth + 2));
    EXPECT_EQ(ledger.substr(0, 10), "0000000042");
    EXPECT_EQ(ledger.substr(21, 10), "VIRTANEN  ");
    EXPECT_EQ(ledger.substr(135, 16), "+000000000012400");
    // The reference of a ledger kept elsewhere: the shop id (none) and the document number.
    const auto records = b.stored("00042.lku");
    EXPECT_EQ(platform::trimRight(records[2]), "0 00424");
    EXPECT_EQ(platform::trimRight(records[29]), "OVT123");

    b.sale.internal = true;
    b.t->controlRecord.internalInvoiceSeries = 7;
    b.t->registry.set("Asiakas", "Laskusarja sis", "S");
    ASSERT_TRUE(buildInvoiceDocument(*b.t, invoice_document::kInvoice, b.sale));
    const auto internal = b.stored("S00007.lku");
    ASSERT_GT(internal.size(), 30u);
    EXPECT_EQ(platform::trimRight(internal[0]), "SISÄINEN LASKU"_w);
    EXPECT_EQ(platform::trimRight(internal[29]), "");
    EXPECT_EQ(testing_support::readBytes(b.t->dataFolder + "MYYNTI.DAT"), ledger);
}

TEST(InvoiceDocumentBuild, ALedgerThatCannotBeWrittenIsToldAndTheInvoiceStillGoesOut) {
    InvoiceBuildTill b;
    b.t->registry.set("Asiakas", "Reskontra", "puuttuu/myynti.dat");
    b.t->registry.set("Tilit", "UlkLasDeb", "1700");
    b.writeText(2);
    ASSERT_TRUE(buildInvoiceDocument(*b.t, invoice_document::kInvoice, b.sale));
    ASSERT_EQ(b.t.boxes.shown().size(), 1u);
    const std::string& prompt = b.t.boxes.shown()[0].prompt;
    EXPECT_NE(prompt.find(b.t->dataFolder + "PUUTTUU/MYYNTI.DAT"), std::string::npos) << prompt;
    EXPECT_NE(prompt.find("00042"), std::string::npos) << prompt;
    EXPECT_GT(b.stored("00042.lku").size(), 30u);
    EXPECT_EQ(b.t.launcher.started.size(), 1u);
}

TEST(InvoiceDocumentBuild, OffersAndOrdersArePrintedButNotStored) {
    struct Case {
        int16_t kind;
        int16_t series;
        std::string caption;
        std::string title;
        std::string validity;
    };
    const Case cases[] = {
        {invoice_document::kOffer, 12, " Voimassa 30 päivää"_w, "TARJOUS", "30 PÄIVÄÄ"_w},
        {invoice_document::kOrderConfirmation, 11, " Toimitusaika = viikko 3", "TILAUSVAHVISTUS",
         "VIIKKO 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        InvoiceBuildTill b;
        b.writeText(2);
        b.sale.detailCaption = c.caption;
        ASSERT_TRUE(buildInvoiceDocument(*b.t, c.kind, b.sale));
        EXPECT_TRUE(platform::listFolder(b.t->dataFolder, "*.lk?").empty());
        const auto job = documentRecords(testing_support::readBytes(b.t->workFolder + "DAL03.DAT"));
        ASSERT_GT(job.size(), 30u);
        EXPECT_EQ(platform::trimRight(job[0]), c.title);
        EXPECT_EQ(platform::trimRight(job[1]).substr(0, 2), "@T");
        EXPECT_EQ(platform::trimRight(job[2]), "");
        EXPECT_EQ(platform::trimRight(job[7]), c.validity);
        EXPECT_EQ(b.t.launcher.started.size(), 1u);
    }
}

TEST(InvoiceDocumentBuild, BadInputIsToldAndNothingIsStoredOrHandedOver) {
    struct Case {
        const char* label;
        int32_t keyRecord;  // in the first line of lasku.tmp
        bool writeText;
        std::string named;
    };
    const Case cases[] = {
        {"no invoice text", 2, false, "lasku.tmp"},
        {"key record 0", 0, true, "DALMO.005"},
        {"past the key file", 9, true, "DALMO.005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        InvoiceBuildTill b;
        if (c.writeText) b.writeText(c.keyRecord);
        EXPECT_FALSE(buildInvoiceDocument(*b.t, invoice_document::kInvoice, b.sale));
        ASSERT_EQ(b.t.boxes.shown().size(), 1u);
        EXPECT_NE(b.t.boxes.shown()[0].prompt.find(c.named), std::string::npos)
            << b.t.boxes.shown()[0].prompt;
        EXPECT_FALSE(platform::fileExists(b.t->dataFolder + "00042.lku"));
        EXPECT_TRUE(b.t.launcher.started.empty());
        EXPECT_TRUE(b.t->files.isOpen(core::kKeySlot));
    }
}

TEST(InvoiceDocumentBuild, InsideTheWriteBracketIsAProgrammingError) {
    InvoiceBuildTill b;
    b.writeText(2);
    core::enterWriteMode(*b.t);
    EXPECT_THROW(buildInvoiceDocument(*b.t, invoice_document::kInvoice, b.sale), std::logic_error);
    core::leaveWriteMode(*b.t);
}

}  // namespace
}  // namespace invoicing
