#pragma once
// The plain layout of the marks a till leaves in its work folder for its next start (a receipt or
// an invoice owed by a stored voucher): a heading line, then fields in a fixed order, each
// "name=value" on a line of its own, text fields and lists carrying their lengths so that any
// byte may stand in them. The marks lie where other tills and people may write, so a reader takes
// only the exact layout: every length and number is bounded, and anything else is refused.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Deletes the mark at `path` and flushes its folder; nothing when there is none. Throws
// platform::FileError naming it.
void deleteMarkFile(const std::string& path, const std::string& folder);

// "name=<count>" and each line as "<length>:<bytes>".
void putMarkLines(std::string& bytes, std::string_view name, const std::vector<std::string>& lines);
// "name=<length>:<bytes>".
void putMarkText(std::string& bytes, std::string_view name, std::string_view text);
// "name=<value>".
void putMarkValue(std::string& bytes, std::string_view name, std::string_view value);

// Reads a mark's parts in order, each checked against its layout; nullopt or false for bytes not
// of it.
class MarkReader {
  public:
    explicit MarkReader(std::string_view bytes) : rest_(bytes) {}

    bool take(std::string_view expected);
    // A number up to `most` ended by `end`.
    std::optional<std::size_t> number(char end, std::size_t most);
    // Lines written by putMarkLines: at most `mostLines` of at most `mostWidth` bytes each.
    std::optional<std::vector<std::string>> lines(std::string_view name, std::size_t mostLines,
                                                  std::size_t mostWidth);
    // A text written by putMarkText of at most `most` bytes.
    std::optional<std::string> text(std::string_view name, std::size_t most);
    // A value written by putMarkValue of exactly `count` digits.
    std::optional<std::string> digitsField(std::string_view name, std::size_t count);
    // A value written by putMarkValue as a number up to `most`.
    std::optional<std::size_t> numberField(std::string_view name, std::size_t most);
    std::optional<std::string> digits(std::size_t count);
    bool atEnd() const { return rest_.empty(); }

  private:
    std::optional<std::string> sized(std::size_t most);
    std::string_view rest_;
};

}  // namespace core
