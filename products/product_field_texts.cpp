/*
 * Turns the texts of the product fields into the values a product stores, and checks whether they
 * may be stored at all. The amount functions all rest on typedAmount, which gives nothing for a
 * number out of range; storedAmount makes that 0. The whole-number functions share one rounding,
 * so a fits check and the matching stored function agree on every text. unitFieldText writes the
 * fixed layout whose positions packContentOf cuts apart, so the two have to change together.
 */
#include "products/product_field_texts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/amount_format.h"
#include "platform/text.h"

namespace products {

namespace {

constexpr std::size_t kUnitLength = 3;
constexpr std::size_t kMeasureLength = 3;
// The measures a pack content may be given in, each three characters and a separator.
constexpr std::string_view kPackMeasures = "ml /cl /dl /l  /mg /gr /g  /kg ";
// Before "=": the unit, " = " and the quantity's first character, from the seventh on.
constexpr std::size_t kPackQuantityStart = 6;
// After the quantity: one blank and the measure.
constexpr std::size_t kPackQuantityEndLength = 4;
constexpr int kEarliestInventoryYear = 1997;
constexpr std::size_t kYearDigits = 4;
constexpr std::size_t kMonthDigits = 2;
constexpr std::size_t kShortestInventoryMonth = 6;

template <class Int>
Int wholeNumber(std::string_view text) {
    // The value is clamped while still a double, because casting one outside the target's range is
    // undefined. "99999" read as a 16-bit number gives 32767.
    const double value = std::nearbyint(platform::leadingDecimal(text));
    const double lowest = std::numeric_limits<Int>::min();
    const double highest = std::numeric_limits<Int>::max();
    return static_cast<Int>(std::clamp(value, lowest, highest));
}

// The last three characters in lower case, moved left past anything that is no letter.
std::string measureOf(const std::string& text) {
    std::string measure = platform::lowerCase(platform::right(text, kMeasureLength));
    measure.insert(0, kMeasureLength - measure.size(), ' ');
    // Each round drops one leading character and adds a blank at the end: "5 l" becomes " l " and
    // then "l  ", the form the table holds. The comparison is unsigned so that a letter above 127
    // counts as a letter.
    for (std::size_t n = 0; n < kMeasureLength && static_cast<unsigned char>(measure[0]) < 'A';
         ++n) {
        if (measure.find_first_not_of(' ') == std::string::npos) break;
        measure = measure.substr(1) + " ";
    }
    return measure;
}

}  // namespace

// "KPL=0.5 L" becomes "KPL 0.5 L"; the unit is cut at the first blank, the quantity is read from
// the fifth character as 0.5, and the measure is "l  ", giving "KPL = 0.5 l  ". Running that
// result through again gives the same text.
std::string unitFieldText(std::string_view typed) {
    std::string text = platform::trimRight(typed);
    if (const std::size_t equals = text.find('='); equals != std::string::npos) text[equals] = ' ';
    // The unit ends at the first blank, or with the text.
    const std::size_t unitEnd = (text + " ").find(' ') + 1;
    const std::string unit = core::padRight(platform::left(text, static_cast<long>(unitEnd)),
                                            static_cast<int16_t>(kUnitLength));
    platform::Currency quantity = storedAmount(platform::mid(text, static_cast<long>(unitEnd) + 1));
    const std::string measure = measureOf(text);
    if (kPackMeasures.find(measure) == std::string_view::npos) quantity = platform::Currency{};
    if (quantity == platform::Currency{} || platform::trim(measure).empty()) return unit;
    return unit + " = " + core::formatAmount(quantity, 100) + " " + measure;
}

PackContent packContentOf(std::string_view unitField) {
    if (unitField.size() <= kUnitLength) return {};
    PackContent content;
    // "KPL = 0.5 l  " has 13 characters, and 13 - 6 - 4 leaves the three of "0.5". The length
    // check also keeps the unsigned subtraction from wrapping round.
    if (unitField.size() > kPackQuantityStart + kPackQuantityEndLength) {
        content.quantity = std::string(unitField.substr(
            kPackQuantityStart, unitField.size() - kPackQuantityStart - kPackQuantityEndLength));
    }
    content.measure = platform::right(unitField, kMeasureLength);
    return content;
}

bool isAllowedVatRate(std::string_view allowedRates, std::string_view vatField) {
    if (allowedRates.empty()) return true;
    // The appended blank lets a one-digit rate be found by its own end: "8" is looked up as "8 ",
    // while "22" stays "22".
    const std::string wanted = platform::left(std::string(vatField) + " ", 2);
    return allowedRates.find(wanted) != std::string_view::npos;
}

bool isKnownVatPercent(std::string_view allowedRates, std::string_view text) {
    constexpr double kMostVatPercent = 99;
    // Stored as a whole number, rounded as the save rounds it.
    const double value = std::nearbyint(platform::leadingDecimal(text));
    // 99.4 rounds to 99 and passes this check, 99.5 rounds to 100 and fails. Written as a
    // negation, the test refuses a NaN as well.
    if (!(value >= 0 && value <= kMostVatPercent)) return false;
    return isAllowedVatRate(allowedRates, std::to_string(static_cast<int>(value)));
}

bool isAcceptedInventoryMonth(std::string_view field, int latestYear) {
    // Needed before the cuts below, which take four characters from the front and two from the
    // end.
    if (field.size() < kShortestInventoryMonth) return false;
    const long year = platform::leadingNumber(field.substr(0, kYearDigits));
    const long month = platform::leadingNumber(field.substr(field.size() - kMonthDigits));
    return year >= kEarliestInventoryYear && year <= latestYear && month >= 1 && month <= 12;
}

std::optional<platform::Currency> typedAmount(std::string_view text) {
    return platform::Currency::parse(std::string(text));
}

platform::Currency storedAmount(std::string_view text) {
    return typedAmount(text).value_or(platform::Currency{});
}

template <class Int>
bool fitsWholeNumber(std::string_view text) {
    // Rounded before comparing, as wholeNumber does: for 16 bits "32767.4" fits, "32767.5" becomes
    // 32768 and does not.
    const double value = std::nearbyint(platform::leadingDecimal(text));
    return value >= std::numeric_limits<Int>::min() && value <= std::numeric_limits<Int>::max();
}

bool fitsLong(std::string_view text) {
    return fitsWholeNumber<int32_t>(text);
}

bool fitsInteger(std::string_view text) {
    return fitsWholeNumber<int16_t>(text);
}

bool fitsAmount(std::string_view text) {
    return typedAmount(text).has_value();
}

int32_t storedLong(std::string_view text) {
    return wholeNumber<int32_t>(text);
}

int16_t storedInteger(std::string_view text) {
    return wholeNumber<int16_t>(text);
}

}  // namespace products
