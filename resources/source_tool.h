#pragma once
// What the build tools that turn a readable source into a shipped file have in common: the source
// error with its line, and the run that reads the source, builds the file and puts it in place.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace resources {

// A fault of a source file; line 0 when it concerns the file as a whole.
class SourceError : public std::runtime_error {
  public:
    SourceError(int line, const std::string& reason) : std::runtime_error(reason), line_(line) {}
    int line() const { return line_; }

  private:
    int line_;
};

// A line of a source that holds something: its 1-based number in the source and its text in
// Windows-1252, trailing blanks removed.
struct SourceLine {
    int number = 0;
    std::string text;
};

// The lines of a UTF-8 source (a byte order mark allowed), skipping blank lines and lines that
// begin with '#'. A SourceError for a line that is not valid UTF-8, holds a character that
// Windows-1252 lacks or a control character, and for a source without lines (`whatIsBuilt` names
// what the lines make: "table").
std::vector<SourceLine> readSourceLines(std::string_view source, const std::string& whatIsBuilt);

// Reads `source`, builds the file's bytes with `build` and writes them to `output` (beside it
// first and renamed into place, so a failed run never leaves a partial file that looks up to
// date; a device or pipe named as the output is written to directly). A SourceError is reported
// as "source:line: error: reason" on stderr. Returns the tool's exit code: 0 or 1.
int convertSource(const std::filesystem::path& source, const std::filesystem::path& output,
                  const std::function<std::string(const std::string&)>& build,
                  const std::string& whatIsBuilt);

}  // namespace resources
