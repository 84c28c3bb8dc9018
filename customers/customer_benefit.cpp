#include "customers/customer_benefit.h"

#include <string>

#include "core/amount_format.h"
#include "core/key_register.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/window_service.h"
#include "core/window_views.h"
#include "customers/benefit_line_view.h"
#include "customers/benefit_table.h"
#include "customers/key_info_group.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace customers {

namespace {

using platform::Currency;

struct BestBenefit {
    // The most negative value seen, starting at minus the customer's own discount.
    Currency percent;
    int32_t percentKey = 0;
    // The lowest campaign price seen; 0 none.
    Currency netPrice;
    int32_t netPriceKey = 0;
};

// Whether the pattern matches the search key, a "?" of the pattern matching any character.
bool benefitPatternMatches(std::string_view pattern, std::string_view searchKey) {
    for (std::size_t n = 0; n < kCombinationLineLength; ++n) {
        if (pattern[n] != '?' && pattern[n] != searchKey[n]) return false;
    }
    return true;
}

void searchBenefitTable(const std::string& path, std::string_view searchKey, BestBenefit& best) {
    const std::string bytes = readBenefitTableBytes(path);
    forEachBenefitRecord(bytes, [&](const BenefitRecord& record) {
        if (!benefitPatternMatches(record.pattern.view(), searchKey)) return;
        if (record.value < best.percent) {
            best.percent = record.value;
            best.percentKey = record.benefitKey;
        }
        if (record.value > Currency{} &&
            (best.netPrice <= Currency{} || record.value < best.netPrice)) {
            best.netPrice = record.value;
            best.netPriceKey = record.benefitKey;
        }
    });
}

// The customer's key record; 0 for a code the register does not hold. A lookup only reads: a
// customer comes into the register when it is stored, not when a product is shown for a code
// typed (its fresh information record would even put it in the group of key record 1).
int32_t benefitCustomerKey(core::Till& till, const std::string& customerCode) {
    std::string key = "A" + platform::trimRight(customerCode);
    if (key.size() == 1) key += "*";
    return core::findKeyIndexPosition(till, key) > 0 ? till.keyProbe.recordNumber : 0;
}

// The customer's group as six digits, then the item: a combination line to match.
std::string benefitSearchKey(core::Till& till, const std::string& customerCode,
                             std::string_view itemText) {
    const int32_t group = getKeyInfoGroup(till, benefitCustomerKey(till, customerCode));
    return core::fittedLine(
        core::formatWithPattern(Currency::fromUnits(group), "000000") + std::string(itemText),
        kCombinationLineLength);
}

}  // namespace

bool applyCustomerBenefit(core::Till& till, std::string_view itemText, Currency price) {
    auto* line = core::windowView<BenefitLineView>(core::windowService(till).saleWindow(till));
    if (line != nullptr) {
        line->keepBenefitKeyRecord(0);
        line->benefitDiscount().setText("");
    }
    const std::string customerCode = line != nullptr ? line->benefitCustomerCode() : "";
    const std::string ownDiscount = line != nullptr ? line->benefitCustomerDiscount() : "";

    BestBenefit best;
    best.percent = -Currency::parse(ownDiscount).value_or(Currency{});
    const std::string searchKey = benefitSearchKey(till, customerCode, itemText);
    searchBenefitTable(till.dataFolder + kBenefitTableName, searchKey, best);
    const std::string secondTable = till.dataFolder + kSecondBenefitTableName;
    if (platform::fileExists(secondTable)) searchBenefitTable(secondTable, searchKey, best);

    if (best.percent == Currency{} && best.netPrice == Currency{}) return false;
    // A percent above 100 would make the price negative: the whole price is the most it takes.
    const Currency wholePrice = -Currency::fromUnits(100);
    if (best.percent < wholePrice) best.percent = wholePrice;
    int32_t appliedKey = best.percentKey;
    if (best.percent != Currency{} && appliedKey == 0) {
        appliedKey = core::findOrCreateKeyRecord(
            till, "DASIAKASALENNUS " +
                      core::formatWithPattern(platform::magnitude(best.percent), "00") + "%");
    }
    if (line == nullptr) return true;

    const std::string listPrice = core::formatUnitPrice(till, price);
    line->benefitListPrice().setText(listPrice);
    line->keepBenefitListPrice(listPrice);
    if (price != Currency{} || best.netPrice == Currency{}) {
        const Currency discounted = price + platform::quotient(platform::times(price, best.percent),
                                                               Currency::fromUnits(100));
        if (best.netPrice != Currency{} && discounted >= best.netPrice) {
            line->benefitUnitPrice().setText(core::formatUnitPrice(till, best.netPrice));
            appliedKey = best.netPriceKey;
        } else {
            line->benefitDiscount().setText(
                core::formatDiscountPercent(till, platform::magnitude(best.percent)));
            line->benefitUnitPrice().setText(core::formatUnitPrice(till, discounted));
        }
    } else {
        line->benefitUnitPrice().setText(core::formatUnitPrice(till, best.netPrice));
        appliedKey = best.netPriceKey;
    }
    line->keepBenefitKeyRecord(appliedKey);
    return true;
}

}  // namespace customers
