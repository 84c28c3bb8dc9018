/*
 * Checks the kind rules with tables of cases, one loop for each table. The first three tests run
 * through all eight kinds, LastJobAgain included; the header test leaves that one out. A failure
 * message carries the kind's number, which leads back to the row of the table that failed.
 */
#include "invoicing/invoice_document_kinds.h"

#include <gtest/gtest.h>

#include <string>

#include "invoicing/invoice_document.h"
#include "platform/text.h"

namespace invoicing {
namespace {

using platform::literals::operator""_w;
using Kind = InvoiceDocumentKind;

TEST(InvoiceDocumentKinds, InvoicesAndVouchersOfEveryKind) {
    struct Case {
        InvoiceDocumentKind kind;
        bool invoice;
        bool voucher;
    };
    // The two flags are never both true, and the last-job, offer and order confirmation kinds have
    // neither. A new kind needs a row here, because the loop sees only what is listed.
    const Case cases[] = {
        {Kind::LastJobAgain, false, false},
        {Kind::Invoice, true, false},
        {Kind::InternalInvoice, true, false},
        {Kind::CashInvoice, false, true},
        {Kind::CardPaymentDocument, false, true},
        {Kind::DeliveryNote, false, true},
        {Kind::Offer, false, false},
        {Kind::OrderConfirmation, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isInvoiceKind(c.kind), c.invoice) << static_cast<int>(c.kind);
        EXPECT_EQ(isVoucherKind(c.kind), c.voucher) << static_cast<int>(c.kind);
    }
}

TEST(InvoiceDocumentKinds, TitlesAfterSignInternalAndGoods) {
    struct Case {
        InvoiceDocumentKind kind;
        bool negative;
        bool goods;
        std::string title;
    };
    // The rows pin the order of the title steps. "SISÄINEN HYVITYSLASKU" needs the sign word added
    // before the internal one, and both cash invoices without goods lines end as "MYYNTITILIIN"
    // whatever the sign. The card payment row shows that missing goods lines change nothing for
    // another kind, and the delivery note row that a negative total leaves its title alone.
    const Case cases[] = {
        {Kind::Invoice, false, true, "LASKU"},
        {Kind::Invoice, true, true, "HYVITYSLASKU"},
        {Kind::InternalInvoice, false, true, "SISÄINEN LASKU"_w},
        {Kind::InternalInvoice, true, true, "SISÄINEN HYVITYSLASKU"_w},
        {Kind::CashInvoice, false, true, "KÄTEISLASKU"_w},
        {Kind::CashInvoice, true, true, "HYVITYS KÄTEISLASKU"_w},
        {Kind::CashInvoice, true, false, "MYYNTITILIIN"},
        {Kind::CashInvoice, false, false, "MYYNTITILIIN"},
        {Kind::CardPaymentDocument, false, false, "KORTTIMAKSU"},
        {Kind::DeliveryNote, true, true, "LÄHETYSLUETTELO"_w},
        {Kind::Offer, false, true, "TARJOUS"},
        {Kind::OrderConfirmation, true, true, "HYVITYSTILAUSVAHVISTUS"},
        {Kind::LastJobAgain, false, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(invoiceDocumentTitle(c.kind, c.negative, c.goods), c.title)
            << static_cast<int>(c.kind) << " " << c.negative << " " << c.goods;
}

TEST(InvoiceDocumentKinds, SeriesNumberAndStoredName) {
    struct Case {
        InvoiceDocumentKind kind;
        int16_t series;
        std::string number;
        std::string stored;
    };
    // The cash invoice and the card payment document expect the same name, since they share the
    // letter K; the delivery note differs by its L. Offers and order confirmations share the form
    // "@T00042" and differ only in their series.
    const Case cases[] = {
        {Kind::Invoice, 6, "RE00042", "RE00042.lku"},
        {Kind::InternalInvoice, 7, "RE00042", "RE00042.lku"},
        {Kind::CashInvoice, 1, "@K01-000042", "K01-000042.lku"},
        {Kind::CardPaymentDocument, 1, "@K01-000042", "K01-000042.lku"},
        {Kind::DeliveryNote, 1, "@L01-000042", "L01-000042.lku"},
        {Kind::Offer, 12, "@T00042", ""},
        {Kind::OrderConfirmation, 11, "@T00042", ""},
        {Kind::LastJobAgain, 0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(invoiceDocumentSeries(c.kind), c.series) << static_cast<int>(c.kind);
        // The same number, prefix and till go to every kind, so a row also shows which of them the
        // kind uses: "RE" appears only for invoices, "01" only for vouchers. The number 42 makes
        // the padding visible, five digits or six.
        const InvoiceDocumentNaming naming = invoiceDocumentNaming(c.kind, 42, "RE", "01");
        EXPECT_EQ(naming.documentNumber, c.number) << static_cast<int>(c.kind);
        EXPECT_EQ(naming.storedName, c.stored) << static_cast<int>(c.kind);
    }
}

TEST(InvoiceDocumentKinds, HeaderRecordsPerKind) {
    InvoiceHeaderValues values;
    // Each field gets a text of its own, so a value that lands in the wrong record cannot pass as
    // the right one.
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
    // Two lines of the seven possible, so that the unfilled address slots can be checked as well.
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
        InvoiceDocumentKind kind;
        std::array<std::string, 7> differing;
    };
    const Case cases[] = {
        {Kind::Invoice, {"R", "M", "P", "E", "I", "H", "X"}},
        {Kind::InternalInvoice, {"R", "M", "P", "E", "I", "H", ""}},
        {Kind::CashInvoice, {"", "", "KÄTEINEN"_w, "KUITATAAN MAKSETUKSI", "", "", ""}},
        {Kind::CardPaymentDocument, {"", "", "KÄTEINEN"_w, "KUITATAAN MAKSETUKSI", "", "", ""}},
        {Kind::DeliveryNote, {"", "M", "", "", "", "H", ""}},
        {Kind::Offer, {"", "", "P", "E", "", "H", ""}},
        {Kind::OrderConfirmation, {"", "", "P", "E", "", "H", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const auto records = invoiceHeaderRecords(c.kind, values);
        // The indexes are one below the record numbers and stand in the order of the table's
        // columns, so both lists must change together.
        const std::array<std::string, 7> differing = {
            records[2], records[5], records[6], records[7], records[8], records[10], records[29]};
        EXPECT_EQ(differing, c.differing);
        // Laid out by index, ten to a row. The blanks at indexes 2, 5 to 8, 10 and 29 only hold
        // the place of records compared above.
        const std::array<std::string, 30> same = {
            "T",       "N",  "",     "D",  "C",  "",    "",    "",   "",   "S",
            "",        "12", "4711", "A1", "A2", "",    "",    "",   "",   "",
            "MYYJÄ"_w, "K1", "K2",   "K3", "Y",  "PUH", "FAX", "B1", "B2", ""};
        // Indexes 15 and 19 are the first and the last address slot left empty by the two lines
        // given; 20 shows that the seller's name follows the address block.
        for (int n : {0, 1, 3, 4, 9, 11, 12, 13, 14, 15, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28})
            EXPECT_EQ(records[n], same[n]) << "record " << n + 1;
    }
}

}  // namespace
}  // namespace invoicing
