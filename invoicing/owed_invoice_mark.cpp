/*
 * Turns an OwedInvoice into the bytes of a mark and back, and names the path the mark lies at.
 * encodeOwedInvoice writes the fields in one fixed order, and decodeOwedInvoice asks for them in
 * that same order: heading, readNumbers, readSaleFacts, an optional cause, the print mode, then
 * the end of the bytes. The first value that is absent or out of range ends the reading with
 * nullopt, so a caller gets a whole mark or none. The kind is read early because the checks of
 * voucher, payment code, heading and cause depend on it.
 */
#include "invoicing/owed_invoice_mark.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

#include "core/mark_reader.h"
#include "core/payment_code.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "invoicing/invoice_text_lines.h"
#include "platform/text.h"

namespace invoicing {

namespace {

constexpr std::string_view kHeading = "LASKU\r\n";
constexpr std::string_view kStoredHeading = "LASKU TALLENNETTU\r\n";
constexpr std::size_t kVoucherDigits = 6;
constexpr std::size_t kLastInvoiceNumber = 99'999;
constexpr std::size_t kLastPaymentCode = 999;
// The days of the years 100 to 9999, the dates the till's calendar has.
constexpr double kFirstDate = -657434;
constexpr double kLastDate = 2958465;
// Far above any field and any sale's lasku.tmp; a mark that claims more is not one of ours.
constexpr std::size_t kMostFieldBytes = 1024;
constexpr std::size_t kMostTextBytes = 2 * 1024 * 1024;

// Without a precision, to_chars writes the shortest text that from_chars reads back as the same
// double, so 45000.5 becomes "45000.5" and keeps its time of day.
std::string dateText(double date) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, date);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::optional<double> readDate(core::MarkReader& reader) {
    std::optional<std::string> text = reader.text("paiva", kMostFieldBytes);
    if (!text) return std::nullopt;
    double date = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), date);
    // from_chars stops at the first character it cannot use, so "45000x" would pass as 45000 if
    // the end were not compared. It also reads "nan", which would slip through both range
    // comparisons because each is false for it; isfinite stops that.
    if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(date) ||
        date < kFirstDate || date > kLastDate)
        return std::nullopt;
    return date;
}

// lasku.tmp's lines as the build reads them: a header naming the customer's key, then lines of
// the invoice text's width.
bool isInvoiceText(const std::string& text) {
    const std::vector<std::string> lines = core::splitTextLines(text);
    // The empty check comes first, as front() needs a line. A header "000042 15.03.2023" gives 42
    // from its first six characters; a key below 1 refuses the text.
    if (lines.empty() || platform::leadingNumber(platform::left(lines.front(), 6)) < 1)
        return false;
    for (const std::string& line : lines) {
        if (line.size() > kInvoiceLineWidth) return false;
    }
    return true;
}

// The short texts of the mark, in their order.
struct TextFields {
    const char* name;
    std::string OwedInvoice::*field;
};
// The writer and the reader both loop over this table, so one row adds a field to both sides. The
// row order is part of the layout: moving a row changes the bytes, and marks already on disk no
// longer match.
constexpr TextFields kTexts[] = {
    {"myyja", &OwedInvoice::sellerName},           {"ehto", &OwedInvoice::paymentTerm},
    {"viite", &OwedInvoice::customerReference},    {"toimitus", &OwedInvoice::deliveryDate},
    {"kehys", &OwedInvoice::customerFrameCaption}, {"ryhma", &OwedInvoice::customerGroup},
    {"lisa", &OwedInvoice::detailCaption},
};

// The payment code a mark of `kind` is made by: a sale on invoice, or an offer or order printed
// on paper.
long paymentCodeOfKind(InvoiceDocumentKind kind) {
    return isOwedPrintKind(kind) ? paymentCodeOfOwedPrint(kind)
                                 : core::codeNumber(core::PaymentCode::Invoice);
}

// Compares the bare number with the kinds a mark may have before readNumbers casts it, so a
// DeliveryNote, though a kind of its own, is refused.
bool isMarkKind(std::size_t kind) {
    for (const InvoiceDocumentKind known :
         {InvoiceDocumentKind::Invoice, InvoiceDocumentKind::InternalInvoice,
          InvoiceDocumentKind::Offer, InvoiceDocumentKind::OrderConfirmation}) {
        if (kind == static_cast<std::size_t>(known)) return true;
    }
    return false;
}

bool readNumbers(core::MarkReader& reader, OwedInvoice& owed) {
    const std::optional<std::string> voucher = reader.digitsField("tosite", kVoucherDigits);
    // Each read is tried only when the one before it gave a value, so a single check afterwards
    // covers the whole chain.
    const std::optional<std::size_t> kind = voucher ? reader.numberField("laji", 99) : std::nullopt;
    if (!kind || !isMarkKind(*kind)) return false;
    owed.kind = static_cast<InvoiceDocumentKind>(*kind);
    // An offer made before the first sale reads voucher series 0; an invoice has its voucher.
    if (*voucher == "000000" && !isOwedPrintKind(owed.kind)) return false;
    const std::optional<std::size_t> number = reader.numberField("numero", kLastInvoiceNumber);
    const std::optional<double> date = number ? readDate(reader) : std::nullopt;
    // The lower bound of the number is checked here: 0 is refused and 1 is the first one taken.
    if (!date || *number < 1) return false;
    owed.voucher = *voucher;
    owed.invoiceNumber = static_cast<int32_t>(*number);
    owed.date = *date;
    return true;
}

