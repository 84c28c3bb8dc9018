#include "platform/code_pages.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace platform {
namespace {

using ByteTable = std::array<unsigned char, 256>;
using Change = std::pair<unsigned char, unsigned char>;

// Every byte to itself but the changed ones. No target byte of a table is also a source byte of
// it, so one pass over the text converts it.
constexpr ByteTable byteTable(std::initializer_list<Change> changes) {
    ByteTable table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte)
        table[byte] = static_cast<unsigned char>(byte);
    for (const auto& [from, to] : changes) table[from] = to;
    return table;
}

constexpr ByteTable kDosToAnsi =
    byteTable({{142, 196}, {130, 233}, {132, 228}, {153, 214}, {148, 246}, {143, 197}, {134, 229}});
constexpr ByteTable kAnsiToDos =
    byteTable({{196, 142}, {228, 132}, {214, 153}, {246, 148}, {197, 143}, {229, 134}, {160, 32}});
constexpr ByteTable kSevenBitToAnsi =
    byteTable({{']', 197}, {'}', 229}, {'[', 196}, {'{', 228}, {'\\', 214}, {'|', 246}});

std::string convert(std::string_view text, const ByteTable& table) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return out;
}

}  // namespace

std::string dosToAnsi(std::string_view text) {
    return convert(text, kDosToAnsi);
}

std::string ansiToDos(std::string_view text) {
    return convert(text, kAnsiToDos);
}

std::string sevenBitToAnsi(std::string_view text) {
    return convert(text, kSevenBitToAnsi);
}

bool isWindows1252Text(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    if (b < 0x20 || b == 0x7F) return false;
    return b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
}

}  // namespace platform
