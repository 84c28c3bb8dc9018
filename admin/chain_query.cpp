/*
 * Composes the signed query to the chain's service and turns the reply into text for windows and
 * records. A reply is first split into fields, which are then cleaned one by one or read as a
 * discount. The functions share no changing state.
 */
#include "admin/chain_query.h"

#include <optional>

#include "core/amount_format.h"
#include "core/md5_digest.h"
#include "customers/party_import.h"
#include "platform/currency.h"
#include "platform/http_get.h"
#include "platform/text.h"

namespace admin {

namespace {

constexpr const char* kSignatureWord = "NOXWIN";
// Raw values count ten-thousandths, so 999'900 is 99.99.
const platform::Currency kHighestChainDiscount = platform::Currency::fromRaw(999'900);

}  // namespace

std::string composeChainQuery(const std::string& chain, std::string_view parameter,
                              const std::string& code) {
    // Signs the plain values, whereas the query carries them encoded; signing the encoded text
    // would give another digest for "A&B 7".
    const std::string signature = core::md5Hex(kSignatureWord + chain + code);
    if (signature.empty()) return {};
    return "tili=" + platform::percentEncoded(chain) + std::string(parameter) +
           platform::percentEncoded(code) + "&h=" + platform::lowerCase(signature);
}

std::vector<std::string> splitChainReply(std::string_view reply) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = reply.find('\t', start);
        fields.emplace_back(reply.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

std::string cleanChainField(std::string_view field, std::size_t width, bool lineBreaks) {
    std::string text;
    for (const char c : field) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= ' ' && byte != 127) text += c;
    }
    // Must follow the removal above, which would otherwise strip the line breaks made here.
    if (lineBreaks) text = customers::blankPairsToLineBreaks(std::move(text));
    if (text.size() > width) {
        text.resize(width);
        // A cut through a line break leaves none of it.
        if (text.ends_with('\r')) text.pop_back();
    }
    return text;
}

std::string chainDiscountText(std::string field) {
    const std::optional<platform::Currency> read =
        platform::Currency::parse(customers::importDiscountText(std::move(field)));
    platform::Currency discount = read.value_or(platform::Currency{});
    // Out of range becomes zero and is not clipped: 150 gives 0.00, not 99.99.
    if (discount < platform::Currency{} || discount > kHighestChainDiscount) discount = {};
    return core::formatTwoDecimals(discount);
}

}  // namespace admin
