/*
 * Rewrites two item files into wider copies and queues each copy to replace its original.
 * convertItemRecordLength opens each old file exclusively, createConverted enters the target in
 * the rollback journal before emptying it, and convertRecords fills it block by block. Both
 * renames are asked for only after both copies are written, and a file error on the way ends the
 * program through endForOtherTills.
 */
#include "core/item_record_length.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace core {

namespace {

using platform::File;

constexpr int64_t kKeptHead = 132;
constexpr int64_t kOldText = 124;
constexpr int64_t kNewText = 200;
constexpr int64_t kKeptTail = 24;
// 132 + 124 + 24 = 280 and 132 + 200 + 24 = 356: a part length changed without its record length
// stops the build.
static_assert(kKeptHead + kOldText + kKeptTail == kOldItemRecordLength);
static_assert(kKeptHead + kNewText + kKeptTail == kItemRecordLength);
// Records converted at a time: large reads and writes, a bounded buffer.
constexpr int64_t kRecordsPerBlock = 4096;

struct ItemFileConversion {
    const char* oldName;
    const char* newName;
};
constexpr ItemFileConversion kItemFileConversions[] = {{"DALMO.002", "DALMO.222"},
                                                       {"DALMO.003", "DALMO.333"}};

// The new file, removed again by a rollback of the bracket.
File createConverted(Till& till, const std::string& path) {
    // The rollback journal must learn of the file before the open below can create it or the
    // truncate empties it; afterwards there would be no earlier state to keep.
    if (platform::fileExists(path)) {
        till.rollbackJournal.keepWhole(File::openSharedRead(path));
    } else {
        till.rollbackJournal.beforeCreate(platform::resolvePath(path));
    }
    File file = File::open(path, platform::Access::ReadWrite, platform::Share::DenyAll,
                           platform::Create::IfMissing);
    file.truncate(0);
    return file;
}

// Rounding to the nearest record means a tail of 140 bytes or more counts: 700 bytes give (700 +
// 140) / 280 = 3 records, 690 give 2.
void convertRecords(const File& from, File& to) {
    // A torn last record counts as a whole one (the length rounded), its missing bytes blank.
    const int64_t count = (from.size() + kOldItemRecordLength / 2) / kOldItemRecordLength;
    std::vector<char> old(static_cast<std::size_t>(kRecordsPerBlock * kOldItemRecordLength));
    std::vector<char> widened(static_cast<std::size_t>(kRecordsPerBlock * kItemRecordLength));
    for (int64_t first = 0; first < count; first += kRecordsPerBlock) {
        const int64_t records = std::min(kRecordsPerBlock, count - first);
        // The buffer still holds the previous block, so without fresh blanks a short read at the
        // end would leave old records' bytes in the torn one.
        std::fill(old.begin(), old.end(), ' ');
        from.readAt(
            first * kOldItemRecordLength,
            std::span(old.data(), static_cast<std::size_t>(records * kOldItemRecordLength)));
        for (int64_t n = 0; n < records; ++n) {
            const char* in = old.data() + n * kOldItemRecordLength;
            char* out = widened.data() + n * kItemRecordLength;
            std::copy_n(in, kKeptHead + kOldText, out);
            std::fill_n(out + kKeptHead + kOldText, kNewText - kOldText, ' ');
            // The tail moves from offset 256 to 332, behind the 76 blanks just added.
            std::copy_n(in + kKeptHead + kOldText, kKeptTail, out + kKeptHead + kNewText);
        }
        to.writeAt(first * kItemRecordLength,
                   std::span<const char>(widened.data(),
                                         static_cast<std::size_t>(records * kItemRecordLength)));
    }
    to.sync();
}

[[noreturn]] void endForOtherTills(Till& till) {
    till.boxes.show(platform::w(" Sulje ensin kaikki muut työasemat "), ui::kOkOnly + ui::kIconStop,
                    platform::w(" Päivitysohje "));
    throw ProgramExit(1);
}

}  // namespace

void convertItemRecordLength(Till& till) {
    if (till.writeModeDepth < 1) {
        throw std::logic_error("convertItemRecordLength needs the write-mode bracket");
    }
    // The till's own handles go first, so that they cannot stand in the way of the exclusive
    // opens. Nothing here reopens these slots.
    till.files.close(kItemSlot);
    till.files.close(kItemHistorySlot);
    try {
        // Held to the end: no other till opens the old files while they are converted.
        std::vector<File> held;
        for (const ItemFileConversion& files : kItemFileConversions) {
            // This reference holds only for its own turn of the loop: the next emplace_back may
            // move the vector's elements.
            const File& from =
                held.emplace_back(File::openExclusive(till.dataFolder + files.oldName));
            File to = createConverted(till, till.dataFolder + files.newName);
            convertRecords(from, to);
        }
        // Nothing replaced before both are written; the renames wait for the commit.
        for (const ItemFileConversion& files : kItemFileConversions) {
            renameWithBracket(till, till.dataFolder + files.newName,
                              till.dataFolder + files.oldName);
        }
    } catch (const platform::FileError&) {
        // Leaving the try block has already closed the held files when the box appears.
        endForOtherTills(till);
    }
}

}  // namespace core
