#pragma once
// An export file of a report, written during the report's pass under a name of its own and put
// in place only after the pass has ended: a cancelled or failed run leaves the file of the run
// before whole and no part of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace core {
struct Till;
}

namespace reports::engine {

class ExportFile {
  public:
    // Creates the temporary file beside `path`. When it cannot be created the user is told,
    // naming the file, and the lines added go nowhere.
    ExportFile(core::Till& till, std::string path);
    // A file not put in place leaves no temporary behind.
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    void add(std::string_view line);
    // Forces the file to the disk and renames it over `path`. False when it could not be written:
    // the user is told, naming the file, and the file as it was stays. A folder that cannot be
    // flushed after the rename is told too, but the new file is in place and put() is true.
    bool put();

  private:
    void writePending();
    void tell(const std::string& reason) const;
    void tellUnconfirmed(const std::string& reason) const;

    core::Till& till_;
    std::string path_;
    std::string target_;
    std::string temporary_;
    std::optional<platform::File> file_;
    // Lines not yet written, written a megabyte at a time.
    std::string pending_;
    int64_t written_ = 0;
    std::optional<std::string> failure_;
    bool placed_ = false;
};

}  // namespace reports::engine
