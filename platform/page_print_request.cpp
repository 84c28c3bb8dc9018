/*
 * Turns a print or measure request into bytes and back, and likewise the page measure that answers
 * it. A request is a run of length-prefixed fields in a fixed order, so the encoder and the
 * decoder must be changed together. Reading is strict: a field cut short, an unexpected value or
 * bytes left over refuse the whole request.
 */
#include "platform/page_print_request.h"

#include <charconv>

namespace platform {
namespace {

// "RIVI 1" becomes "6:RIVI 1" and a line feed. The length counts the field's bytes without that
// line feed, so the field may itself hold colons and line feeds.
void putField(std::string& out, std::string_view field) {
    out += std::to_string(field.size());
    out += ':';
    out += field;
    out += '\n';
}

// One length-prefixed field from the head of `in`; nullopt when it is cut or malformed.
std::optional<std::string> takeField(std::string_view& in) {
    const std::size_t colon = in.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(in.data(), in.data() + colon, length);
    // The number must reach right up to the colon, so "5x:" is refused.
    if (error != std::errc() || end != in.data() + colon) return std::nullopt;
    if (in.size() - colon - 1 < length + 1 || in[colon + 1 + length] != '\n') return std::nullopt;
    std::string field(in.substr(colon + 1, length));
    // Steps over the digits, the colon, the field and its line feed: for "5:print" that is 1 + 2 +
    // 5 = 8 bytes.
    in.remove_prefix(colon + 2 + length);
    return field;
}

// The whole text must be the number: an empty text, "12a" or a value too big for the type gives
// nullopt.
template <class Number>
std::optional<Number> wholeNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string encodePagePrintRequest(const PagePrintRequest& request) {
    std::string out;
    putField(out, request.measure ? "measure" : "print");
    putField(out, request.queue);
    putField(out, request.font.name);
    // Tenths of a point: a whole number reads back the same in every locale.
    putField(out, std::to_string(static_cast<long>(request.font.points * 10 + 0.5)));
    putField(out, request.font.bold ? "1" : "0");
    putField(out, std::to_string(request.lines.size()));
    for (const std::string& line : request.lines) putField(out, line);
    return out;
}

std::optional<PagePrintRequest> decodePagePrintRequest(std::string_view bytes) {
    PagePrintRequest request;
    // Each call moves `bytes` on, so these must stay in the order of writing. They can be checked
    // together afterwards, as one missing field refuses the request.
    const auto kind = takeField(bytes);
    const auto queue = takeField(bytes);
    const auto font = takeField(bytes);
    const auto tenths = takeField(bytes);
    const auto bold = takeField(bytes);
    const auto count = takeField(bytes);
    if (!kind || !queue || !font || !tenths || !bold || !count) return std::nullopt;
    if (*kind != "measure" && *kind != "print") return std::nullopt;
    const auto points = wholeNumber<long>(*tenths);
    const auto lines = wholeNumber<std::size_t>(*count);
    if (!points || !lines || (*bold != "0" && *bold != "1")) return std::nullopt;
    request.measure = *kind == "measure";
    request.queue = *queue;
    request.font = {*font, static_cast<double>(*points) / 10, *bold == "1"};
    // Lines are added as they are found, with no room set aside from the count, so a count too
    // high ends at the first missing line.
    for (std::size_t i = 0; i < *lines; ++i) {
        auto line = takeField(bytes);
        if (!line) return std::nullopt;
        request.lines.push_back(std::move(*line));
    }
    if (!bytes.empty()) return std::nullopt;
    return request;
}

std::string encodePageMeasure(const PageMeasure& page) {
    return std::to_string(page.printableHeight) + " " + std::to_string(page.lineHeight) + "\n";
}

std::optional<PageMeasure> decodePageMeasure(std::string_view answer) {
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r'))
        answer.remove_suffix(1);
    const std::size_t blank = answer.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const auto height = wholeNumber<int>(answer.substr(0, blank));
    const auto line = wholeNumber<int>(answer.substr(blank + 1));
    // Zero is refused because reportLinesPerPage divides by the line height, and a page without
    // height holds no line.
    if (!height || !line || *height <= 0 || *line <= 0) return std::nullopt;
    return PageMeasure{*height, *line};
}

}  // namespace platform
