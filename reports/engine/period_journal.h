#pragma once
// The journal from the first record of a report period to its end, at hand by number: the stock
// walks of a product pass go back along each product's chain over these records, and the lines a
// selection names lie among them. Each long block of the stretch is read once, when a walk or a
// line first reaches it, into room the runs keep: a year's chains cross the whole journal, which
// would cost a read per record, and mapping a journal the tills appended a record at a time costs
// several times what reading it does.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/log_record.h"
#include "platform/file.h"
#include "platform/huge_page_memory.h"
#include "platform/record_codec.h"

namespace reports::engine {

// Room for a stretch of the journal, kept from run to run so that a later run finds its pages at
// hand. It grows without being cleared, as every block is read into before it is looked at.
class JournalRoom {
  public:
    JournalRoom() = default;
    JournalRoom(const JournalRoom&) = delete;
    JournalRoom& operator=(const JournalRoom&) = delete;
    // Inline, as the till's state holds a room and is destroyed where the reports' code is not
    // linked.
    ~JournalRoom() {
        if (bytes_ != nullptr) platform::unmapHugePages(bytes_, size_);
    }

    // At least `bytes` of room, for one taker at a time; what it held is lost when it has to
    // grow.
    std::span<char> take(std::size_t bytes);
    void giveBack() { taken_ = false; }
    bool taken() const { return taken_; }

  private:
    char* bytes_ = nullptr;
    std::size_t size_ = 0;
    bool taken_ = false;
};

class PeriodJournal {
  public:
    // Records `first` (from 1) to the last whole record of `journal` as it stands now, read into
    // `room` block by block as they are first asked for; into room of its own while another
    // stretch holds `room`.
    PeriodJournal(const platform::File& journal, int32_t first, JournalRoom& room);
    PeriodJournal(const PeriodJournal&) = delete;
    PeriodJournal& operator=(const PeriodJournal&) = delete;
    ~PeriodJournal();

    // Record `number` into `into`; a record outside the stretch is read from the file. False, and
    // `into` as it was, for a number the journal does not hold.
    bool read(int32_t number, core::LogRecord& into) const;

  private:
    // The stored bytes of record `number` when it lies in the stretch, else empty.
    std::span<const char> stored(int32_t number) const;
    void readBlock(std::size_t block) const;

    const platform::File& journal_;
    int32_t first_;
    int32_t held_ = 0;
    JournalRoom ownRoom_;
    JournalRoom* takenRoom_ = nullptr;
    std::span<char> room_;
    // Records each block of the stretch got from its read; -1 before it is read. A read comes
    // short only where the journal is shorter than it was measured.
    mutable std::vector<int32_t> blockRecords_;
};

}  // namespace reports::engine
