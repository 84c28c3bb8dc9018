/*
 * Works out a reference's check digit from its base, and accepts a text by working that digit out
 * again.
 */
#include "core/reference_number.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace core {
namespace {

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

char referenceCheckDigit(std::string_view base) {
    constexpr std::array<int, 3> kWeights = {7, 3, 1};
    long sum = 0;
    std::size_t weight = 0;
    // A letter adds nothing but still takes up its weight: 1A2 gives 2*7 + 1*1 = 15.
    for (auto at = base.rbegin(); at != base.rend(); ++at, weight = (weight + 1) % kWeights.size())
        if (isDecimalDigit(*at)) sum += (*at - '0') * kWeights[weight];
    return static_cast<char>('0' + std::labs(1000 - sum) % 10);
}

bool isValidReferenceNumber(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDecimalDigit)) return false;
    return text.back() == referenceCheckDigit(text.substr(0, text.size() - 1));
}

}  // namespace core
