/*
 * Creates the work file empty and moves the buffered records to its end in blocks.
 */
#include "admin/purge_work_file.h"

namespace admin {

PurgeWorkFile::PurgeWorkFile(const std::string& path)
    : file_(platform::File::open(path, platform::Access::ReadWrite, platform::Share::DenyWrite,
                                 platform::Create::AsSpelt)) {
    if (file_.size() > 0) file_.truncate(0);
}

void PurgeWorkFile::writeBuffer() {
    if (buffer_.empty()) return;
    file_.writeAt(written_, buffer_);
    // If writeAt throws, offset and buffer still match the unwritten bytes.
    written_ += static_cast<int64_t>(buffer_.size());
    buffer_.clear();
}

}  // namespace admin
