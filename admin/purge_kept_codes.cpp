/*
 * Handles product codes as 13-byte texts in two separate ways. One keeps a sorted file of them,
 * read whole, searched by halving and rewritten from the insertion point on. The other gathers the
 * codes named in a folder's documents into a set, where duplicates merge; order books are read as
 * fixed-size rows, the other documents as text lines.
 */
#include "admin/purge_kept_codes.h"

#include <algorithm>
#include <span>

#include "core/till.h"
#include "goodsin/order_book_record.h"
#include "platform/file.h"
#include "platform/record_codec.h"

namespace admin {

namespace {

constexpr std::size_t kKeptCodeLength = 13;
// Order book codes enter the set without passing through `keptCodeOf`, so both sources must have
// the same width to match.
static_assert(decltype(goodsin::OrderBookRecord::itemCode)::kSize == kKeptCodeLength);

std::string keptCodeOf(std::string_view text) {
    std::string code(text.substr(0, kKeptCodeLength));
    code.resize(kKeptCodeLength, ' ');
    return code;
}

// The product of every whole row of a supplier's order book; a torn tail names none.
void addOrderBookCodes(const std::string& text, std::unordered_set<std::string>& codes) {
    constexpr std::size_t kRow = goodsin::OrderBookRecord::kSize;
    for (std::size_t at = 0; at + kRow <= text.size(); at += kRow) {
        codes.insert(platform::decodeField<&goodsin::OrderBookRecord::itemCode>(
                         std::span<const char>(text.data() + at, kRow))
                         .str());
    }
}

void addDocumentLineCodes(const std::string& text, std::unordered_set<std::string>& codes) {
    // Starting at the first line feed skips the first line, and a text without one adds nothing. A
    // line feed at the very end opens no further line, but an empty line in between counts as
    // thirteen blanks.
    std::size_t at = text.find('\n');
    while (at != std::string::npos && at + 1 < text.size()) {
        const std::size_t start = at + 1;
        at = text.find('\n', start);
        std::string_view line = std::string_view(text).substr(
            start, (at == std::string::npos ? text.size() : at) - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        codes.insert(keptCodeOf(line));
    }
}

}  // namespace

int16_t findOrAddKeptCode(core::Till& till, std::string_view code, int16_t lookUp) {
    const std::string path = platform::resolvePath(till.dataFolder + kKeptCodeFileName);
    // Answered before the open below, which would create the file.
    if (lookUp == 1 && !platform::fileExists(path)) return 0;
    platform::File file = platform::File::open(
        path, platform::Access::ReadWrite, platform::Share::DenyWrite, platform::Create::IfMissing);
    const std::string stored = file.readAll();
    const std::size_t count = stored.size() / kKeptCodeLength;
    const std::string wanted = keptCodeOf(code);
    // Finds the first code not below the wanted one: for D among A, C, E the search ends at 2, the
    // place of E. If that code differs, it is also where the new one goes.
    std::size_t low = 0;
    std::size_t high = count;
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        const std::string_view there =
            std::string_view(stored).substr(middle * kKeptCodeLength, kKeptCodeLength);
        if (there < wanted) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low < count && std::string_view(stored).substr(low * kKeptCodeLength, kKeptCodeLength) ==
                           std::string_view(wanted))
        return -1;
    if (lookUp == 1) return 0;
    // The codes after its place move up one record; a torn tail past the last whole one goes.
    const std::string tail =
        wanted + stored.substr(low * kKeptCodeLength, (count - low) * kKeptCodeLength);
    // With 40 bytes stored, three codes count and the odd byte is written over; the file ends at
    // 52 bytes.
    file.writeAt(static_cast<int64_t>(low * kKeptCodeLength), tail);
    file.truncate(static_cast<int64_t>((count + 1) * kKeptCodeLength));
    return 0;
}

std::unordered_set<std::string> collectKeptCodes(const std::string& folder) {
    std::unordered_set<std::string> codes;
    for (const std::string& name : platform::listFolder(folder, "*.0TT"))
        addOrderBookCodes(platform::File::openSharedRead(folder + name).readAll(), codes);
    for (const char* pattern : {"*.0BT", "*.0BX", "*.0IX", "*.0ID"}) {
        for (const std::string& name : platform::listFolder(folder, pattern))
            addDocumentLineCodes(platform::File::openSharedRead(folder + name).readAll(), codes);
    }
    return codes;
}

}  // namespace admin
