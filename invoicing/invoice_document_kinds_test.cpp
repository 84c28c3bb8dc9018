#include "invoicing/invoice_document_kinds.h"

#include <gtest/gtest.h>

#include <string>

#include "invoicing/invoice_document.h"
#include "platform/text.h"

namespace invoicing {
namespace {

using platform::literals::operator""_w;
namespace kinds = invoice_document;

TEST(InvoiceDocumentKinds, TitlesAfterSignInternalAndGoods) {
    struct Case {
        int16_t kind;
        bool negative;
        bool goods;
        std::string title;
    };
    const Case cases[] = {
        {kinds::kInvoice, false, true, "LASKU"},
        {kinds::kInvoice, true, true, "HYVITYSLASKU"},
        {kinds::kInternalInvoice, false, true, "SISÄINEN LASKU"_w},
        {kinds::kInternalInvoice, true, true, "SISÄINEN HYVITYSLASKU"_w},
        {kinds::kCashInvoice, false, true, "KÄTEISLASKU"_w},
        {kinds::kCashInvoice, true, true, "HYVITYS KÄTEISLASKU"_w},
        {kinds::kCashInvoice, true, false, "MYYNTITILIIN"},
        {kinds::kCashInvoice, false, false, "MYYNTITILIIN"},
        {kinds::kCardPaymentDocument, false, false, "KORTTIMAKSU"},
        {kinds::kDeliveryNote, true, true, "LÄHETYSLUETTELO"_w},
        {kinds::kOffer, false, true, "TARJOUS"},
        {kinds::kOrderConfirmation, true, true, "HYVITYSTILAUSVAHVISTUS"},
        {42, false, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(invoiceDocumentTitle(c.kind, c.negative, c.goods), c.title)
            << c.kind << " " << c.negative << " " << c.goods;
}

TEST(InvoiceDocumentKinds, SeriesNumberAndStoredName) {
    struct Case {
        int16_t kind;
        int16_t series;
        std::string number;
        std::string stored;
    };
    const Case cases[] = {
        {kinds::kInvoice, 6, "RE00042", "RE00042.lku"},
        {kinds::kInternalInvoice, 7, "RE00042", "RE00042.lku"},
        {kinds::kCashInvoice, 1, "@K01-000042", "K01-000042.lku"},
        {kinds::kCardPaymentDocument, 1, "@K01-000042", "K01-000042.lku"},
        {kinds::kDeliveryNote, 1, "@L01-000042", "L01-000042.lku"},
        {kinds::kOffer, 12, "@T00042", ""},
        {kinds::kOrderConfirmation, 11, "@T00042", ""},
        {42, 0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(invoiceDocumentSeries(c.kind), c.series) << c.kind;
        const InvoiceDocumentNaming naming = invoiceDocumentNaming(c.kind, 42, "RE", "01");
        EXPECT_EQ(naming.documentNumber, c.number) << c.kind;
        EXPECT_EQ(naming.storedName, c.stored) << c.kind;
    }
}

TEST(InvoiceDocumentKinds, HeaderRecordsPerKind) {
    InvoiceHeaderValues values;
    values.title = "T";
    values.documentNumber = "N";
    values.referenceNumber = "R";
    values.invoiceDate = "D";
    values.customerReference = "C";
    values.deliveryText = "M";
    values.paymentTerm = "P";
    values.dueDate = "E";
    values.overdueInterest = "I";
    values.totalText = "S";
    values.invoiceRemark = "H";
    values.lineCount = "12";
    values.customerCode = "4711";
    values.addressLines = {"A1", "A2"};
    values.sellerName = "MYYJÄ"_w;
    values.storeHeaderLines = {"K1", "K2", "K3"};
    values.businessId = "Y";
    values.phone = "PUH";
    values.fax = "FAX";
    values.bankConnection1 = "B1";
    values.bankConnection2 = "B2";
    values.eInvoiceAddress = "X";
    // Records 3, 6, 7, 8, 9, 11 and 30: what differs between the kinds.
    struct Case {
        int16_t kind;
        std::array<std::string, 7> differing;
    };
    const Case cases[] = {
        {kinds::kInvoice, {"R", "M", "P", "E", "I", "H", "X"}},
        {kinds::kInternalInvoice, {"R", "M", "P", "E", "I", "H", ""}},
        {kinds::kCashInvoice, {"", "", "KÄTEINEN"_w, "KUITATAAN MAKSETUKSI", "", "", ""}},
        {kinds::kCardPaymentDocument, {"", "", "KÄTEINEN"_w, "KUITATAAN MAKSETUKSI", "", "", ""}},
        {kinds::kDeliveryNote, {"", "M", "", "", "", "H", ""}},
        {kinds::kOffer, {"", "", "P", "E", "", "H", ""}},
        {kinds::kOrderConfirmation, {"", "", "P", "E", "", "H", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto records = invoiceHeaderRecords(c.kind, values);
        const std::array<std::string, 7> differing = {
            records[2], records[5], records[6], records[7], records[8], records[10], records[29]};
        EXPECT_EQ(differing, c.differing);
        const std::array<std::string, 30> same = {
            "T",       "N",  "",     "D",  "C",  "",    "",    "",   "",   "S",
            "",        "12", "4711", "A1", "A2", "",    "",    "",   "",   "",
            "MYYJÄ"_w, "K1", "K2",   "K3", "Y",  "PUH", "FAX", "B1", "B2", ""};
        for (int n : {0, 1, 3, 4, 9, 11, 12, 13, 14, 15, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28})
            EXPECT_EQ(records[n], same[n]) << "record " << n + 1;
    }
}

}  // namespace
}  // namespace invoicing
