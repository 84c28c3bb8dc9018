/*
 * Serves journal records by number from a stretch kept in memory, falling back to the file for the
 * rest. The constructor measures the stretch and takes room without reading anything; read then
 * asks stored, which loads a block on first use. The room goes back when the stretch is destroyed,
 * its pages still mapped for the next one.
 */
#include "reports/engine/period_journal.h"

#include <algorithm>

#include "core/file_table.h"
#include "platform/huge_page_memory.h"
#include "platform/record_codec.h"

namespace reports::engine {

namespace {

// Records per read: a year's journal in a few hundred reads.
constexpr int32_t kBlockRecords = 4096;
// A whole number of records, so none straddles two blocks.
constexpr std::size_t kBlockBytes = kBlockRecords * core::LogRecord::kSize;
// The room grows by more than asked, so that the records the tills append between two runs do not
// make each run take fresh room.
constexpr std::size_t kRoomSteps = 8 * 1024 * 1024;

}  // namespace

std::span<char> JournalRoom::take(std::size_t bytes) {
    taken_ = true;
    if (bytes > size_) {
        // An eighth more, rounded up to 8 MiB steps: 80 MiB asked gives 90, then 96.
        const std::size_t grown = (bytes + bytes / 8 + kRoomSteps - 1) / kRoomSteps * kRoomSteps;
        char* const fresh = static_cast<char*>(platform::mapHugePages(grown));
        if (bytes_ != nullptr) platform::unmapHugePages(bytes_, size_);
        bytes_ = fresh;
        size_ = grown;
    }
    // Only the length asked for, as readBlock cuts the last block by this size.
    return {bytes_, bytes};
}

PeriodJournal::PeriodJournal(const platform::File& journal, int32_t first, JournalRoom& room)
    : journal_(journal), first_(std::max(first, 1)) {
    const int32_t count = core::recordCount(journal, core::LogRecord::kSize);
    // An empty stretch takes no room, and every read goes to the file.
    if (count < first_) return;
    held_ = count - first_ + 1;
    takenRoom_ = room.taken() ? &ownRoom_ : &room;
    room_ = takenRoom_->take(static_cast<std::size_t>(held_) * core::LogRecord::kSize);
    // Rounded up: 9,000 records need 3 blocks, the last holding 808.
    blockRecords_.assign((static_cast<std::size_t>(held_) + kBlockRecords - 1) / kBlockRecords, -1);
}

PeriodJournal::~PeriodJournal() {
    if (takenRoom_ != nullptr) takenRoom_->giveBack();
}

void PeriodJournal::readBlock(std::size_t block) const {
    const std::size_t at = block * kBlockBytes;
    const std::span<char> into = room_.subspan(at, std::min(kBlockBytes, room_.size() - at));
    const auto offset =
        (static_cast<int64_t>(first_) - 1) * core::LogRecord::kSize + static_cast<int64_t>(at);
    // The division drops a partial last record; a count of 0 still marks the block as read.
    blockRecords_[block] =
        static_cast<int32_t>(journal_.readAt(offset, into) / core::LogRecord::kSize);
}

std::span<const char> PeriodJournal::stored(int32_t number) const {
    if (number < first_ || number - first_ >= held_) return {};
    // With first_ 4,000, record 8,100 has index 4,100: block 1, place 4.
    const auto index = static_cast<std::size_t>(number - first_);
    const std::size_t block = index / kBlockRecords;
    if (blockRecords_[block] < 0) readBlock(block);
    if (index % kBlockRecords >= static_cast<std::size_t>(blockRecords_[block])) return {};
    return std::span<const char>(room_).subspan(index * core::LogRecord::kSize,
                                                core::LogRecord::kSize);
}

bool PeriodJournal::read(int32_t number, core::LogRecord& into) const {
    if (number < 1) return false;
    const std::span<const char> bytes = stored(number);
    if (!bytes.empty()) {
        platform::decodeRecordInto(bytes, into);
        return true;
    }
    // Before the stretch, appended since it was measured, or beyond a journal cut short since.
    const auto record = core::readRecord<core::LogRecord>(journal_, number);
    if (!record) return false;
    // Assigned only after a successful read, so a failed one leaves the caller's record as it was.
    into = *record;
    return true;
}

}  // namespace reports::engine
