/*
 * Turns the texts of the header's fields into decisions and shown values, with functions that keep
 * no state between calls. Codes and captions are cut from the text by position, and the leaving
 * rules look at line breaks and the caret. Both discount functions first turn a comma into a
 * point, so the value shown and the value checked are the same amount. Only the companion's
 * argument takes anything from the till.
 */
#include "goodsin/supplier_header_rules.h"

#include <cctype>

#include "core/amount_format.h"
#include "core/field_value.h"
#include "platform/text.h"

namespace goodsin {
namespace {

constexpr std::string_view kSupplierTextLineBreak = "\r\n";

bool isBlankSupplierCode(std::string_view code) {
    return platform::trim(code).empty();
}

std::string discountWithPoint(std::string_view text) {
    std::string withPoint(text);
    for (char& c : withPoint)
        if (c == ',') c = '.';
    return withPoint;
}

}  // namespace

std::string supplierCodeToTake(std::string_view code, bool isSupplierKey) {
    if (isBlankSupplierCode(code)) return "*";
    if (code.size() > 1 && code.front() == '*' && !isSupplierKey) return "*";
    return std::string(code);
}

int32_t supplierCounterFromCode(std::string_view code) {
    // With seven digits at most the number below stays within 9999999 and cannot overflow int32_t.
    const std::string_view head = code.substr(0, 7);
    std::size_t at = head.find_first_not_of(' ');
    if (at == std::string_view::npos) return 0;
    int32_t number = 0;
    for (; at < head.size() && std::isdigit(static_cast<unsigned char>(head[at])); ++at)
        number = number * 10 + (head[at] - '0');
    return number;
}

std::string supplierFrameCaption(std::string_view address) {
    // Without a line break find gives npos, and substr then takes the whole address.
    const std::string line =
        platform::trimRight(address.substr(0, address.find(kSupplierTextLineBreak)));
    return line.empty() ? "Toimittaja" : line;
}

bool enterLeavesTextBlock(std::string_view text, int caret) {
    return caret == 0 || text.ends_with("\r\n\r\n");
}

bool downLeavesTextBlock(std::string_view text, int caret) {
    return text.empty() || text.find(kSupplierTextLineBreak) == std::string_view::npos ||
           caret >= static_cast<int>(text.size());
}

std::string withoutTrailingLineBreaks(std::string_view text) {
    // Only whole pairs are cut: a lone carriage return at the end stops the loop.
    while (text.ends_with(kSupplierTextLineBreak))
        text.remove_suffix(kSupplierTextLineBreak.size());
    return std::string(text);
}

std::string annualDiscountShown(std::string_view text) {
    return core::formatTwoDecimals(core::amountValue(discountWithPoint(text)));
}

bool annualDiscountTooHigh(std::string_view text) {
    // Exactly 100 is allowed; "100,5" is compared as 100.50 and is too high.
    return core::amountValue(discountWithPoint(text)) > platform::Currency::fromUnits(100);
}

std::string goodsInCompanionArgument(const core::Till& till, std::string_view supplierCode) {
    const std::string tab(1, '\t');
    return std::string(supplierCode) + tab + till.shopHeader1 + tab + till.shopHeader2 + tab +
           till.shopHeader3 + tab + till.invoiceSettings.businessId.str() + tab +
           till.invoiceSettings.phone.str() + tab + till.invoiceSettings.fax.str() + tab +
           till.signIn.sellerName.str();
}

}  // namespace goodsin
