#pragma once
// The bytes of the till's terminal call record DALMO.<till>V written by hand from its layout: a
// first line "NOXWIN MAKSUPAATE 3", each value as "name:length=bytes" CR LF, and "tarkiste=" with
// the 64-bit FNV-1a sum of every byte before it in 16 lower-case hex digits. Header-only.
//
//     writeBytes(path, terminalRecordBytes({{"tila", "2"}, {"kassa", "01"}, ...}));

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

using TerminalRecordValues = std::vector<std::pair<std::string, std::string>>;

inline std::string terminalRecordBytes(const TerminalRecordValues& values) {
    std::string bytes = "NOXWIN MAKSUPAATE 3\r\n";
    for (const auto& [name, value] : values)
        bytes += name + ":" + std::to_string(value.size()) + "=" + value + "\r\n";
    bytes += "tarkiste=";
    uint64_t sum = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        sum ^= static_cast<unsigned char>(c);
        sum *= 0x100000001b3ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(sum));
    return bytes + digits + "\r\n";
}

// A whole record of till 01 on `dataFolder` (as the system names it, ending "/") of the given
// state and amount, asked for a sale of one line of that amount, with a call identity, a reference,
// a result and a receipt text.
inline std::string terminalRecordBytes(const std::string& dataFolder, const std::string& state,
                                       const std::string& cents,
                                       const std::string& reference = "R9",
                                       const std::string& receipt = "KUITTI") {
    return terminalRecordBytes({{"tila", state},
                                {"kassa", "01"},
                                {"tietokansio", dataFolder},
                                {"tunnus", "K7Q2Z9"},
                                {"tosite", "000007"},
                                {"viite", reference},
                                {"senttia", cents},
                                {"laji", "1"},
                                {"myyntisenttia", cents},
                                {"myyntirivit", "1"},
                                {"tulos", "C1"},
                                {"aika", "45000.5"},
                                {"kuitti", receipt}});
}

}  // namespace testing_support
