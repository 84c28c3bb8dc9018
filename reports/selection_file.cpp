/*
 * Gathers encoded records in a 64 KiB block and writes each full block right behind the last one;
 * append flushes only to make room, so the caller must flush after the last record.
 */
#include "reports/selection_file.h"

#include <span>

namespace reports {

namespace {
constexpr std::size_t kBlockBytes = 64 * 1024;
}  // namespace

SelectionFile::SelectionFile(const std::string& path)
    : file_(platform::File::open(path, platform::Access::ReadWrite, platform::Share::DenyWrite,
                                 platform::Create::IfMissing)),
      pending_(kBlockBytes) {}

void SelectionFile::flush() {
    if (pendingBytes_ == 0) return;
    file_.writeAt(flushedBytes_, std::span(pending_.data(), pendingBytes_));
    flushedBytes_ += static_cast<int64_t>(pendingBytes_);
    pendingBytes_ = 0;
}

}  // namespace reports
