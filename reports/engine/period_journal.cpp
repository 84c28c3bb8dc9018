#include "reports/engine/period_journal.h"

#include <algorithm>
#include <span>

#include "core/file_table.h"
#include "platform/record_codec.h"

namespace reports::engine {

PeriodJournal::PeriodJournal(const platform::File& journal, int32_t first, std::vector<char>& room)
    : journal_(journal), first_(std::max(first, 1)), bytes_(room) {
    const int32_t count = core::recordCount(journal, core::LogRecord::kSize);
    if (count < first_) return;
    bytes_.resize(static_cast<std::size_t>(count - first_ + 1) * core::LogRecord::kSize);
    const std::size_t got =
        journal.readAt(static_cast<int64_t>(first_ - 1) * core::LogRecord::kSize, bytes_);
    held_ = static_cast<int32_t>(got / core::LogRecord::kSize);
}

bool PeriodJournal::read(int32_t number, core::LogRecord& into) const {
    if (number < 1) return false;
    if (number < first_) {
        const auto record = core::readRecord<core::LogRecord>(journal_, number);
        if (!record) return false;
        into = *record;
        return true;
    }
    const int32_t at = number - first_;
    if (at >= held_) return false;
    const auto offset = static_cast<std::size_t>(at) * core::LogRecord::kSize;
    platform::decodeRecordInto(
        std::span<const char>(bytes_.data() + offset, core::LogRecord::kSize), into);
    return true;
}

}  // namespace reports::engine
