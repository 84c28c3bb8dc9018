#pragma once
// A record of the monthly account-sale file KASS<YYMM>.DAT as a test expects its bytes: the key,
// the fixed codes, the month's total as it stands in its eight columns and the first and last
// dates, blanks elsewhere and CR LF.

#include <string>

namespace testing_support {

inline std::string monthlyAccountSaleRecord(const std::string& key, const std::string& amount,
                                            const std::string& first, const std::string& last) {
    std::string r(104, ' ');
    r.replace(0, key.size(), key);
    r.replace(27, 10, "8521211747");
    r.replace(76, 8, amount);
    r.replace(84, 10, first);
    r.replace(94, 10, last);
    return r + "\r\n";
}

}  // namespace testing_support
