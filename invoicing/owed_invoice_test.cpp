// The owed invoice's mark read back as written, whatever bytes its texts hold, and a mark cut
// short anywhere refused.

#include "invoicing/owed_invoice.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/text.h"

namespace invoicing {
namespace {

using namespace platform::literals;

OwedInvoice awkwardMark(bool stored) {
    OwedInvoice owed;
    owed.voucher = "004711";
    owed.kind = InvoiceDocumentKind::InternalInvoice;
    owed.invoiceNumber = 99999;
    owed.date = 45000.5;
    owed.sellerName = "MATTI=MEIKÄLÄINEN"_w;
    owed.paymentTerm = "14 PV NETTO\r\n7:";
    owed.customerReference = "";
    owed.deliveryDate = "15.03.2023";
    owed.paymentCode = 6;
    owed.hasGoodsLines = stored;
    owed.customerFrameCaption = "Merkintä: 12:34"_w;
    owed.customerGroup = "SISÄINEN"_w;
    owed.detailCaption = "teksti=3:abc\r\n";
    owed.invoiceText = "000042 15.03.2023\r\n" + std::string(98, 'X') + "\r\n";
    owed.stored = stored;
    owed.printMode = stored ? "VAT=FI123" : "";
    return owed;
}

// An offer's or order's mark: the voucher series may still stand at 0.
OwedInvoice printMark(InvoiceDocumentKind kind, long paymentCode) {
    OwedInvoice owed = awkwardMark(false);
    owed.voucher = "000000";
    owed.kind = kind;
    owed.invoiceNumber = 1;
    owed.paymentCode = paymentCode;
    return owed;
}

TEST(OwedInvoiceMark, ReadsBackAsWrittenAndRefusesEveryCut) {
    const std::pair<const char*, OwedInvoice> marks[] = {
        {"to make", awkwardMark(false)},
        {"stored", awkwardMark(true)},
        {"offer", printMark(InvoiceDocumentKind::Offer, 89)},
        {"order confirmation", printMark(InvoiceDocumentKind::OrderConfirmation, 99)},
    };
    for (const auto& [name, owed] : marks) {
        SCOPED_TRACE(name);
        const std::string bytes = encodeOwedInvoice(owed);
        ASSERT_EQ(decodeOwedInvoice(bytes), owed);
        for (std::size_t length = 0; length < bytes.size(); ++length)
            EXPECT_FALSE(decodeOwedInvoice(bytes.substr(0, length))) << length;
        EXPECT_FALSE(decodeOwedInvoice(bytes + "x"));
    }
}

// A value outside the domain of its kind: an offer's mark never moves money as an invoice's
// does, nor an invoice's read as an offer's.
TEST(OwedInvoiceMark, RefusesAKindWithAnotherKindsValues) {
    const auto changed = [](OwedInvoice owed, const auto& change) {
        change(owed);
        return owed;
    };
    const std::pair<const char*, OwedInvoice> marks[] = {
        {"an offer made by the invoice's code", printMark(InvoiceDocumentKind::Offer, 6)},
        {"an offer made by the order's code", printMark(InvoiceDocumentKind::Offer, 99)},
        {"an order made by the offer's code",
         printMark(InvoiceDocumentKind::OrderConfirmation, 89)},
        {"an invoice made by the offer's code",
         changed(awkwardMark(false), [](OwedInvoice& o) { o.paymentCode = 89; })},
        {"an invoice of voucher 000000",
         changed(awkwardMark(false), [](OwedInvoice& o) { o.voucher = "000000"; })},
        {"an offer marked stored", changed(printMark(InvoiceDocumentKind::Offer, 89),
                                           [](OwedInvoice& o) { o.stored = true; })},
        {"a delivery note",
         changed(awkwardMark(false),
                 [](OwedInvoice& o) { o.kind = InvoiceDocumentKind::DeliveryNote; })},
        {"offer number 0", changed(printMark(InvoiceDocumentKind::Offer, 89),
                                   [](OwedInvoice& o) { o.invoiceNumber = 0; })},
    };
    for (const auto& [name, owed] : marks) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(decodeOwedInvoice(encodeOwedInvoice(owed)));
    }
}

}  // namespace
}  // namespace invoicing
