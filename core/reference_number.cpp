#include "core/reference_number.h"

#include <algorithm>
#include <array>

namespace core {

bool isValidReferenceNumber(std::string_view text) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit)) return false;
    constexpr std::array<int, 3> kWeights = {7, 3, 1};
    int sum = 0;
    const std::string_view body = text.substr(0, text.size() - 1);
    for (std::size_t fromRight = 0; fromRight < body.size(); ++fromRight) {
        sum += (body[body.size() - 1 - fromRight] - '0') * kWeights[fromRight % kWeights.size()];
    }
    return text.back() - '0' == (10 - sum % 10) % 10;
}

}  // namespace core
