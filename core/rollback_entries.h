#pragma once
// The rollback journal's entries (core/rollback_journal.h): their kinds, how each is laid out with
// its checksum, and the journal read back as whole entries up to the first torn or garbled one.
// Internal to the journal's own files and their tests.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace core::rollback_internal {

// Linked: a file (name) kept whole under a second name (data) until the commit. Append: bytes
// (data) appended after the commit to a file (name) of the length (position) before them. Owed:
// such an append that a committed bracket could not make. OwedMade: a file (name) to be made whole
// with its content (data) that a committed bracket could not make; its position holds the flags
// below. The Owed and OwedMade entries before a Settled one are all that is left to do of the
// brackets before it. Unmade: in a bracket, a file to be made whole after the commit that could
// not be written under its work name before it, noted as an OwedMade entry is. OwedDelete: a file
// (name) to be deleted that a committed bracket could not delete, while it is the file whose
// identity (data) it was then; with no identity, whatever the owed work before it on the file left.
enum class Kind : uint8_t {
    Length = 1,
    Bytes = 2,
    Rename = 3,
    Delete = 4,
    Commit = 5,
    Linked = 6,
    Append = 7,
    Ticket = 8,
    Owed = 9,
    Settled = 10,
    OwedMade = 11,
    Unmade = 12,
    OwedDelete = 13
};

struct Entry {
    Kind kind = Kind::Length;
    std::string name;
    int64_t position = 0;
    std::string data;
    std::size_t end = 0;  // where the entry ends in the journal, when read from it
};

// An owed file's folder is made first when missing.
constexpr int64_t kMakeFolder = 1;
// The owed file is written whole under its work name, and only its rename is left. A pass that
// writes it renames it only once the journal says so: its work name gone then tells the rename
// done, and the file is never made twice, also when its reader has taken it away meanwhile.
constexpr int64_t kWritten = 2;
// A file the bracket created: its length entry carries this, and a rollback removes it.
constexpr int64_t kDidNotExist = -1;

// Appends the entry to `out`, its checksum after it.
void appendEntry(std::string& out, const Entry& entry);
// The whole entries from the start, up to the first one torn or garbled.
std::vector<Entry> readEntries(const std::string& bytes);

// A journal as read: the appends that the brackets settled in it still owe, and the entries of
// the bracket after them (all of it when none was settled). Owed entries in that bracket are a
// settling cut short, and its own appends say the same.
struct Journal {
    std::vector<Entry> all;
    std::vector<Entry> owed;
    std::vector<Entry> bracket;
    std::size_t settledEnd = 0;  // where the bracket's entries begin
};

Journal splitJournal(std::vector<Entry> entries);
// Where the last whole entry read ends.
int64_t endOfEntries(const Journal& found);
bool hasCommitMark(const std::vector<Entry>& entries);

// The path of a file the journal in `folder` names: names in full stand as they are.
std::string pathOf(const std::string& folder, const std::string& name);
// The name a journal in `folder` gives a file: short inside the folder, in full outside it.
std::string relativeName(const std::string& folder, const std::string& path);
std::string folderOf(const std::string& path);

}  // namespace core::rollback_internal
