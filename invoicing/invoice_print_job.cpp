/*
 * Holds a document as one string of equal records padded with blanks, so that it can be saved in a
 * single write. Headers are replaced in place, while each print line also sets the end of the
 * string and the next position.
 */
#include "invoicing/invoice_print_job.h"

#include <span>
#include <stdexcept>

#include "invoicing/invoice_document_record.h"
#include "platform/file.h"

namespace invoicing {

namespace {

// With 84-byte records, record 31 starts at 30 * 84 = 2520. A record below 1 would turn into a
// huge unsigned offset, hence the throw.
std::size_t offsetOfRecord(int32_t record) {
    if (record < 1) throw std::out_of_range("invoice document record " + std::to_string(record));
    return static_cast<std::size_t>(record - 1) * kDocumentRecordSize;
}

}  // namespace

InvoicePrintJob::InvoicePrintJob()
    : bytes_(kDocumentHeaderRecords * kDocumentRecordSize, ' '), next_(kFirstPrintLineRecord) {}

void InvoicePrintJob::setHeader(int32_t record, std::string_view text) {
    if (record > kDocumentHeaderRecords) throw std::out_of_range("invoice document header");
    bytes_.replace(offsetOfRecord(record), kDocumentRecordSize, documentRecord(text));
}

void InvoicePrintJob::write(std::string_view text) {
    writeAt(next_, text);
}

void InvoicePrintJob::writeAt(int32_t record, std::string_view text) {
    const std::size_t offset = offsetOfRecord(record);
    // Records skipped over read as blanks, as the gap of a random file does.
    bytes_.resize(offset, ' ');
    // Cutting or padding to exactly one record keeps the size a multiple of it, which recordCount
    // relies on.
    const std::size_t kept = std::min(text.size(), kDocumentRecordSize);
    bytes_.append(text.substr(0, kept));
    bytes_.append(kDocumentRecordSize - kept, ' ');
    next_ = record + 1;
}

int32_t InvoicePrintJob::recordCount() const {
    return static_cast<int32_t>(bytes_.size() / kDocumentRecordSize);
}

std::string InvoicePrintJob::record(int32_t n) const {
    if (n < 1 || n > recordCount()) return std::string(kDocumentRecordSize, ' ');
    return bytes_.substr(offsetOfRecord(n), kDocumentRecordSize);
}

std::string printJobPath(const std::string& workFolder) {
    return workFolder + "DAL03.DAX";
}

void saveInvoicePrintJob(const InvoicePrintJob& job, const std::string& path) {
    platform::File file = platform::File::open(
        path, platform::Access::ReadWrite, platform::Share::DenyWrite, platform::Create::IfMissing);
    // An existing file is opened with its contents, so a longer earlier job would otherwise leave
    // its tail.
    file.truncate(0);
    file.writeAt(0, std::span(job.bytes().data(), job.bytes().size()));
}

}  // namespace invoicing
