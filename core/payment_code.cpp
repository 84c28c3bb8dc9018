#include "core/payment_code.h"

#include <charconv>
#include <string>

namespace core {

std::optional<PaymentCode> paymentCodeOfText(std::string_view text) {
    int16_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // "01" or "+1" are no code: the tag holds the number as it is written.
    if (std::to_string(number) != text) return std::nullopt;
    return static_cast<PaymentCode>(number);
}

}  // namespace core
