/*
 * Works out titles, numbers, names and header records from the document kind by comparisons and
 * string building alone. No state is kept between calls, so they may come in any order. The two
 * kind tests are shared: series, naming and header records branch on them, and the full title
 * starts from the base title. The header records take the title and document number from the
 * values as given, so a caller has to work those out first.
 */
#include "invoicing/invoice_document_kinds.h"

#include <cstdio>

#include "platform/text.h"

namespace invoicing {

namespace {

using platform::literals::operator""_w;
using Kind = InvoiceDocumentKind;

// The width is a minimum: 42 at width 5 gives "00042", but 1234567 at width 6 keeps its seven
// digits. A minus sign takes one of the places, so -42 at width 5 gives "-0042".
std::string zeroFilledNumber(int32_t number, int width) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*d", width, static_cast<int>(number));
    return text;
}

}  // namespace

bool isInvoiceKind(InvoiceDocumentKind kind) {
    return kind == Kind::Invoice || kind == Kind::InternalInvoice;
}

bool isVoucherKind(InvoiceDocumentKind kind) {
    return kind == Kind::CashInvoice || kind == Kind::CardPaymentDocument ||
           kind == Kind::DeliveryNote;
}

std::string invoiceDocumentBaseTitle(InvoiceDocumentKind kind) {
    switch (kind) {
        case Kind::Invoice:
        case Kind::InternalInvoice:
            return "LASKU";
        case Kind::CashInvoice:
            return " KÄTEISLASKU"_w;
        case Kind::CardPaymentDocument:
            return " KORTTIMAKSU";
        case Kind::DeliveryNote:
            return " LÄHETYSLUETTELO"_w;
        case Kind::Offer:
            return "TARJOUS";
        case Kind::OrderConfirmation:
            return "TILAUSVAHVISTUS";
        default:
            return {};
    }
}

std::string invoiceDocumentTitle(InvoiceDocumentKind kind, bool negativeTotal, bool hasGoodsLines) {
    std::string title = invoiceDocumentBaseTitle(kind);
    // A base title's leading blank parts it from this word: " KÄTEISLASKU" becomes "HYVITYS
    // KÄTEISLASKU", while "LASKU" joins up as "HYVITYSLASKU". The blank must therefore stay until
    // the final trim.
    if (negativeTotal && kind != Kind::DeliveryNote) title = "HYVITYS" + title;
    if (kind == Kind::InternalInvoice) title = "SISÄINEN "_w + title;
    // Replaces the whole title, so it has to follow the sign step: a negative cash invoice without
    // goods lines loses its "HYVITYS" here.
    if (kind == Kind::CashInvoice && !hasGoodsLines) title = " MYYNTITILIIN";
    return platform::trimLeft(title);
}

int16_t invoiceDocumentSeries(InvoiceDocumentKind kind) {
    if (kind == Kind::Invoice) return 6;
    if (kind == Kind::InternalInvoice) return 7;
    if (isVoucherKind(kind)) return 1;
    if (kind == Kind::Offer) return 12;
    if (kind == Kind::OrderConfirmation) return 11;
    return 0;
}

InvoiceDocumentNaming invoiceDocumentNaming(InvoiceDocumentKind kind, int32_t number,
                                            const std::string& seriesPrefix,
                                            const std::string& tillId) {
    if (isInvoiceKind(kind)) {
        // External and internal invoices are built alike, so only the prefix keeps their equal
        // numbers from sharing a stored name.
        const std::string documentNumber = seriesPrefix + zeroFilledNumber(number, 5);
        return {documentNumber, documentNumber + ".lku"};
    }
    if (isVoucherKind(kind)) {
        const std::string letter = kind == Kind::DeliveryNote ? "L" : "K";
        // The "@" belongs to the document number alone: number 42 of till "01" gives
        // "@K01-000042", stored as "K01-000042.lku".
        const std::string voucher = letter + tillId + "-" + zeroFilledNumber(number, 6);
        return {"@" + voucher, voucher + ".lku"};
    }
    if (kind == Kind::Offer || kind == Kind::OrderConfirmation)
        return {"@T" + zeroFilledNumber(number, 5), ""};
    return {};
}

std::array<std::string, 30> invoiceHeaderRecords(InvoiceDocumentKind kind,
                                                 const InvoiceHeaderValues& values) {
    // Narrower than isVoucherKind: a delivery note keeps its delivery text and remark and gets no
    // cash wording.
    const bool voucher = kind == Kind::CashInvoice || kind == Kind::CardPaymentDocument;
    const bool delivery = kind == Kind::DeliveryNote;
    const bool offer = kind == Kind::Offer || kind == Kind::OrderConfirmation;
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
    // Lines past the seventh are dropped, since index 20 is the seller's name; slots without a
    // line stay empty.
    for (std::size_t n = 0; n < values.addressLines.size() && n < 7; ++n)
        records[13 + n] = values.addressLines[n];
    records[20] = values.sellerName;
    for (std::size_t n = 0; n < 3; ++n) records[21 + n] = values.storeHeaderLines[n];
    records[24] = values.businessId;
    records[25] = values.phone;
    records[26] = values.fax;
    records[27] = values.bankConnection1;
    records[28] = values.bankConnection2;
    records[29] = kind == Kind::Invoice ? values.eInvoiceAddress : "";
    return records;
}

}  // namespace invoicing
