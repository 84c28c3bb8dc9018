#include "invoicing/invoice_document_kinds.h"

#include <cstdio>

#include "invoicing/invoice_document.h"
#include "platform/text.h"

namespace invoicing {

namespace {

using platform::literals::operator""_w;
namespace kinds = invoice_document;

bool isInvoiceKind(int16_t kind) {
    return kind == kinds::kInvoice || kind == kinds::kInternalInvoice;
}

bool isVoucherKind(int16_t kind) {
    return kind == kinds::kCashInvoice || kind == kinds::kCardPaymentDocument ||
           kind == kinds::kDeliveryNote;
}

std::string zeroFilledNumber(int32_t number, int width) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*d", width, static_cast<int>(number));
    return text;
}

}  // namespace

std::string invoiceDocumentBaseTitle(int16_t kind) {
    switch (kind) {
        case kinds::kInvoice:
        case kinds::kInternalInvoice:
            return "LASKU";
        case kinds::kCashInvoice:
            return " KÄTEISLASKU"_w;
        case kinds::kCardPaymentDocument:
            return " KORTTIMAKSU";
        case kinds::kDeliveryNote:
            return " LÄHETYSLUETTELO"_w;
        case kinds::kOffer:
            return "TARJOUS";
        case kinds::kOrderConfirmation:
            return "TILAUSVAHVISTUS";
        default:
            return {};
    }
}

std::string invoiceDocumentTitle(int16_t kind, bool negativeTotal, bool hasGoodsLines) {
    std::string title = invoiceDocumentBaseTitle(kind);
    if (negativeTotal && kind != kinds::kDeliveryNote) title = "HYVITYS" + title;
    if (kind == kinds::kInternalInvoice) title = "SISÄINEN "_w + title;
    if (kind == kinds::kCashInvoice && !hasGoodsLines) title = " MYYNTITILIIN";
    return platform::trimLeft(title);
}

int16_t invoiceDocumentSeries(int16_t kind) {
    if (kind == kinds::kInvoice) return 6;
    if (kind == kinds::kInternalInvoice) return 7;
    if (isVoucherKind(kind)) return 1;
    if (kind == kinds::kOffer) return 12;
    if (kind == kinds::kOrderConfirmation) return 11;
    return 0;
}

InvoiceDocumentNaming invoiceDocumentNaming(int16_t kind, int32_t number,
                                            const std::string& seriesPrefix,
                                            const std::string& tillId) {
    if (isInvoiceKind(kind)) {
        const std::string documentNumber = seriesPrefix + zeroFilledNumber(number, 5);
        return {documentNumber, documentNumber + ".lku"};
    }
    if (isVoucherKind(kind)) {
        const std::string letter = kind == kinds::kDeliveryNote ? "L" : "K";
        const std::string voucher = letter + tillId + "-" + zeroFilledNumber(number, 6);
        return {"@" + voucher, voucher + ".lku"};
    }
    if (kind == kinds::kOffer || kind == kinds::kOrderConfirmation)
        return {"@T" + zeroFilledNumber(number, 5), ""};
    return {};
}

std::array<std::string, 30> invoiceHeaderRecords(int16_t kind, const InvoiceHeaderValues& values) {
    const bool voucher = kind == kinds::kCashInvoice || kind == kinds::kCardPaymentDocument;
    const bool delivery = kind == kinds::kDeliveryNote;
    const bool offer = kind == kinds::kOffer || kind == kinds::kOrderConfirmation;
    std::array<std::string, 30> records;
    records[0] = values.title;
    records[1] = values.documentNumber;
    records[2] = isInvoiceKind(kind) ? values.referenceNumber : "";
    records[3] = values.invoiceDate;
    records[4] = values.customerReference;
    records[5] = voucher || offer ? "" : values.deliveryText;
    records[6] = voucher ? "KÄTEINEN"_w : delivery ? "" : values.paymentTerm;
    records[7] = voucher ? "KUITATAAN MAKSETUKSI" : delivery ? "" : values.dueDate;
    records[8] = voucher || delivery || offer ? "" : values.overdueInterest;
    records[9] = values.totalText;
    records[10] = voucher ? "" : values.invoiceRemark;
    records[11] = values.lineCount;
    records[12] = values.customerCode;
    for (std::size_t n = 0; n < values.addressLines.size() && n < 7; ++n)
        records[13 + n] = values.addressLines[n];
    records[20] = values.sellerName;
    for (std::size_t n = 0; n < 3; ++n) records[21 + n] = values.storeHeaderLines[n];
    records[24] = values.businessId;
    records[25] = values.phone;
    records[26] = values.fax;
    records[27] = values.bankConnection1;
    records[28] = values.bankConnection2;
    records[29] = kind == kinds::kInvoice ? values.eInvoiceAddress : "";
    return records;
}

}  // namespace invoicing
