// The owed invoice's mark read back as written, whatever bytes its texts hold, and a mark cut
// short anywhere refused.

#include "invoicing/owed_invoice.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(OwedInvoiceMark, ReadsBackAsWrittenAndRefusesEveryCut) {
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored" : "to make");
        const OwedInvoice owed = awkwardMark(stored);
        const std::string bytes = encodeOwedInvoice(owed);
        ASSERT_EQ(decodeOwedInvoice(bytes), owed);
        for (std::size_t length = 0; length < bytes.size(); ++length)
            EXPECT_FALSE(decodeOwedInvoice(bytes.substr(0, length))) << length;
        EXPECT_FALSE(decodeOwedInvoice(bytes + "x"));
    }
}

}  // namespace
}  // namespace invoicing
