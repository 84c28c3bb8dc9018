#pragma once
// What an import of inventory count files may write to a data set, read from the layouts' bytes
// of the data set before it, for the soundness check's comparison (added_violations.h).

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/added_violations.h"
#include "tests/support/data_set_soundness.h"

namespace testing_support {

namespace count_import {

inline std::string trimmed(const std::string& text) {
    const std::size_t end = text.find_last_not_of(std::string(" \0", 2));
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

inline int32_t int32At(const std::string& record, std::size_t at) {
    int32_t value = 0;
    std::memcpy(&value, record.data() + at, sizeof value);
    return value;
}

}  // namespace count_import

// A count saves each counted product (the products of `codes`) as a goods receipt does: its
// record, a version of it appended, and its group and class keys (the header keys "R*" and "S*"
// for none) marked in use, in the key register and in its sorted copy; the import books its
// journal records and stamps the control record and the till's pointers.
inline std::vector<MayChange> writtenByImport(const DataSetBefore& before,
                                              const std::vector<std::string>& codes) {
    using count_import::int32At;
    using count_import::trimmed;
    std::vector<MayChange> written = {MayChange::record("DALMO.000", 1),
                                      MayChange::from("DALMO.003", before.records("DALMO.003") + 1),
                                      MayChange::from("DALMO.004", before.records("DALMO.004") + 1),
                                      MayChange::whole("DALMO.01H")};
    const int64_t keys = before.records("DALMO.005");
    // The key a product names, or the header key of its type (a key's text from its byte 4).
    const auto keyOf = [&](int32_t named, const std::string& header) {
        if (named >= 1 && named <= keys) return int64_t{named};
        for (int64_t n = 1; n <= keys; ++n) {
            if (trimmed(before.record("DALMO.005", n).substr(4, 26)) == header) return n;
        }
        return int64_t{0};
    };
    const auto keyMarked = [&](int64_t key) {
        if (key == 0) return;
        written.push_back(MayChange::record("DALMO.005", key));
        for (int64_t n = 1; n <= before.records("DALMO.006"); ++n) {
            if (before.record("DALMO.006", n) == before.record("DALMO.005", key))
                written.push_back(MayChange::record("DALMO.006", n));
        }
    };
    for (int64_t n = 1; n <= before.records("DALMO.002"); ++n) {
        const std::string product = before.record("DALMO.002", n);
        if (std::find(codes.begin(), codes.end(), trimmed(product.substr(0, 13))) == codes.end())
            continue;
        written.push_back(MayChange::record("DALMO.002", n));
        keyMarked(keyOf(int32At(product, 41), "R*"));
        keyMarked(keyOf(int32At(product, 45), "S*"));
    }
    return written;
}

// What the import (and the starts and runs after it) did wrong to the data set in `folder` that
// stood as `before`; "" for nothing.
inline std::string wrongAfterImport(const DataSetBefore& before, const std::string& folder,
                                    const std::vector<std::string>& codes) {
    return before.wrongAfter(folder, writtenByImport(before, codes));
}

}  // namespace testing_support
