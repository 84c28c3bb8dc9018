#pragma once
// What a goods receipt left, as the tests of its roads count it: the purchases its lines wrote
// into the journal, and the purchase vouchers the receipt printer put on paper. Header-only: the
// test support library does not link the program.

#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace testing_support {

// The purchases ("H" records) the data folder's journal holds, by the type letter that begins
// each 104-byte record.
inline int purchasesIn(const std::string& dataFolder) {
    const std::string journal = readBytes(dataFolder + "DALMO.004");
    int purchases = 0;
    for (std::size_t at = 0; at + 104 <= journal.size(); at += 104) purchases += journal[at] == 'H';
    return purchases;
}

// The purchase vouchers among the documents printed (each ended by the printer's form feed), as
// printed.
inline std::vector<std::string> vouchersIn(const std::string& printed) {
    std::vector<std::string> vouchers;
    std::size_t begin = 0;
    for (std::size_t end = printed.find('\f'); end != std::string::npos;
         begin = end + 1, end = printed.find('\f', begin)) {
        const std::string document = printed.substr(begin, end + 1 - begin);
        if (document.find("OSTOKUITTI") != std::string::npos) vouchers.push_back(document);
    }
    return vouchers;
}

}  // namespace testing_support
