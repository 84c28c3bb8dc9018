/*
 * Trims the code, rewrites it by the first shape that fits and pads or cuts the outcome to 13
 * characters. Shapes are told by the position of the separators alone; the characters around them
 * are not checked to be digits.
 */
#include "core/code_notation.h"

#include "core/amount_format.h"
#include "platform/text.h"

namespace core {
namespace {

constexpr int16_t kCodeLength = 13;
constexpr std::size_t kNone = std::string::npos;

std::string toReportForm(const std::string& code) {
    const std::size_t slash = code.find('/');
    const std::size_t dash = code.find('-');
    if (slash != kNone && dash != kNone && dash > slash) {
        std::string out = code;
        // The dash is changed before the slash is erased, because erasing moves everything behind
        // it: "AB/12-X" becomes "AB/12$X", then "AB12$X".
        out[dash] = '$';
        return out.erase(slash, 1);
    }
    if (dash != kNone && code.find('.') == kNone && code.size() - dash - 1 == 4) {
        // "X-abcd" to "Xcd=ab"
        return code.substr(0, dash) + code.substr(dash + 3, 2) + "=" + code.substr(dash + 1, 2);
    }
    return code;
}

std::string fromReportForm(const std::string& code) {
    if (const std::size_t dollar = code.find('$'); dollar != kNone) {
        // Keeps dollar - 2 from wrapping below zero. A code with "$" is settled here, whatever "="
        // it also holds.
        if (dollar < 2) return code;
        // "XYY$Z" to "X/YY-Z"
        return code.substr(0, dollar - 2) + "/" + code.substr(dollar - 2, 2) + "-" +
               code.substr(dollar + 1);
    }
    const std::size_t equals = code.find('=');
    // For "K34=12", equals is 3 and 6 - 3 - 1 leaves 2, giving "K-" + "12" + "34".
    if (equals != kNone && equals >= 2 && code.find('.') == kNone &&
        code.size() - equals - 1 == 2) {
        // "Xcd=ab" to "X-abcd"
        return code.substr(0, equals - 2) + "-" + code.substr(equals + 1) +
               code.substr(equals - 2, 2);
    }
    return code;
}

}  // namespace

std::string convertCodeNotation(std::string_view code, int16_t direction) {
    const std::string trimmed = platform::trimRight(code);
    return padRight(direction == 0 ? toReportForm(trimmed) : fromReportForm(trimmed), kCodeLength);
}

}  // namespace core
