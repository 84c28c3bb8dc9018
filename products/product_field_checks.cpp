// The product window's field array tryh when a field is left: each value checked and written in
// its shown form; the stock step on Enter and the save trigger Check3 at the end of the chain.

#include <cmath>
#include <optional>
#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/entry_fields.h"
#include "core/messages.h"
#include "core/till.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "products/product_field_texts.h"
#include "products/product_save.h"
#include "products/product_window.h"
#include "products/products_state.h"

namespace products {

namespace {

using platform::Currency;

constexpr int64_t kPriceLimitFactor = 100;
// How many years ahead the inventory month may be typed; the proposal is one year ahead.
constexpr int kInventoryYearsAhead = 5;

bool above(const std::optional<Currency>& value, Currency limit) {
    return !value || *value > limit;
}

}  // namespace

void ProductWindow::fieldLostFocus(int index) {
    ui::TextBox& field = tryh[index];
    if (till_.dialogOpenFlag != -1) {
        if (!fieldLeftValid(index)) return;
        if (platform::trim(Tkoodi1.text()).empty()) field.setText("");
    }
    core::colourForFocus(field, false);
}

// The user is back in the field to correct it; the first key types over a value of nothing.
void ProductWindow::reenterField(int index) {
    till_.replaceOnFirstKey = core::TypeOver::Correcting;
    tryh[index].setFocus();
}

bool ProductWindow::fieldLeftValid(int index) {
    ui::TextBox& field = tryh[index];
    const std::string text = field.text();
    const core::ControlRecord& limits = till_.controlRecord;
    const std::optional<Currency> value = typedAmount(text);
    core::Message refusal = core::Message::none;
    switch (index) {
        case kGroupField:
        case kClassField:
            if (platform::trimRight(text).empty()) field.setText("*");
            field.setSelStart(0);
            Nuoli[index == kGroupField ? 2 : 4].setVisible(false);
            return true;
        case kUnitField:
            field.setText(unitFieldText(text));
            return true;
        case kVatField:
            field.setText(core::formatWithPattern(value.value_or(Currency{}), "0"));
            if (isAllowedVatRate(till_.products.allowedVatRates, field.text())) return true;
            core::showMessage(till_, core::Message::vatRateNotAllowed);
            field.setText(till_.defaultVatRateText);
            reenterField(index);
            return false;
        case kSalesPriceField:
        case kSecondPriceField:
            if (above(value,
                      platform::times(limits.maxPrice, Currency::fromUnits(kPriceLimitFactor)))) {
                refusal = core::Message::priceTooLarge;
                break;
            }
            field.setText(core::formatUnitPrice(till_, *value));
            return true;
        case kAveragePriceField:
            if (above(value, limits.maxStockValue)) {
                refusal = core::Message::priceTooLarge;
                break;
            }
            field.setText(core::formatTwoDecimals(*value));
            return true;
        case kStockField:
            return stockLeftValid(value);
        case kAlertLimitField:
            if (above(value, limits.maxStockValue)) {
                refusal = core::Message::stockQuantityTooLarge;
                break;
            }
            field.setText(core::formatWithPattern(*value, "0"));
            return true;
        case kInventoryMonthField:
            if (text.empty()) field.setText(inventoryMonthGiven);
            return true;
        default:
            return true;
    }
    core::showMessage(till_, refusal);
    reenterField(index);
    return false;
}

bool ProductWindow::stockLeftValid(const std::optional<Currency>& stock) {
    ui::TextBox& field = tryh[kStockField];
    const Currency limit = till_.controlRecord.maxStockValue;
    if (above(stock, limit)) {
        core::showMessage(till_, core::Message::stockQuantityTooLarge);
        reenterField(kStockField);
        return false;
    }
    // Compared as an exact product, so that no limit lets a value past by overflowing.
    const std::optional<Currency> average = typedAmount(tryh[kAveragePriceField].text());
    const std::optional<Currency> value =
        average ? platform::checkedTimes(*average, *stock) : std::nullopt;
    if (!value || platform::magnitude(*value) > limit) {
        core::showMessage(till_, core::Message::averageStockValueTooLarge);
        field.setText("");
        reenterField(kStockField);
        return false;
    }
    showStockMode(*stock != Currency{} || field.text().starts_with('0'), *stock);
    return true;
}

// A counted stock in its shortest form with the alert limit and the inventory month, or a
// product outside stock accounting, which has neither and is listed by its alert limit of one.
void ProductWindow::showStockMode(bool counted, Currency stock) {
    tryh[kAlertLimitField].setVisible(counted);
    tryh[kInventoryMonthField].setVisible(counted);
    if (counted) {
        tryh[kStockField].setText(core::formatAmount(stock, 100));
        return;
    }
    tryh[kStockField].setText(kNotCountedText);
    tryh[kAlertLimitField].setText("1");
}

// Enter on the stock: nothing typed (or no number) keeps the product outside stock accounting and
// saves it at once; a stock goes on to the alert limit.
void ProductWindow::stockStep() {
    ui::TextBox& stock = tryh[kStockField];
    const std::optional<Currency> value = typedAmount(stock.text());
    if (value == Currency{} && !stock.text().starts_with('0')) stock.setText(kNotCountedText);
    if (stock.text() != kNotCountedText) {
        tryh[kAlertLimitField].setVisible(true);
        tryh[kInventoryMonthField].setVisible(true);
        tryh[kAlertLimitField].setFocus();
        return;
    }
    showStockMode(false, Currency{});
    saveInBracket(stock);
}

// The focus reaches Check3 only from the inventory month: a month the schedule can use saves the
// product; any other is replaced by the month the product's interval gives.
void ProductWindow::saveTrigger() {
    ui::TextBox& month = tryh[kInventoryMonthField];
    const std::string text = month.text();
    if (text.size() > 5) {
        const double today = std::floor(till_.clock.now());
        const int latestYear = platform::civilDate(today).year + kInventoryYearsAhead;
        if (isAcceptedInventoryMonth(text, latestYear)) {
            const std::string days = core::daysUntilYearMonth(till_, platform::trimRight(text));
            if (!days.empty()) {
                inventoryIntervalDays = storedInteger(days);
                saveInBracket(month);
                return;
            }
        }
        till_.replaceOnFirstKey = core::TypeOver::Entered;
    }
    core::showMessage(till_, core::Message::inventoryMonthInvalid);
    const double interval = static_cast<double>(inventoryIntervalDays);
    month.setText(core::formatDateLong(-(std::floor(till_.clock.now()) + interval)));
    month.setVisible(true);
    month.setEnabled(true);
    month.setFocus();
}

}  // namespace products
