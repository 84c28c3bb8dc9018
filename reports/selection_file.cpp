#include "reports/selection_file.h"

#include "platform/record_codec.h"
#include "reports/log_selection_record.h"

namespace reports {

namespace {
constexpr std::size_t kBlockBytes = 64 * 1024;
}  // namespace

SelectionFile::SelectionFile(const std::string& path)
    : file_(platform::File::open(path, platform::Access::ReadWrite, platform::Share::DenyWrite,
                                 platform::Create::IfMissing)) {
    pending_.reserve(kBlockBytes);
}

void SelectionFile::append(int32_t logRecord) {
    const auto bytes = platform::encodeRecord(LogSelectionRecord{logRecord});
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    ++written_;
    if (pending_.size() >= kBlockBytes) flush();
}

void SelectionFile::flush() {
    if (pending_.empty()) return;
    file_.writeAt(flushedBytes_, pending_);
    flushedBytes_ += static_cast<int64_t>(pending_.size());
    pending_.clear();
}

}  // namespace reports
