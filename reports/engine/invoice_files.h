#pragma once
// The invoice files of the data folder as the invoice listings read them: one file per open
// invoice, named by the invoice number with the extension ".lku" (any case), removed when the
// invoice is paid. Records of 84 characters from record 1; the listings read the header records.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/log_record.h"

namespace reports::engine {

// The header records the listings read, 1 to 14; a record past the end of a short file is blank.
struct InvoiceHeader {
    static constexpr int32_t kRecords = 14;
    static constexpr std::size_t kRecordSize = 84;
    std::string bytes = std::string(kRecords * kRecordSize, ' ');

    // Record n (1 to 14), 84 characters.
    std::string_view record(int32_t n) const {
        return std::string_view(bytes).substr(static_cast<std::size_t>(n - 1) * kRecordSize,
                                              kRecordSize);
    }
};

// The header of the invoice file at `path`, a name of a listing of its folder, read from record
// `first` on (the records before it blank, for a listing that needs only the later ones); every
// record blank when it cannot be read.
InvoiceHeader readInvoiceHeader(const std::string& path, int32_t first = 1);

// The invoice number a journal posting names: its document text and item code, right-trimmed.
std::string invoiceStemOf(const core::LogRecord& record);

// The ".lku" files of a folder, listed once: the names in order (case ignored), and each file
// found by its stem whatever the case.
class InvoiceFolder {
  public:
    explicit InvoiceFolder(const std::string& folder);

    const std::vector<std::string>& names() const { return names_; }
    // The path of the stem's file; "" when the folder holds none, and for a stem that could
    // reach outside the folder ("/", "\", ":" or "..") or is empty.
    std::string pathOf(std::string_view stem) const;

  private:
    std::string folder_;
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::string> byUpperName_;
};

}  // namespace reports::engine
