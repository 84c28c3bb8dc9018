#include "cards/card_blacklist_lookup.h"

#include <array>
#include <optional>
#include <span>

#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"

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

}  // namespace

char lookUpBlacklistStatus(core::Till& till, const std::string& cardNumber) {
    const std::string key = (cardNumber + "000000").substr(0, kBlacklistKeyLength);
    core::WriteModeScope bracket(till);
    const std::string path = platform::resolvePath(till.dataFolder + "DALMO.012");
    char status = 0;
    if (platform::fileExists(path)) {
        const platform::File list = platform::File::openSharedRead(path);
        // The greatest record at or below the key, by bisection over the whole records.
        int64_t low = 0;
        int64_t high = list.size() / kBlacklistRecordLength - 1;
        std::optional<BlacklistRecordBytes> below;
        while (low <= high) {
            const int64_t middle = low + (high - low) / 2;
            const BlacklistRecordBytes record = readBlacklistRecord(list, middle);
            const int order = blacklistNumberOf(record).compare(key);
            if (order == 0) {
                below.reset();
                status = record[kBlacklistKeyLength];
                break;
            }
            if (order < 0) {
                below = record;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        if (below) status = (*below)[kBlacklistKeyLength + 1];
    }
    bracket.leave();
    return status;
}

}  // namespace cards
