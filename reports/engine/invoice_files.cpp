#include "reports/engine/invoice_files.h"

#include <algorithm>
#include <span>

#include "invoicing/invoice_document_record.h"
#include "platform/file.h"
#include "platform/text.h"

namespace reports::engine {

static_assert(InvoiceHeader::kRecordSize == invoicing::kDocumentRecordSize);

InvoiceHeader readInvoiceHeader(const std::string& path, int32_t first) {
    InvoiceHeader header;
    const std::size_t from =
        static_cast<std::size_t>(std::clamp(first, 1, InvoiceHeader::kRecords) - 1) *
        InvoiceHeader::kRecordSize;
    const std::span<char> wanted = std::span(header.bytes).subspan(from);
    try {
        // The name comes from the folder's listing and no till holds an invoice file exclusively:
        // one open, read and close, with no look-up and no share lock.
        const std::size_t got = platform::peekFile(path, static_cast<int64_t>(from), wanted);
        // A short file reads its missing records blank.
        std::fill(wanted.begin() + static_cast<std::ptrdiff_t>(got), wanted.end(), ' ');
    } catch (const platform::FileError&) {
        // Gone since the folder was listed, or unreadable: an invoice without a header.
        std::fill(wanted.begin(), wanted.end(), ' ');
    }
    return header;
}

std::string invoiceStemOf(const core::LogRecord& record) {
    return platform::trimRight(record.documentText.str() + record.itemCode.str());
}

InvoiceFolder::InvoiceFolder(const std::string& folder)
    : folder_(folder), names_(platform::listFolder(folder, "*.lku")) {
    byUpperName_.reserve(names_.size());
    for (const std::string& name : names_) byUpperName_.emplace(platform::upperCase(name), name);
}

std::string InvoiceFolder::pathOf(std::string_view stem) const {
    if (stem.empty() || stem.find_first_of("/\\:") != std::string_view::npos ||
        stem.find("..") != std::string_view::npos) {
        return {};
    }
    const auto found = byUpperName_.find(platform::upperCase(std::string(stem) + ".lku"));
    return found == byUpperName_.end() ? std::string() : folder_ + found->second;
}

}  // namespace reports::engine
