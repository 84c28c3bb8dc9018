#pragma once
// A text file of the settlement batch written under a temporary name beside its own ("~"
// appended) and put in place only once every file of the run is complete, so that a run that
// fails, or a till that dies, leaves the earlier files of that batch number as they were.

#include <optional>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace core {
struct Till;
}  // namespace core

namespace cards {

class BatchTemporaryFile {
  public:
    // Creates the temporary of `target` (a path of the data folder) empty; the write bracket's
    // journal notes it, so that a rollback removes it. Throws platform::FileError naming target.
    BatchTemporaryFile(core::Till& till, std::string target);
    // A temporary never put in place goes.
    ~BatchTemporaryFile();
    BatchTemporaryFile(const BatchTemporaryFile&) = delete;
    BatchTemporaryFile& operator=(const BatchTemporaryFile&) = delete;

    // One line, ended by CR LF; lines are gathered and written in large pieces.
    void line(std::string_view text);
    // Writes what is gathered; outside a bracket also flushes the file to disk.
    void complete();
    // Renames the temporary over the target when the bracket commits (at once outside one).
    void placeAtCommit();

    const std::string& target() const { return target_; }

  private:
    void writeGathered();
    [[noreturn]] void fail(const platform::FileError& error) const;

    core::Till& till_;
    std::string target_;
    std::string temporary_;
    std::optional<platform::File> file_;
    std::string gathered_;
    int64_t written_ = 0;
    bool placed_ = false;
};

}  // namespace cards
