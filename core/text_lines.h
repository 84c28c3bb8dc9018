#pragma once
// Text files of the data folder read as lines: the card tables and other small files that other
// programs write for the till.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file.h"

namespace core {

struct Till;

// The lines of a text file (CR LF, LF or CR ends a line; the name is found without regard to
// case); nullopt when the file does not exist. A file that cannot be read is named in a message
// and gives no lines.
std::optional<std::vector<std::string>> readTextLines(Till& till, const std::string& path);
// The bytes of a text file found so; nullopt when it does not exist or cannot be read (then it is
// named in a message).
std::optional<std::string> readTextFile(Till& till, const std::string& path);
// The same for a file of the data folder.
std::optional<std::vector<std::string>> readDataTextLines(Till& till, const std::string& name);
// The lines of a text already read (CR LF, LF or CR ends a line; an ending after the last line
// makes no empty line).
std::vector<std::string> splitTextLines(std::string_view text);
// The same lines as views into the text, for a reader that copies none of them whole.
std::vector<std::string_view> textLineViews(std::string_view text);

// What a replace below adds to the file's name for its work name.
inline constexpr const char* kReplacementSuffix = ".uusi";

// Replaces the file with `content`, written under another name and renamed over it once on the
// disk, so that a write cut short leaves the old file or none, never a part of the new one; the
// new name is on the disk too when it returns. What stands at the work name that is no plain file
// of its own goes aside and is told (clearWorkNameTold). Throws platform::FileError;
// ReplacedNotFlushed when the rename is done but the folder's flush failed.
void replaceTextFile(const Till& till, const std::string& path, std::string_view content);
// The same for a file of the user's own (platform/own_state_folder.h): the new content is
// readable and writable by the user alone (0600) before it takes the name, whatever the umask.
void replaceOwnTextFile(const Till& till, const std::string& path, std::string_view content);
// The work name of a replace of `path` that a kill or a power cut left, removed at a time when no
// replace of the file can be under way (core::removeLeftWorkNameTold).
void removeLeftReplacementTold(const Till& till, const std::string& path);
// The work file of a replace of `path` given up on a failing disk, whose removal failed as well:
// deleted, when it is there, with the file that is removed for good. Its failure is not passed
// on: a replace of the file begun later empties the work file first.
void deleteLeftReplacement(const std::string& path);

// The file holds its new content for every reader; only the disk did not confirm its new name, so
// a power cut may still bring the old one back. The message says so.
class ReplacedNotFlushed : public platform::FileError {
  public:
    using platform::FileError::FileError;
};

// Appends `content` and forces it to the disk. A failure cuts the file back to its length before
// (a file created here goes again) and is passed on: the content is appended whole or not at all.
// Throws platform::FileError; AppendLeftInFile when the cut failed as well.
void appendTextFile(const std::string& path, std::string_view content);

// An append that failed and could not be taken back: all, part or none of its lines may stand
// at the file's end, where every reader sees them. The message says so; its catcher says what
// becomes of the lines, so that nobody writes them a second time unknowingly.
class AppendLeftInFile : public platform::FileError {
  public:
    AppendLeftInFile(const std::string& what, platform::OpenFailure failure, int64_t lengthBefore)
        : platform::FileError(what, std::move(failure)), lengthBefore_(lengthBefore) {}
    // The file's length before the append; -1 when the append created it.
    int64_t lengthBefore() const { return lengthBefore_; }

  private:
    int64_t lengthBefore_;
};

// A line cut or padded with blanks to `width` characters.
std::string fittedLine(std::string_view line, std::size_t width);

}  // namespace core
