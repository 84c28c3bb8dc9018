/*
 * Adds up what a customer has bought by walking linked journal records backwards, then puts the
 * sum into the sale window's caption. showCustomerSalesTotal takes name and code from the window
 * and mode and start day from the registry, and hands them to customerPurchaseTotal. That one
 * finds the customer's key, follows its chain of events and, in the restricted mode, asks
 * ClassExclusions about each sale line. The key lookup answers through the shared till.keyProbe,
 * and the restricted mode also overwrites till.keyInfo.
 */
#include "customers/customer_sales_total.h"

#include <cstdlib>
#include <optional>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/index_entry.h"
#include "core/item_index.h"
#include "core/journal.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/window_service.h"
#include "core/window_views.h"
#include "customers/party_access.h"
#include "customers/party_fields.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "ui/controls.h"

namespace customers {

namespace {

using platform::Currency;

// The first record of the journal is the data set's own; a chain ends before it.
constexpr int32_t kFirstChainRecord = 2;
constexpr int16_t kCaptionAmountWidth = 14;

// Whether a sale line of the product counts for the customer's group: its class (trimmed, "*"
// for none) has no value in the group's section. A product the register lacks counts.
class ClassExclusions {
  public:
    ClassExclusions(core::Till& till, std::string section)
        : till_(till), section_(std::move(section)) {}

    // Goes from item code to index entry to product record to class name; a miss at either of the
    // first two steps counts the line.
    bool counts(const core::LogRecord& line) {
        core::IndexEntryRecord entry;
        if (core::searchItemIndex(till_, line.itemCode.view(), entry) <= 0) return true;
        const auto product = core::readRecord<products::ProductRecord>(
            till_.files.at(core::kItemSlot), entry.recordNumber);
        if (!product) return true;
        std::string className = platform::trim(core::keyName(till_, product->classKeyRecord));
        if (className.empty()) className = "*";
        // Any non-empty value excludes the class, whatever it says: even "0" does.
        return till_.registry.get(section_, className, "").empty();
    }

  private:
    core::Till& till_;
    std::string section_;
};

std::optional<core::LogRecord> journalRecord(const core::Till& till, int32_t n) {
    return core::readRecord<core::LogRecord>(till.files.at(core::kJournalSlot), n);
}

bool isSaleLine(const core::LogRecord& record) {
    return platform::upperChar(record.recordType.view()[0]) == 'M';
}

}  // namespace

SalesTotalMode salesTotalMode(const core::Till& till) {
    const std::string mode = platform::upperCase(till.registry.get("Asiakas", "AsTilasto", ""));
    if (mode == "ON") return SalesTotalMode::AllLines;
    if (mode == "RAJAUS") return SalesTotalMode::ExcludedClasses;
    return SalesTotalMode::None;
}

double salesTotalStartDay(const core::Till& till) {
    const platform::CivilDate today = platform::civilDate(till.clock.now());
    const std::string set = till.registry.get("Asiakas", "AsTilastoNollaa", "");
    if (set.empty()) return platform::dayNumber(today.year, 1, 1);
    return static_cast<double>(platform::leadingNumber(set));
}

Currency customerPurchaseTotal(core::Till& till, const std::string& code, SalesTotalMode mode,
                               double startDay) {
    if (mode == SalesTotalMode::None) return {};
    if (core::findKeyIndexPosition(till, "A" + platform::trimRight(code)) <= 0) return {};
    // Copied because keyProbe is shared by key lookups, while the record number and chain head are
    // needed further down.
    const core::KeyRecord customer = till.keyProbe;
    // Stays empty in AllLines mode, so no group is read and no line costs a product lookup.
    std::optional<ClassExclusions> exclusions;
    if (mode == SalesTotalMode::ExcludedClasses) {
        const int32_t group = readKeyInfo(till, customer.recordNumber).groupRecordNumber;
        exclusions.emplace(till, platform::trim(core::keyName(till, group)));
    }

    const int32_t journalEnd = core::committedLogRecordCount(till);
    Currency total;
    // Widened before the sign is dropped, as the lowest 32-bit value has no positive 32-bit
    // counterpart. A customer with 0 here skips the loop.
    int64_t head = std::llabs(static_cast<int64_t>(customer.lastEventRecord));
    while (head >= kFirstChainRecord && head <= journalEnd) {
        const auto event = journalRecord(till, static_cast<int32_t>(head));
        // The chain runs newest first, so the first event before the start day ends the walk; one
        // exactly on it still counts.
        if (!event || event->eventTime < startDay) break;
        // With the event at 50 and its lines at 47 to 49, this reads 49, 48 and 47 and stops at
        // 46, which has another voucher number. Other record types under the same number are
        // passed over without stopping.
        for (auto n = static_cast<int32_t>(head) - 1; n >= 1; --n) {
            const auto line = journalRecord(till, n);
            if (!line || line->voucherNumber != event->voucherNumber) break;
            if (isSaleLine(*line) && (!exclusions || exclusions->counts(*line)))
                total += platform::times(line->amount3, line->amount2);
        }
        // Demanding a strictly smaller number guarantees that the loop ends. A link of 0 passes
        // this test and is stopped by the loop condition.
        const int64_t next = std::llabs(static_cast<int64_t>(event->link));
        // A chain runs back through the journal; a link that does not is broken.
        if (next >= head) break;
        head = next;
    }
    return total;
}

Currency showCustomerSalesTotal(core::Till& till) {
    PartyFields* sale =
        core::loaded(core::windowView<PartyFields>(core::windowService(till).saleWindow(till)));
    if (sale == nullptr) return {};
    const std::string& text = sale->addressBlock().text();
    // Without a line break find gives npos, and substr then takes the whole text.
    const std::string name = platform::trimRight(text.substr(0, text.find("\r\n")));
    if (name.empty()) {
        sale->captionPartyFrame("Asiakas");
        return {};
    }
    const SalesTotalMode mode = salesTotalMode(till);
    if (mode == SalesTotalMode::None) {
        sale->captionPartyFrame(name);
        return {};
    }
    const Currency total =
        customerPurchaseTotal(till, sale->partyCode().text(), mode, salesTotalStartDay(till));
    // Reached for a zero total too, so a customer without purchases in the period still gets the
    // brackets.
    sale->captionPartyFrame(
        name + " [ " + platform::trimLeft(core::formatAmount(total, kCaptionAmountWidth)) + " ]");
    return total;
}

}  // namespace customers
