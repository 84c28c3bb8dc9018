/*
 * Copies a range of fixed-size card records from the shared file into a work file, and walks
 * through that file afterwards. Both directions move blocks of up to 4096 records and pass over an
 * incomplete record at the end. The copy must be made before it is read.
 */
#include "cards/card_work_copy.h"

#include <algorithm>
#include <vector>

#include "cards/settlement_batch_lines.h"
#include "platform/file.h"

namespace cards {

namespace {

// Records moved per read: large enough that a batch of tens of thousands needs few calls.
constexpr int64_t kCopyChunkRecords = 4096;

}  // namespace

CardRangeCopy copyOpenCardRange(const std::string& transactions, const std::string& workCopy,
                                int32_t first) {
    // Opened and emptied before the source is looked for, so a missing source still leaves an
    // empty copy instead of an earlier run's records.
    platform::File copy =
        platform::File::open(workCopy, platform::Access::ReadWrite, platform::Share::DenyWrite,
                             platform::Create::IfMissing);
    copy.truncate(0);
    CardRangeCopy result;
    if (!platform::fileExists(transactions)) return result;
    const platform::File source = platform::File::openSharedRead(transactions);
    const int64_t recordSize = static_cast<int64_t>(kCardRecordSize);
    // The division drops a torn tail: 5 records of 83 bytes and 40 more give 455 / 83 = 5. The
    // size is taken once, so records appended during the copying are left out.
    const int64_t whole = source.size() / recordSize;
    result.lastRecord = static_cast<int32_t>(whole);
    // Record numbers start at 1, and 0 or less counts as 1. With first 9 and five whole records,
    // start is 8 and the loop does not run.
    const int64_t start = std::max<int64_t>(first, 1) - 1;
    std::vector<char> buffer;
    for (int64_t at = start; at < whole; at += kCopyChunkRecords) {
        const int64_t count = std::min(kCopyChunkRecords, whole - at);
        buffer.resize(static_cast<std::size_t>(count * recordSize));
        const std::size_t read = source.readAt(at * recordSize, buffer);
        // A short read means the source shrank after its size was taken. The blocks written so far
        // stay in the work copy.
        if (read != buffer.size()) {
            throw platform::FileError(transactions + ": tietueiden luku katkesi",
                                      {platform::OpenFailure::Kind::Other, 0, transactions});
        }
        // Shifted back by start, so the first copied record lands at offset 0.
        copy.writeAt((at - start) * recordSize, buffer);
        result.copied += static_cast<int32_t>(count);
    }
    return result;
}

bool readWorkCopy(const std::string& workCopy,
                  const std::function<bool(std::string_view record)>& each) {
    const platform::File copy = platform::File::openSharedRead(workCopy);
    const std::size_t recordSize = kCardRecordSize;
    std::vector<char> buffer(static_cast<std::size_t>(kCopyChunkRecords) * recordSize);
    for (int64_t at = 0;; at += static_cast<int64_t>(buffer.size())) {
        const std::size_t read = copy.readAt(at, buffer);
        for (std::size_t offset = 0; offset + recordSize <= read; offset += recordSize) {
            // The view points into the reused buffer, so `each` must copy whatever it keeps beyond
            // the call.
            if (!each(std::string_view(buffer.data() + offset, recordSize))) return false;
        }
        // A short block marks the end of the file. When the file fills its blocks exactly, one
        // more read returns nothing and ends the loop.
        if (read < buffer.size()) return true;
    }
}

}  // namespace cards
