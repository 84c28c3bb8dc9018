/*
 * Collects the rows in memory and writes them to the file in large blocks, starting with the six
 * header rows that the constructor queues. A failed write closes the file and keeps the error
 * text, so the caller must look at failure() after close().
 */
#include "dayclose/detail_rows_file.h"

#include <span>

#include "core/amount_format.h"
#include "core/till.h"
#include "dayclose/detail_rows.h"

namespace dayclose {

namespace {
constexpr std::size_t kPendingBytes = 64 * 1024;
}  // namespace

std::string detailRowsPath(const core::Till& till) {
    return till.programFolder + "DALMO.TXT";
}

DetailRowsFile::DetailRowsFile(core::Till& till) {
    file_.emplace(platform::File::open(detailRowsPath(till), platform::Access::ReadWrite,
                                       platform::Share::DenyWrite, platform::Create::IfMissing));
    // An existing file is opened with its old contents, which would otherwise remain behind a
    // shorter new set of rows.
    file_->truncate(0);
    write(detailPeriodStart(till));
    write(detailPeriodEnd(till));
    // Six rows of 98 characters and a line end make the 600 bytes of kDetailHeaderBytes.
    for (int i = 0; i < 4; ++i) write("");
}

void DetailRowsFile::write(const std::string& row) {
    pending_ += core::padRight(row, static_cast<int16_t>(kDetailRowWidth));
    pending_ += "\r\n";
    if (pending_.size() >= kPendingBytes) flush();
}

void DetailRowsFile::flush() {
    if (!file_ || pending_.empty()) return;
    try {
        file_->writeAt(written_, std::span(pending_.data(), pending_.size()));
        // Counted after the write succeeded, so close() does not include a failed block.
        written_ += static_cast<int64_t>(pending_.size());
    } catch (const platform::FileError& error) {
        // The summary goes on; the rows stop here and are not printed.
        failure_ = error.what();
        file_.reset();
    }
    pending_.clear();
}

int64_t DetailRowsFile::close() {
    flush();
    file_.reset();
    return written_;
}

}  // namespace dayclose
