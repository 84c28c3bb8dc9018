#include "reports/engine/journal_products.h"

#include <algorithm>
#include <span>

#include "core/file_table.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/record_codec.h"
#include "reports/engine/journal_pass.h"
#include "reports/engine/product_history.h"
#include "reports/engine/product_snapshot.h"

namespace reports::engine {

namespace {

const ProductSnapshot& loadedSnapshot(core::Till& till) {
    till.reportEngine.productSnapshot.load(till);
    return till.reportEngine.productSnapshot;
}

}  // namespace

JournalProducts::JournalProducts(core::Till& till) : till_(till), snapshot_(loadedSnapshot(till)) {}

bool JournalProducts::current(const platform::FixedString<13>& code,
                              products::ProductRecord& product) const {
    return snapshot_.read(code, product);
}

bool JournalProducts::currentName(const platform::FixedString<13>& code,
                                  platform::FixedString<25>& name) const {
    const auto bytes = snapshot_.storedBytes(code);
    if (bytes.empty()) return false;
    name = platform::decodeField<&products::ProductRecord::name>(bytes);
    return true;
}

void JournalProducts::prefetch(const core::LogRecord& line, int distance) const {
    if (distance == static_cast<int>(kFarAhead)) {
        snapshot_.prefetchPlace(line.itemCode);
    } else {
        snapshot_.prefetchBytes(line.itemCode);
    }
}

void JournalProducts::loadForLogRecord(core::Till& till) {
    loadForLine(till, till.reportEngine.journalLogRecord, till.reportEngine.journalProduct);
}

void JournalProducts::loadForLine(core::Till& till, const core::LogRecord& line,
                                  products::ProductRecord& product) {
    if (!snapshot_.read(line.itemCode, product)) {
        useMissingProduct(till, line.itemCode.str(), product);
        return;
    }
    if (line.eventTime < kHistoryStartDay || till.reportEngine.historyLookupOff == 1) return;
    // Most lines come after their product's last change: nothing to walk.
    if (product.validFrom <= line.eventTime) return;
    const double moment = line.eventTime;
    product = products::walkVersionsBack(
                  product, versionCount(),
                  [moment](const products::ProductRecord& v) { return v.validFrom > moment; },
                  [this](int32_t number) { return version(number); })
                  .reached;
}

void JournalProducts::loadNameForLine(core::Till& till, const core::LogRecord& line,
                                      products::ProductRecord& product) {
    const auto bytes = snapshot_.storedBytes(line.itemCode);
    if (bytes.empty()) {
        useMissingProduct(till, line.itemCode.str(), product);
        return;
    }
    if (line.eventTime >= kHistoryStartDay && till.reportEngine.historyLookupOff != 1 &&
        platform::decodeField<&products::ProductRecord::validFrom>(bytes) > line.eventTime) {
        loadForLine(till, line, product);
        return;
    }
    product.code = platform::decodeField<&products::ProductRecord::code>(bytes);
    product.name = platform::decodeField<&products::ProductRecord::name>(bytes);
}

products::VersionStep JournalProducts::aroundChange(const products::ProductRecord& current,
                                                    double eventTime) {
    return products::walkVersionsBack(
        current, versionCount(),
        [eventTime](const products::ProductRecord& v) { return v.validFrom >= eventTime; },
        [this](int32_t number) { return version(number); });
}

int32_t JournalProducts::versionCount() {
    if (!versionsRead_) {
        const platform::File& file = till_.files.at(core::kItemHistorySlot);
        versions_.resize(static_cast<std::size_t>(std::max<int64_t>(file.size(), 0)));
        versions_.resize(file.readAt(0, versions_));
        versionsRead_ = true;
    }
    return static_cast<int32_t>(versions_.size() / products::ProductRecord::kSize);
}

std::optional<products::ProductRecord> JournalProducts::version(int32_t number) {
    if (number < 1 || number > versionCount()) return std::nullopt;
    const std::size_t offset =
        static_cast<std::size_t>(number - 1) * products::ProductRecord::kSize;
    products::ProductRecord record;
    platform::decodeRecordInto(
        std::span<const char>(versions_.data() + offset, products::ProductRecord::kSize), record);
    return record;
}

}  // namespace reports::engine
