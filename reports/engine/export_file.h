#pragma once
// An export file of a report, gathered during the report's pass and put in place only after it
// has ended: a cancelled or failed run leaves the file of the run before whole and no part of its
// own.

#include <string>
#include <string_view>

namespace core {
struct Till;
}

namespace reports::engine {

class ExportFile {
  public:
    explicit ExportFile(std::string path) : path_(std::move(path)) {}

    void add(std::string_view line) { content_ += line; }
    // Replaces the file with what was added, written under a name of its own and renamed over it.
    // False when it could not be written: the user is told, naming the file, and the file as it
    // was stays.
    bool put(core::Till& till) const;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::string content_;
};

}  // namespace reports::engine
