#pragma once
// The detail rows file DALMO.TXT of the program folder while the day close writes it: created
// anew with its six header rows, the rows appended in selection order.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file.h"

namespace core {
struct Till;
}

namespace dayclose {

// The length of a file that holds the header rows and no detail row.
inline constexpr int64_t kDetailHeaderBytes = 600;

// DALMO.TXT of the program folder.
std::string detailRowsPath(const core::Till& till);

class DetailRowsFile {
  public:
    // Creates the file anew with rows 1 to 6. Throws platform::FileError.
    explicit DetailRowsFile(core::Till& till);
    // A row of 98 characters.
    void write(const std::string& row);
    // Writes what is pending and closes the file; its length.
    int64_t close();
    // Why the rows could not all be written (a full disk); empty when they were.
    const std::string& failure() const { return failure_; }

  private:
    void flush();

    std::optional<platform::File> file_;
    std::string failure_;
    int64_t written_ = 0;
    std::string pending_;
};

}  // namespace dayclose
