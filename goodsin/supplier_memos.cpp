#include "goodsin/supplier_memos.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/bisection_reader.h"
#include "core/file_table.h"
#include "core/index_entry.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/window_service.h"
#include "core/window_views.h"
#include "core/write_mode_scope.h"
#include "customers/party_fields.h"
#include "goodsin/goodsin_state.h"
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

// Position (from 1) of the key's entry in the sorted index, or nullopt. A torn last entry is not
// counted, and an entry the index no longer has when it is read counts as above the key. A small
// index is read whole in one read, a large one once the bisection has narrowed the search to one
// block (core/bisection_reader.h).
std::optional<int32_t> findMemoEntry(const platform::File& index, const MemoKey& key,
                                     core::IndexEntryRecord& entry) {
    core::BisectionReader<core::IndexEntryRecord> reader(index);
    int32_t lo = 1;
    int32_t hi = core::recordCount(index, core::IndexEntryRecord::kSize);
    while (lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const auto probed = reader.probe(lo, hi, mid);
        if (probed) entry = *probed;
        const int order = probed ? entry.key.view().compare(key.view()) : 1;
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
    auto* marks = core::loaded(core::windowView<customers::SupplierMarks>(
        core::windowService(till).goodsReceiptWindow(till)));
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
        bracket.commit();
    }
    if (!overwritten) till.goodsin.supplierMemoRecordNumber = 0;
}

void resetSupplierMemoPointer(core::Till& till) {
    till.goodsin.supplierMemoRecordNumber = 0;
}

}  // namespace goodsin
