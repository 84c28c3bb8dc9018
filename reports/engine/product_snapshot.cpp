/*
 * Keeps the item index as a table from code to record number and the item file as one block of
 * bytes, and answers look-ups from these without going back to the disk. A load compares file
 * versions first and reads only when they differ or cannot be relied on. Look-ups by code go
 * through the table to a record number, which is checked against the bytes actually read before
 * anything is decoded. The name table is a second, smaller form of the same bytes, made on first
 * use after a load.
 */
#include "reports/engine/product_snapshot.h"

#include <algorithm>
#include <span>

#include "core/file_table.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "platform/prefetch.h"

namespace reports::engine {

bool ProductSnapshot::load(core::Till& till) {
    // The clock is read before the files are looked at; a later reading could make a version seem
    // settled when it was not yet so at the look.
    return load(till, platform::wallClockNanoseconds());
}

bool ProductSnapshot::load(core::Till& till, int64_t seenAtNanoseconds) {
    const platform::File& indexFile = till.files.at(core::kItemIndexSlot);
    const platform::File& itemFile = till.files.at(core::kItemSlot);
    const std::optional<Versions> versions = versionsOf(indexFile, itemFile);
    // The test of versions comes first because two empty optionals compare equal: without it, a
    // snapshot with nothing kept would count as current whenever the versions are unknown.
    if (versions && kept_ == versions) return false;
    // Dropped before reading, so a load that breaks off midway is not taken for a complete one
    // next time. The versions were taken before the read, so a change made during it shows as a
    // difference at the next load.
    kept_.reset();
    loadIndex(indexFile);
    loadItems(itemFile);
    nameEntriesMade_ = false;
    if (versions && platform::versionSettled(versions->index, seenAtNanoseconds) &&
        platform::versionSettled(versions->items, seenAtNanoseconds)) {
        kept_ = versions;
    }
    return true;
}

std::optional<ProductSnapshot::Versions> ProductSnapshot::versionsOf(const platform::File& index,
                                                                     const platform::File& items) {
    // Changes held back are in no version on disk.
    for (const platform::File* const file : {&index, &items}) {
        if (file->guard() != nullptr && file->guard()->heldLength(*file)) return std::nullopt;
    }
    std::optional<platform::FileVersion> indexVersion = platform::fileVersion(index);
    std::optional<platform::FileVersion> itemsVersion = platform::fileVersion(items);
    if (!indexVersion || !itemsVersion) return std::nullopt;
    return Versions{*indexVersion, *itemsVersion};
}

void ProductSnapshot::loadIndex(const platform::File& indexFile) {
    recordOfCode_.clear();
    const int32_t entryCount = core::recordCount(indexFile, core::IndexEntryRecord::kSize);
    recordOfCode_.reserve(static_cast<std::size_t>(entryCount));
    core::RecordReader<core::IndexEntryRecord> reader(indexFile, 1, entryCount);
    core::IndexEntryRecord entry;
    int32_t position = 0;
    codesUnique_ = true;
    while (reader.next(entry, position)) {
        // The first entry of a code wins: if a code stands at record 3 and again at record 8, the
        // table keeps 3 and codesUnique_ turns false.
        if (!recordOfCode_.emplace(entry.key, entry.recordNumber).second) codesUnique_ = false;
    }
}

void ProductSnapshot::loadItems(const platform::File& itemFile) {
    // A negative size is taken as an empty file.
    readItems_.resize(static_cast<std::size_t>(std::max<int64_t>(itemFile.size(), 0)));
    // The span covers only the bytes the read returned, so a file cut short after its size was
    // asked leaves no stale bytes in view. Resizing may move the buffer, so spans handed out
    // before a load must not be used after it.
    items_ = std::span<const char>(readItems_.data(), itemFile.readAt(0, readItems_));
}

void ProductSnapshot::makeNameEntries() {
    // Rounds down, so an incomplete record at the end gets no entry. Record n stands at place n -
    // 1.
    const std::size_t records = items_.size() / products::ProductRecord::kSize;
    nameEntries_.resize(records);
    for (std::size_t at = 0; at < records; ++at) {
        const std::span<const char> bytes(items_.data() + at * products::ProductRecord::kSize,
                                          products::ProductRecord::kSize);
        NameEntry& entry = nameEntries_[at];
        entry.validFrom = platform::decodeField<&products::ProductRecord::validFrom>(bytes);
        entry.code = platform::decodeField<&products::ProductRecord::code>(bytes);
        entry.name = platform::decodeField<&products::ProductRecord::name>(bytes);
    }
    nameEntriesMade_ = true;
}

const ProductSnapshot::NameEntry* ProductSnapshot::nameEntry(
    const platform::FixedString<13>& code) {
    if (!nameEntriesMade_) makeNameEntries();
    const int32_t* const recordNumber = recordOfCode_.find(code);
    // The index may name a record that the item file does not hold, so the number is checked at
    // both ends before it is used as a place.
    if (recordNumber == nullptr || *recordNumber < 1 ||
        static_cast<std::size_t>(*recordNumber) > nameEntries_.size()) {
        return nullptr;
    }
    return &nameEntries_[static_cast<std::size_t>(*recordNumber - 1)];
}

void ProductSnapshot::prefetchNameEntry(const platform::FixedString<13>& code) {
    // Does the whole look-up of the code itself, and the first call after a load also makes the
    // table.
    const NameEntry* const entry = nameEntry(code);
    if (entry != nullptr) {
        platform::prefetchMemory(
            std::span(reinterpret_cast<const char*>(entry), sizeof(NameEntry)));
    }
}

std::span<const char> ProductSnapshot::storedBytes(const platform::FixedString<13>& code) const {
    const int32_t* const recordNumber = recordOfCode_.find(code);
    return recordNumber == nullptr ? std::span<const char>() : recordBytes(*recordNumber);
}

int32_t ProductSnapshot::recordOf(const platform::FixedString<13>& code) const {
    const int32_t* const recordNumber = recordOfCode_.find(code);
    // A number without a full record behind it becomes 0, which keeps flat arrays sized by
    // recordCount() within bounds.
    if (recordNumber == nullptr || recordBytes(*recordNumber).empty()) return 0;
    return *recordNumber;
}

std::span<const char> ProductSnapshot::recordBytes(int32_t number) const {
    // Must come before the subtraction below, where 0 would become -1 and turn into a huge offset
    // when cast.
    if (number < 1) return {};
    const std::size_t offset =
        static_cast<std::size_t>(number - 1) * products::ProductRecord::kSize;
    // The record must fit whole. If records were 100 bytes and 250 had been read, record 2 would
    // be given and record 3, which needs 300, would be empty.
    if (offset + products::ProductRecord::kSize > items_.size()) return {};
    return items_.subspan(offset, products::ProductRecord::kSize);
}

bool ProductSnapshot::readRecord(int32_t number, products::ProductRecord& product) const {
    const auto bytes = recordBytes(number);
    if (bytes.empty()) return false;
    platform::decodeRecordInto(bytes, product);
    return true;
}

void ProductSnapshot::prefetchBytes(const platform::FixedString<13>& code) const {
    prefetchBytes(code, {0, products::ProductRecord::kSize});
}

void ProductSnapshot::prefetchBytes(const platform::FixedString<13>& code,
                                    platform::StoredPlace field) const {
    const auto bytes = storedBytes(code);
    if (bytes.empty()) return;
    // The place is counted from the start of the record and must lie inside it, as subspan does
    // not check this.
    platform::prefetchMemory(bytes.subspan(field.offset, field.size));
}

bool ProductSnapshot::read(const platform::FixedString<13>& code,
                           products::ProductRecord& product) const {
    const auto bytes = storedBytes(code);
    if (bytes.empty()) return false;
    // Decoded only once the bytes are known to be there, so a failed look-up leaves the caller's
    // product untouched.
    platform::decodeRecordInto(bytes, product);
    return true;
}

}  // namespace reports::engine