bool readSaleFacts(core::MarkReader& reader, OwedInvoice& owed) {
    const std::optional<std::size_t> code = reader.numberField("koodi", kLastPaymentCode);
    const std::optional<std::size_t> goods = code ? reader.numberField("rivit", 1) : std::nullopt;
    // The code must be the one its kind is made by, so an offer's mark that carries the invoice's
    // code is refused.
    if (!goods || *code != static_cast<std::size_t>(paymentCodeOfKind(owed.kind))) return false;
    owed.paymentCode = static_cast<long>(*code);
    owed.hasGoodsLines = *goods == 1;
    for (const TextFields& text : kTexts) {
        std::optional<std::string> value = reader.text(text.name, kMostFieldBytes);
        if (!value) return false;
        owed.*text.field = std::move(*value);
    }
    std::optional<std::string> invoiceText = reader.text("teksti", kMostTextBytes);
    if (!invoiceText || !isInvoiceText(*invoiceText)) return false;
    owed.invoiceText = std::move(*invoiceText);
    return true;
}

}  // namespace

std::string encodeOwedInvoice(const OwedInvoice& owed) {
    // The heading alone carries `stored`; no field repeats it.
    std::string bytes(owed.stored ? kStoredHeading : kHeading);
    core::putMarkValue(bytes, "tosite", owed.voucher);
    core::putMarkValue(bytes, "laji", std::to_string(static_cast<int>(owed.kind)));
    core::putMarkValue(bytes, "numero", std::to_string(owed.invoiceNumber));
    core::putMarkText(bytes, "paiva", dateText(owed.date));
    core::putMarkValue(bytes, "koodi", std::to_string(owed.paymentCode));
    core::putMarkValue(bytes, "rivit", owed.hasGoodsLines ? "1" : "0");
    for (const TextFields& text : kTexts) core::putMarkText(bytes, text.name, owed.*text.field);
    core::putMarkText(bytes, "teksti", owed.invoiceText);
    // Written only when known, so that a mark without a cause keeps its bytes.
    if (owed.cause != OwedCause::Stopped)
        core::putMarkValue(bytes, "syy", std::to_string(static_cast<int>(owed.cause)));
    core::putMarkText(bytes, "tulostus", owed.printMode);
    return bytes;
}

std::optional<OwedInvoice> decodeOwedInvoice(std::string_view bytes) {
    core::MarkReader reader(bytes);
    OwedInvoice owed;
    // The plain heading ends its line right after LASKU, so neither heading is the start of the
    // other and a mark matches one at most.
    owed.stored = reader.take(kStoredHeading);
    if ((!owed.stored && !reader.take(kHeading)) || !readNumbers(reader, owed) ||
        !readSaleFacts(reader, owed))
        return std::nullopt;
    // Without this field the cause stays Stopped, the default of OwedInvoice. With "syy=2" it
    // becomes HandedOver; 0 is refused because the encoder leaves the field out for Stopped.
    if (reader.take("syy=")) {
        const std::optional<std::size_t> cause =
            reader.number('\r', static_cast<std::size_t>(OwedCause::HandedOver));
        // Only a stored document's print is left owed for a cause.
        if (!cause || *cause == 0 || !reader.take("\n") ||
            (!owed.stored && !isOwedPrintKind(owed.kind)))
            return std::nullopt;
        owed.cause = static_cast<OwedCause>(*cause);
    }
    std::optional<std::string> printMode = reader.text("tulostus", kMostFieldBytes);
    // Bytes after the print mode refuse the mark, and so does the stored heading on an offer or
    // order confirmation, since that heading belongs to invoices.
    if (!printMode || !reader.atEnd() || (owed.stored && isOwedPrintKind(owed.kind)))
        return std::nullopt;
    owed.printMode = std::move(*printMode);
    return owed;
}

std::string owedInvoicePath(const core::Till& till) {
    // No separator is added, so workFolder has to end in one.
    return till.workFolder + "DALMO." + till.storeRecord.tillId.str() + "J";
}

bool isOwedPrintKind(InvoiceDocumentKind kind) {
    return kind == InvoiceDocumentKind::Offer || kind == InvoiceDocumentKind::OrderConfirmation;
}

// Each kind other than Offer gets the order's code here, so callers ask isOwedPrintKind first.
long paymentCodeOfOwedPrint(InvoiceDocumentKind kind) {
    return kind == InvoiceDocumentKind::Offer ? core::codeNumber(core::PaymentCode::OfferPrinted)
                                              : core::codeNumber(core::PaymentCode::OrderPrinted);
}

}  // namespace invoicing
