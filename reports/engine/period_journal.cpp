#include "reports/engine/period_journal.h"

#include <algorithm>

#include "core/file_table.h"
#include "platform/record_codec.h"

namespace reports::engine {

PeriodJournal::PeriodJournal(const platform::File& journal, int32_t first, std::vector<char>& room)
    : journal_(journal), first_(std::max(first, 1)) {
    const int32_t count = core::recordCount(journal, core::LogRecord::kSize);
    if (count < first_) return;
    const auto offset = static_cast<int64_t>(first_ - 1) * core::LogRecord::kSize;
    const auto length = static_cast<int64_t>(count - first_ + 1) * core::LogRecord::kSize;
    mapped_ = platform::MappedFile::map(journal, offset, length);
    if (mapped_) {
        bytes_ = mapped_->bytes();
    } else {
        room.resize(static_cast<std::size_t>(length));
        bytes_ = std::span<const char>(room.data(), journal.readAt(offset, room));
    }
    held_ = static_cast<int32_t>(bytes_.size() / core::LogRecord::kSize);
}

std::span<const char> PeriodJournal::stored(int32_t number) const {
    if (number < first_ || number - first_ >= held_) return {};
    return bytes_.subspan(static_cast<std::size_t>(number - first_) * core::LogRecord::kSize,
                          core::LogRecord::kSize);
}

bool PeriodJournal::read(int32_t number, core::LogRecord& into) const {
    if (number < 1) return false;
    const std::span<const char> bytes = stored(number);
    if (!bytes.empty()) {
        platform::decodeRecordInto(bytes, into);
        return true;
    }
    // Before the stretch, or appended since it was mapped.
    const auto record = core::readRecord<core::LogRecord>(journal_, number);
    if (!record) return false;
    into = *record;
    return true;
}

}  // namespace reports::engine
