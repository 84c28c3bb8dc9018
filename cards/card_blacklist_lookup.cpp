#include "cards/card_blacklist_lookup.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cards/cards_state.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/file_time.h"
#include "platform/text.h"

namespace cards {

namespace {

constexpr int64_t kBlacklistRecordLength = 23;
constexpr std::size_t kBlacklistKeyLength = 19;
using BlacklistRecordBytes = std::array<char, kBlacklistRecordLength>;

// Record n counted from 0.
BlacklistRecordBytes readBlacklistRecord(const platform::File& list, int64_t n) {
    BlacklistRecordBytes bytes{};
    list.readAt(n * kBlacklistRecordLength, std::span<char>(bytes));
    return bytes;
}

std::string_view blacklistNumberOf(const BlacklistRecordBytes& bytes) {
    return {bytes.data(), kBlacklistKeyLength};
}

// A record as the import writes it: 19 digits, two statuses, CR LF. A list of another form read
// at 23-byte steps would compare parts of two records, and a barred card could fall between them.
bool inBlacklistForm(const BlacklistRecordBytes& bytes) {
    const std::string_view number = blacklistNumberOf(bytes);
    return std::all_of(number.begin(), number.end(), platform::isDigit) &&
           bytes[kBlacklistKeyLength + 2] == '\r' && bytes[kBlacklistKeyLength + 3] == '\n';
}

// Every record in the form and each number above the one before it. A list out of order hides
// records from the bisection, a barred card among them.
bool wholeAndAscending(const platform::File& list, int64_t records) {
    constexpr int64_t kBlockRecords = 4096;
    std::vector<char> block;
    std::string previous;
    for (int64_t first = 0; first < records; first += kBlockRecords) {
        const int64_t count = std::min(kBlockRecords, records - first);
        block.resize(static_cast<std::size_t>(count * kBlacklistRecordLength));
        if (list.readAt(first * kBlacklistRecordLength, block) != block.size()) return false;
        for (int64_t n = 0; n < count; ++n) {
            BlacklistRecordBytes record{};
            std::copy_n(block.begin() + n * kBlacklistRecordLength, kBlacklistRecordLength,
                        record.begin());
            if (!inBlacklistForm(record)) return false;
            const std::string_view number = blacklistNumberOf(record);
            if (number < previous) return false;
            previous.assign(number);
        }
    }
    return true;
}

// Read whole only when the list has changed since it was last found in order; a list found in
// order while its last change was too recent to tell a change to come apart is read again.
bool blacklistInOrder(core::Till& till, const platform::File& list, int64_t records) {
    const int64_t seenAt = platform::wallClockNanoseconds();
    const std::optional<platform::FileVersion> version = platform::fileVersion(list);
    if (version && till.cards.orderedBlacklist == version) return true;
    till.cards.orderedBlacklist.reset();
    if (!wholeAndAscending(list, records)) return false;
    if (version && platform::versionSettled(*version, seenAt))
        till.cards.orderedBlacklist = version;
    return true;
}

}  // namespace

BlacklistLookup lookUpBlacklistStatus(core::Till& till, const std::string& cardNumber) {
    const std::string key = (cardNumber + "000000").substr(0, kBlacklistKeyLength);
    core::WriteModeScope bracket(till);
    const std::string path = platform::resolvePath(till.dataFolder + "DALMO.012");
    BlacklistLookup found;
    if (!platform::fileExists(path)) {
        bracket.commit();
        return found;
    }
    try {
        const platform::File list = platform::File::openSharedRead(path);
        const int64_t records = list.size() / kBlacklistRecordLength;
        const auto formed = [&](const BlacklistRecordBytes& record) {
            if (!inBlacklistForm(record)) found.unreadableList = path;
            return found.unreadableList.empty();
        };
        // The greatest record at or below the key, by bisection over the whole records; the
        // first record and every one the search reads must have the form.
        int64_t low = 0;
        int64_t high = records - 1;
        std::optional<BlacklistRecordBytes> below;
        if (list.size() > 0 && (records == 0 || !formed(readBlacklistRecord(list, 0)) ||
                                !blacklistInOrder(till, list, records))) {
            found.unreadableList = path;
        }
        while (found.unreadableList.empty() && low <= high) {
            const int64_t middle = low + (high - low) / 2;
            const BlacklistRecordBytes record = readBlacklistRecord(list, middle);
            if (!formed(record)) break;
            const int order = blacklistNumberOf(record).compare(key);
            if (order == 0) {
                below.reset();
                found.status = record[kBlacklistKeyLength];
                break;
            }
            if (order < 0) {
                below = record;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        if (below) found.status = (*below)[kBlacklistKeyLength + 1];
    } catch (const platform::FileError&) {
        found.unreadableList = path;
    }
    if (!found.unreadableList.empty()) found.status = 0;
    bracket.commit();
    return found;
}

}  // namespace cards
