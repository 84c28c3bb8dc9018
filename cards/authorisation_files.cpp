/*
 * Turns an authorisation request into the text the external program reads, and that program's
 * answer back into four values. Everything here works on strings alone; the caller reads and
 * writes the files. An answer once read can return in a later refund request, so both directions
 * share AuthorisationAnswer.
 */
#include "cards/authorisation_files.h"

#include <vector>

#include "platform/text.h"

namespace cards {

int64_t authorisationCents(platform::Currency amount) {
    const platform::Currency whole = platform::roundToCents(amount);
    // Rounding comes first because this integer division would cut off a fraction of a cent:
    // -12.50 becomes -1250 and is returned as 1250.
    const int64_t cents = whole.raw() / (platform::Currency::kScale / 100);
    return cents < 0 ? -cents : cents;
}

std::string trackForAuthorisation(std::string track) {
    const std::size_t blank = track.find(' ');
    if (blank != std::string::npos) track[blank] = '=';
    return track;
}

// The sign of the amount survives only in the first line; zero counts as a purchase.
std::string composeAuthorisationRequest(const AuthorisationRequest& request) {
    const bool refund = request.amount < platform::Currency{};
    std::string cents = std::to_string(authorisationCents(request.amount));
    if (cents.size() < 12) cents.insert(0, 12 - cents.size(), '0');
    std::vector<std::string> lines = {
        refund ? "2" : "1",
        request.cardNumber,
        (request.paymentOnly ? "01" : "00") + request.transactionType + "81",
        cents,
        request.cardExpiry,
        trackForAuthorisation(request.cardTrackText),
        "978",
        "",
    };
    if (refund) {
        // Without an earlier answer three empty lines still go out, so a refund has eleven lines.
        // The code precedes the result here, the reverse of the answer file.
        const AuthorisationAnswer previous = request.previous.value_or(AuthorisationAnswer{});
        lines.push_back(previous.code);
        lines.push_back(previous.result);
        lines.push_back(previous.third);
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

AuthorisationAnswer readAuthorisationAnswer(std::string_view text) {
    std::array<std::string, 4> values;
    std::size_t at = 0;
    for (std::string& value : values) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        if (at >= text.size()) break;
        if (text[at] == '"') {
            const std::size_t close = text.find('"', at + 1);
            // A quotation left open runs to the end of the text, and the later values stay empty.
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            value = std::string(text.substr(at + 1, end - at - 1));
            at = end == text.size() ? end : end + 1;
            // What follows the closing quote up to the separator is not part of the value.
            while (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
                ++at;
            }
        } else {
            std::size_t end = at;
            while (end < text.size() && text[end] != ',' && text[end] != '\r' &&
                   text[end] != '\n') {
                ++end;
            }
            value = platform::trimRight(text.substr(at, end - at));
            at = end;
        }
        // One separator: a comma, or a line end (CR LF as one).
        if (at < text.size() && text[at] == ',') {
            // Only one separator is consumed, so 00,,x gives an empty second value and x as the
            // third.
            ++at;
        } else if (at < text.size() && text[at] == '\r') {
            ++at;
            if (at < text.size() && text[at] == '\n') ++at;
        } else if (at < text.size() && text[at] == '\n') {
            ++at;
        }
    }
    return {values[0], values[1], values[2], values[3]};
}

}  // namespace cards
