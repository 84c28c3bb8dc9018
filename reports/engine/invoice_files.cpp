#include "reports/engine/invoice_files.h"

#include "invoicing/invoice_document_record.h"
#include "platform/file.h"
#include "platform/text.h"

namespace reports::engine {

namespace {

constexpr std::size_t kHeaderBytes = InvoiceHeader::kRecords * invoicing::kDocumentRecordSize;

}  // namespace

InvoiceHeader readInvoiceHeader(const std::string& path) {
    std::string bytes(kHeaderBytes, ' ');
    try {
        const platform::File file = platform::File::openSharedRead(path);
        const std::size_t got = file.readAt(0, bytes);
        // A short file reads its missing records blank.
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(got), bytes.end(), ' ');
    } catch (const platform::FileError&) {
        // Gone since the folder was listed, or unreadable: an invoice without a header.
        bytes.assign(kHeaderBytes, ' ');
    }
    InvoiceHeader header;
    for (std::size_t n = 0; n < header.records.size(); ++n) {
        header.records[n] =
            bytes.substr(n * invoicing::kDocumentRecordSize, invoicing::kDocumentRecordSize);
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
