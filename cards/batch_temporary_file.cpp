#include "cards/batch_temporary_file.h"

#include <utility>

#include "core/damaged_data_file.h"
#include "core/record_files.h"
#include "core/till.h"

namespace cards {

namespace {

// Bytes gathered before a write: a few hundred lines.
constexpr std::size_t kBatchWriteChunk = 64 * 1024;

platform::File openBatchTemporary(core::Till& till, const std::string& temporary) {
    core::clearWorkNameTold(till, temporary);
    till.rollbackJournal.beforeCreate(temporary);
    platform::File file =
        platform::File::open(temporary, platform::Access::ReadWrite, platform::Share::DenyWrite,
                             platform::Create::IfMissing);
    file.truncate(0);
    return file;
}

}  // namespace

BatchTemporaryFile::BatchTemporaryFile(core::Till& till, std::string target)
    : till_(till), target_(platform::resolvePath(target)), temporary_(target_ + "~") {
    try {
        file_.emplace(openBatchTemporary(till_, temporary_));
    } catch (const platform::FileError& error) {
        // Created but not emptied: no destructor runs for a file never fully opened.
        platform::deleteFile(temporary_);
        fail(error);
    }
    gathered_.reserve(kBatchWriteChunk + 128);
}

BatchTemporaryFile::~BatchTemporaryFile() {
    if (placed_) return;
    file_.reset();
    // Only a leftover: a temporary that cannot be removed here is removed by the bracket's
    // rollback, or overwritten by the next run of the same batch number.
    platform::deleteFile(temporary_);
}

void BatchTemporaryFile::line(std::string_view text) {
    gathered_ += text;
    gathered_ += "\r\n";
    if (gathered_.size() >= kBatchWriteChunk) writeGathered();
}

void BatchTemporaryFile::complete() {
    writeGathered();
    try {
        if (!till_.rollbackJournal.active()) file_->sync();
    } catch (const platform::FileError& error) {
        fail(error);
    }
}

void BatchTemporaryFile::placeAtCommit() {
    file_.reset();
    try {
        core::renameWithBracket(till_, temporary_, target_);
    } catch (const platform::FileError& error) {
        fail(error);
    }
    placed_ = true;
}

void BatchTemporaryFile::writeGathered() {
    if (gathered_.empty()) return;
    try {
        file_->writeAt(written_, gathered_);
    } catch (const platform::FileError& error) {
        fail(error);
    }
    written_ += static_cast<int64_t>(gathered_.size());
    gathered_.clear();
}

void BatchTemporaryFile::fail(const platform::FileError& error) const {
    throw platform::FileError(target_ + ": " + error.what(), error.failure());
}

}  // namespace cards
