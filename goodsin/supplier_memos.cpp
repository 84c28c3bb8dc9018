#include "goodsin/supplier_memos.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "core/file_table.h"
#include "core/index_entry.h"
#include "core/key_register.h"
#include "core/module_window.h"
#include "core/record_files.h"
#include "core/window_views.h"
#include "core/write_mode_scope.h"
#include "customers/party_fields.h"
#include "goodsin/memo_text_record.h"
#include "platform/file.h"
#include "platform/record_codec.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace goodsin {
namespace {

using MemoKey = platform::FixedString<kMemoCodeLength>;

constexpr const char* kMemoIndexName = "DALMO.019";
constexpr const char* kMemoTextName = "DALMO.020";

// The names as they are on disk, for the opens of the write bracket, which create a missing file.
// A read opens the name as the program spells it: the open looks for it in another case itself
// when that name is not there.
std::string memoIndexPath(const core::Till& till) {
    return platform::resolvePath(till.dataFolder + kMemoIndexName);
}

std::string memoTextPath(const core::Till& till) {
    return platform::resolvePath(till.dataFolder + kMemoTextName);
}

// A small index is read whole and a large one once the bisection has narrowed the search to this
// many entries (16 KB): a read costs about the same for 18 bytes as for a block, and a bisection
// of entry by entry would read some 14 times in an index of 10,000 memos.
constexpr int32_t kMemoIndexBlockEntries = 910;

// Position (from 1) of the key's entry in the sorted index, or nullopt. A torn last entry is not
// counted. The entries are probed as a bisection over the whole index probes them, so that of
// entries with equal keys the same one is found; only the last stretch of the probes is served
// from one read.
std::optional<int32_t> findMemoEntry(const platform::File& index, const MemoKey& key,
                                     core::IndexEntryRecord& entry) {
    constexpr auto kEntrySize = static_cast<int32_t>(core::IndexEntryRecord::kSize);
    int32_t lo = 1;
    int32_t hi = core::recordCount(index, core::IndexEntryRecord::kSize);
    std::array<char, kMemoIndexBlockEntries * core::IndexEntryRecord::kSize> block;
    int32_t blockFirst = 0;
    int32_t blockEntries = 0;
    while (lo <= hi) {
        if (blockEntries == 0 && hi - lo < kMemoIndexBlockEntries) {
            const std::size_t read = index.readAt(
                static_cast<int64_t>(lo - 1) * kEntrySize,
                std::span(block).first(static_cast<std::size_t>(hi - lo + 1) * kEntrySize));
            blockFirst = lo;
            blockEntries = static_cast<int32_t>(read / kEntrySize);
            // The index was cut short under the search: what is past its end reads as no entry.
            hi = std::min(hi, lo + blockEntries - 1);
            if (lo > hi) break;
        }
        const int32_t mid = lo + (hi - lo) / 2;
        if (blockEntries > 0) {
            entry = platform::decodeRecord<core::IndexEntryRecord>(
                std::span(block).subspan(static_cast<std::size_t>(mid - blockFirst) * kEntrySize));
        } else {
            entry = core::readRecord<core::IndexEntryRecord>(index, mid).value();
        }
        const int order = entry.key.view().compare(key.view());
        if (order == 0) return mid;
        if (order < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return std::nullopt;
}

// A data set without memos has no memo files: opened for shared reading, nullopt when missing.
std::optional<platform::File> openMemoFileForReading(const std::string& path) {
    try {
        return platform::File::openSharedRead(path);
    } catch (const platform::FileError& error) {
        if (error.failure().kind == platform::OpenFailure::Kind::Missing) return std::nullopt;
        throw;
    }
}

// The memo of the key in the two files as they are now; nullopt when the index has no entry or
// its record lies beyond the text file.
std::optional<MemoTextRecord> searchMemoOnce(const core::Till& till, const MemoKey& key,
                                             int32_t& recordNumber) {
    const auto index = openMemoFileForReading(till.dataFolder + kMemoIndexName);
    if (!index) return std::nullopt;
    const auto texts = openMemoFileForReading(till.dataFolder + kMemoTextName);
    if (!texts) return std::nullopt;
    core::IndexEntryRecord entry;
    if (!findMemoEntry(*index, key, entry)) return std::nullopt;
    auto memo = core::readRecord<MemoTextRecord>(*texts, entry.recordNumber);
    if (memo) recordNumber = entry.recordNumber;
    return memo;
}

// Inserts the entry after every entry whose key is not above its own. The entries are shifted
// from the end, each written one place on before the one below it moves, so that an insertion
// cut short leaves at worst one entry twice and never loses one.
void insertMemoEntry(platform::File& index, const core::IndexEntryRecord& added) {
    const int32_t count = core::recordCount(index, core::IndexEntryRecord::kSize);
    int32_t lo = 1;
    int32_t hi = count;
    while (lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const auto entry = core::readRecord<core::IndexEntryRecord>(index, mid).value();
        if (added.key.view() < entry.key.view()) {
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    for (int32_t n = count; n >= lo; --n) {
        core::writeRecord(index, n + 1, core::readRecord<core::IndexEntryRecord>(index, n).value());
    }
    core::writeRecord(index, lo, added);
}

// Writes the memo over the record of the key's entry when that record holds the key, else as a
// new record with its index entry. True when an existing memo was overwritten.
bool storeMemo(core::Till& till, const MemoTextRecord& memo) {
    platform::File index = core::openWithBracket(till, memoIndexPath(till));
    platform::File texts = core::openWithBracket(till, memoTextPath(till));
    core::IndexEntryRecord entry;
    if (findMemoEntry(index, memo.code, entry)) {
        const auto stored = core::readRecord<MemoTextRecord>(texts, entry.recordNumber);
        if (stored && stored->code.view() == memo.code.view()) {
            core::writeRecord(texts, entry.recordNumber, memo);
            return true;
        }
    }
    core::IndexEntryRecord added;
    added.key = memo.code.view();
    added.recordNumber = core::recordCount(texts, MemoTextRecord::kSize) + 1;
    core::writeRecord(texts, added.recordNumber, memo);
    insertMemoEntry(index, added);
    return false;
}

void showMemoMark(core::Till& till, bool visible) {
    auto* marks =
        core::loaded(core::moduleView<customers::SupplierMarks>(till, core::kGoodsReceiptModule));
    if (marks != nullptr) marks->supplierMemoPicture().setVisible(visible);
}

}  // namespace

std::string readSupplierMemo(core::Till& till, std::string_view code) {
    const MemoKey key(code);
    int32_t recordNumber = 0;
    auto memo = searchMemoOnce(till, key, recordNumber);
    if (!memo) memo = searchMemoOnce(till, key, recordNumber);
    till.goodsin.supplierMemoRecordNumber = recordNumber;
    return memo ? platform::trim(memo->memoText.view()) : std::string();
}

void writeSupplierMemo(core::Till& till, std::string_view code, std::string_view text) {
    showMemoMark(till, !text.empty());
    MemoTextRecord memo;
    memo.code = code;
    memo.memoText = text;
    // The key's amount keeps the whole text's length, though the file holds 499 characters.
    const auto length = static_cast<int16_t>(
        std::min<std::size_t>(text.size(), std::numeric_limits<int16_t>::max()));
    bool overwritten = false;
    {
        core::WriteModeScope bracket(till);
        overwritten = storeMemo(till, memo);
        core::setSupplierMemoLength(till, code, length);
    }
    if (!overwritten) till.goodsin.supplierMemoRecordNumber = 0;
}

void resetSupplierMemoPointer(core::Till& till) {
    till.goodsin.supplierMemoRecordNumber = 0;
}

}  // namespace goodsin
