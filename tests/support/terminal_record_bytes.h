#pragma once
// The bytes of the till's terminal call record DALMO.<till>V written by hand from its layout: a
// first line "NOXWIN MAKSUPAATE 4" (with the data set's identity, "tietojoukko") or "NOXWIN
// MAKSUPAATE 3" (without, as records were written before data sets had an identity), each value
// as "name:length=bytes" CR LF, and "tarkiste=" with the 64-bit FNV-1a sum of every byte before
// it in 16 lower-case hex digits. Header-only.
//
//     writeBytes(path, terminalRecordBytes({{"tila", "2"}, {"kassa", "01"}, ...}));

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

using TerminalRecordValues = std::vector<std::pair<std::string, std::string>>;

inline std::string terminalRecordBytes(const TerminalRecordValues& values) {
    bool withDataSet = false;
    for (const auto& [name, value] : values) withDataSet = withDataSet || name == "tietojoukko";
    std::string bytes = withDataSet ? "NOXWIN MAKSUPAATE 4\r\n" : "NOXWIN MAKSUPAATE 3\r\n";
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

// The values with the data set's identity `dataSet` after the data folder, as layout 4 has it.
inline TerminalRecordValues withDataSet(TerminalRecordValues values, const std::string& dataSet) {
    for (std::size_t n = 0; n < values.size(); ++n) {
        if (values[n].first == "tietokansio") {
            values.insert(values.begin() + static_cast<std::ptrdiff_t>(n) + 1,
                          {"tietojoukko", dataSet});
            break;
        }
    }
    return values;
}

// The values of a whole record of till 01 on `dataFolder` (as the system names it, ending "/")
// of the given state and amount, asked for a sale of one line of that amount, with a call
// identity, a reference, a result and a receipt text; without a data set's identity.
inline TerminalRecordValues terminalRecordValues(const std::string& dataFolder,
                                                 const std::string& state, const std::string& cents,
                                                 const std::string& reference = "R9",
                                                 const std::string& receipt = "KUITTI") {
    return {{"tila", state},      {"kassa", "01"},      {"tietokansio", dataFolder},
            {"tunnus", "K7Q2Z9"}, {"tosite", "000007"}, {"viite", reference},
            {"senttia", cents},   {"laji", "1"},        {"myyntisenttia", cents},
            {"myyntirivit", "1"}, {"tulos", "C1"},      {"aika", "45000.5"},
            {"kuitti", receipt}};
}

// Its bytes, of layout 3.
inline std::string terminalRecordBytes(const std::string& dataFolder, const std::string& state,
                                       const std::string& cents,
                                       const std::string& reference = "R9",
                                       const std::string& receipt = "KUITTI") {
    return terminalRecordBytes(terminalRecordValues(dataFolder, state, cents, reference, receipt));
}

}  // namespace testing_support
