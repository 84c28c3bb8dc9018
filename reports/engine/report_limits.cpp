/*
 * Translates between limit box numbers, their letters and titles, and builds the text keys by
 * which chosen items are looked up in the till's limitSelection. A box outside 0 to 8 gives a
 * blank letter and an empty title.
 */
#include "reports/engine/report_limits.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"

namespace reports::engine {

using namespace platform::literals;

namespace {

// The position is the box number, so this order must match the titles in limitBoxTitle.
constexpr std::array<char, kItemLimitBoxes> kLetters = {'M', 'A', 'H', 'R', 'S',
                                                        'T', 'D', 'C', 'G'};

}  // namespace

char limitBoxLetter(int box) {
    return box >= 0 && box < kItemLimitBoxes ? kLetters[static_cast<std::size_t>(box)] : ' ';
}

int limitBoxOfLetter(char letter) {
    for (int box = 0; box < kItemLimitBoxes; ++box) {
        if (kLetters[static_cast<std::size_t>(box)] == letter) return box;
    }
    return -1;
}

std::string limitBoxTitle(int box) {
    static const std::array<std::string, kItemLimitBoxes> titles = {
        "MYYJÄT"_w, "ASIAKKAAT",   "TOIMITTAJAT",    "TUOTERYHMÄT"_w, "TUOTELUOKAT",
        "TUOTTEET", "ASIAKASEDUT", "ASIAK.RYHMÄT"_w, "TOIM.RYHMÄT"_w};
    return box >= 0 && box < kItemLimitBoxes ? titles[static_cast<std::size_t>(box)] : "";
}

std::string limitKey(char letter, int32_t keyRecordNumber) {
    char digits[16];
    // Widened before llabs, so that even the lowest int32_t has an absolute value. Six digits are
    // a minimum: 1234567 keeps all seven.
    std::snprintf(digits, sizeof digits, "%06lld",
                  std::llabs(static_cast<long long>(keyRecordNumber)));
    return std::string(1, letter) + (keyRecordNumber < 0 ? "-" : "") + digits;
}

std::string rlux(const core::Till& till, std::string_view key) {
    // Nothing is trimmed here; pass product codes without trailing blanks.
    return till.reportEngine.limitSelection.contains(std::string(key)) ? "X" : " ";
}

void emptyLimitSelection(core::Till& till) {
    till.reportEngine.limitSelection.clear();
}

}  // namespace reports::engine
