#include "invoicing/owed_paid_documents.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "core/amount_format.h"
#include "core/mark_reader.h"
#include "invoicing/invoice_document_record.h"
#include "platform/text.h"

namespace invoicing {

namespace {

using Kind = InvoiceDocumentKind;

constexpr std::string_view kPaidHeading = "MAKSETUT ASIAKIRJAT\r\n";
constexpr std::size_t kPaidVoucherDigits = 6;
constexpr std::size_t kMostDocuments = 2;
constexpr std::size_t kMostPrintModeBytes = 256;
constexpr std::size_t kMostTotalBytes = 24;
// Far above any sale's document; a mark that claims more is not one of ours.
constexpr std::size_t kMostJobBytes = 2 * 1024 * 1024;
// A total far past any till's sale (raw units of the currency).
constexpr int64_t kMostTotal = 1'000'000'000'000'000;

bool isPaidKind(std::size_t kind) {
    return kind == static_cast<std::size_t>(Kind::CashInvoice) ||
           kind == static_cast<std::size_t>(Kind::CardPaymentDocument);
}

std::optional<platform::Currency> totalOf(std::string_view text) {
    int64_t raw = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), raw);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        raw > kMostTotal || raw < -kMostTotal)
        return std::nullopt;
    return platform::Currency::fromRaw(raw);
}

// A print mode goes into the print program's command line: printable bytes only.
bool isPrintMode(std::string_view mode) {
    for (const char c : mode) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
    return true;
}

// The title a document of `kind` with `total` may carry: as the build titles it, with goods
// lines or without.
bool titleFits(Kind kind, const platform::Currency& total, const std::string& title) {
    for (const bool goods : {true, false}) {
        if (title == invoiceDocumentTitle(kind, total.raw() < 0, goods)) return true;
    }
    return false;
}

// The job's records agree with the entry and the mark: a document of its kind, numbered by this
// voucher of this till, carrying the entry's total.
bool jobFits(const OwedPaidDocument& document, const std::string& voucher,
             const std::string& tillId) {
    const std::string& job = document.job;
    if (job.size() % kDocumentRecordSize != 0 ||
        job.size() / kDocumentRecordSize <= static_cast<std::size_t>(kDocumentHeaderRecords))
        return false;
    const auto record = [&job](int32_t n) {
        return job.substr(static_cast<std::size_t>(n - 1) * kDocumentRecordSize,
                          kDocumentRecordSize);
    };
    const auto number = static_cast<int32_t>(platform::leadingNumber(voucher));
    return titleFits(document.kind, document.total,
                     platform::trim(record(document_record::kTitle))) &&
           record(document_record::kNumber) ==
               documentRecord(
                   invoiceDocumentNaming(document.kind, number, "", tillId).documentNumber) &&
           record(document_record::kTotalText) ==
               documentRecord(core::formatAmount(document.total, 14) + "EUR");
}

std::optional<OwedPaidDocument> readDocument(core::MarkReader& reader) {
    const std::optional<std::size_t> kind = reader.numberField("laji", 99);
    const std::optional<std::size_t> stored = kind ? reader.numberField("tila", 1) : std::nullopt;
    if (!stored || !isPaidKind(*kind)) return std::nullopt;
    const std::optional<std::string> total = reader.text("summa", kMostTotalBytes);
    const std::optional<platform::Currency> amount =
        total ? totalOf(*total) : std::optional<platform::Currency>();
    std::optional<std::string> job = amount ? reader.text("tyo", kMostJobBytes) : std::nullopt;
    if (!job) return std::nullopt;
    return OwedPaidDocument{static_cast<Kind>(*kind), *stored == 1, *amount, std::move(*job)};
}

// The documents in printing order, each kind once; only the first may be stored already, since
// each is handed over before the next.
bool documentsInOrder(const std::vector<OwedPaidDocument>& documents) {
    for (std::size_t n = 1; n < documents.size(); ++n) {
        if (documents[n].stored || documents[n - 1].kind != Kind::CardPaymentDocument ||
            documents[n].kind != Kind::CashInvoice)
            return false;
    }
    return !documents.empty();
}

// The mark's optional cause: none reads as a stop; one written is one of the known others.
std::optional<OwedCause> readCause(core::MarkReader& reader) {
    if (!reader.take("syy=")) return OwedCause::Stopped;
    const std::optional<std::size_t> cause =
        reader.number('\r', static_cast<std::size_t>(OwedCause::HandedOver));
    if (!cause || *cause == 0 || !reader.take("\n")) return std::nullopt;
    return static_cast<OwedCause>(*cause);
}

}  // namespace

bool isPaidDocumentsMark(std::string_view bytes) {
    return bytes.starts_with(kPaidHeading);
}

std::string encodeOwedPaidDocuments(const OwedPaidDocuments& owed) {
    std::string bytes(kPaidHeading);
    core::putMarkValue(bytes, "tosite", owed.voucher);
    // Written only when known, so that a mark without a cause keeps its bytes.
    if (owed.cause != OwedCause::Stopped)
        core::putMarkValue(bytes, "syy", std::to_string(static_cast<int>(owed.cause)));
    core::putMarkText(bytes, "tulostus", owed.printMode);
    core::putMarkValue(bytes, "asiakirjat", std::to_string(owed.documents.size()));
    for (const OwedPaidDocument& document : owed.documents) {
        core::putMarkValue(bytes, "laji", std::to_string(static_cast<int>(document.kind)));
        core::putMarkValue(bytes, "tila", document.stored ? "1" : "0");
        core::putMarkText(bytes, "summa", std::to_string(document.total.raw()));
        core::putMarkText(bytes, "tyo", document.job);
    }
    return bytes;
}

std::optional<OwedPaidDocuments> decodeOwedPaidDocuments(std::string_view bytes,
                                                         const std::string& tillId) {
    core::MarkReader reader(bytes);
    if (!reader.take(kPaidHeading)) return std::nullopt;
    OwedPaidDocuments owed;
    const std::optional<std::string> voucher = reader.digitsField("tosite", kPaidVoucherDigits);
    const std::optional<OwedCause> cause = voucher ? readCause(reader) : std::nullopt;
    std::optional<std::string> printMode =
        cause ? reader.text("tulostus", kMostPrintModeBytes) : std::nullopt;
    const std::optional<std::size_t> count =
        printMode ? reader.numberField("asiakirjat", kMostDocuments) : std::nullopt;
    if (!count || *voucher == std::string(kPaidVoucherDigits, '0') || !isPrintMode(*printMode))
        return std::nullopt;
    owed.voucher = *voucher;
    owed.printMode = std::move(*printMode);
    owed.cause = *cause;
    for (std::size_t n = 0; n < *count; ++n) {
        std::optional<OwedPaidDocument> document = readDocument(reader);
        if (!document || !jobFits(*document, owed.voucher, tillId)) return std::nullopt;
        owed.documents.push_back(std::move(*document));
    }
    // Only a stored document's print is left owed for a cause.
    if (!reader.atEnd() || !documentsInOrder(owed.documents) ||
        (owed.cause != OwedCause::Stopped && !owed.documents.front().stored))
        return std::nullopt;
    return owed;
}

}  // namespace invoicing
