#pragma once
// Whether two data files hold the same bytes but for times of one day: a payment stored after the
// pause of a refund or of an error's retry carries its own time. Header-only.

#include <cstddef>
#include <cstring>
#include <string>

namespace testing_support {

// A time is an 8-byte day number within a day of `day`, at the same place in both files.
inline bool sameButTimes(const std::string& found, const std::string& expected, double day) {
    if (found.size() != expected.size()) return false;
    const auto isTime = [day](const std::string& bytes, std::size_t at) {
        double value = 0;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        return value > day - 1 && value < day + 1;
    };
    std::size_t at = 0;
    while (at < found.size()) {
        if (found[at] == expected[at]) {
            ++at;
            continue;
        }
        bool time = false;
        for (std::size_t start = at >= 7 ? at - 7 : 0; start <= at && !time; ++start) {
            if (start + sizeof(double) <= found.size() && isTime(found, start) &&
                isTime(expected, start)) {
                time = true;
                at = start + sizeof(double);
            }
        }
        if (!time) return false;
    }
    return true;
}

}  // namespace testing_support
