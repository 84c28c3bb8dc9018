#pragma once
// A data set as it stood before a piece of work, to hold the work to what it may do to it: add no
// violation of soundness (data_set_soundness.h) to those found before, and change no record
// outside the records it writes, byte for byte. Header-only.
//
//     const DataSetBefore before(t->dataFolder);
//     ... the work, its failure and its retry ...
//     EXPECT_EQ(before.wrongAfter(t->dataFolder, {MayChange::from("DALMO.004", 3),
//                                                 MayChange::whole("DALMO.UND")}), "");

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/added_violations.h"
#include "tests/support/data_set_soundness.h"

namespace testing_support {

struct DataSetBefore {
    explicit DataSetBefore(const std::string& folder) : DataSetBefore(dataSetBytes(folder)) {}
    explicit DataSetBefore(DataSetBytes files)
        : bytes(std::move(files)), unsound(soundnessViolations(bytes)) {}

    // What the data set `after` holds wrong that the work did, one a line; "" for nothing.
    std::string wrongAfter(const DataSetBytes& after,
                           const std::vector<MayChange>& mayChange) const {
        return describe(addedViolations(unsound, soundnessViolations(after))) +
               describe(changedOutside(bytes, after, mayChange));
    }
    std::string wrongAfter(const std::string& folder,
                           const std::vector<MayChange>& mayChange) const {
        return wrongAfter(dataSetBytes(folder), mayChange);
    }

    // The records the work appends to `file` (of fixed records): from the first past its end.
    MayChange appendedTo(const std::string& file) const {
        const auto found = bytes.find(file);
        const std::size_t size = found == bytes.end() ? 0 : found->second.size();
        return MayChange::from(file, static_cast<int64_t>(size / recordLengthOf(file)) + 1);
    }

    // The records of the key `key` (its type letter and text, as "A*"): its record of DALMO.005
    // and that record's copy in the sorted index DALMO.006 when the data set holds the key (its
    // pointer to its last journal record moves on); when not, the key's record and information
    // appended and the sorted index from where the key sorts in.
    std::vector<MayChange> keyRecords(const std::string& key) const {
        const std::vector<std::string> keys = recordsOf("DALMO.005");
        const std::vector<std::string> sorted = recordsOf("DALMO.006");
        for (std::size_t n = 0; n < keys.size(); ++n) {
            if (keyTextOf(keys[n]) != key) continue;
            std::vector<MayChange> records = {MayChange::record("DALMO.005", number(n))};
            for (std::size_t at = 0; at < sorted.size(); ++at) {
                if (sorted[at] == keys[n])
                    records.push_back(MayChange::record("DALMO.006", number(at)));
            }
            return records;
        }
        std::size_t sortsAt = 0;
        while (sortsAt < sorted.size() && keyTextOf(sorted[sortsAt]) < key) ++sortsAt;
        return {appendedTo("DALMO.005"), appendedTo("DALMO.014"),
                MayChange::from("DALMO.006", number(sortsAt))};
    }

    DataSetBytes bytes;
    std::vector<Violation> unsound;

  private:
    std::vector<std::string> recordsOf(const std::string& file) const {
        std::vector<std::string> records;
        const auto found = bytes.find(file);
        if (found == bytes.end()) return records;
        const std::size_t length = recordLengthOf(file);
        for (std::size_t at = 0; at + length <= found->second.size(); at += length)
            records.push_back(found->second.substr(at, length));
        return records;
    }
    // A key record's text (26 bytes after its number), its padding left out.
    static std::string keyTextOf(const std::string& record) {
        std::string text = record.substr(4, 26);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
        return text;
    }
    static int64_t number(std::size_t index) { return static_cast<int64_t>(index) + 1; }
};

}  // namespace testing_support
