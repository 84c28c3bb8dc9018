#pragma once
// The invoice files of the data folder as the invoice listings read them: one file per open
// invoice, named by the invoice number with the extension ".lku" (any case), removed when the
// invoice is paid. Records of 84 characters from record 1; the listings read the header records.

#include <array>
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
    std::array<std::string, kRecords> records;

    // Record n (1 to 14), 84 characters.
    const std::string& record(int32_t n) const { return records[static_cast<std::size_t>(n - 1)]; }
};

// The header of the invoice file at `path`; every record blank when it cannot be read.
InvoiceHeader readInvoiceHeader(const std::string& path);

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
