#pragma once
// What a piece of work did wrong to a data set: the soundness check's violations (same file,
// record and field) that the data set did not have before the work, and the records it changed
// beyond those the work writes. A fixture's hand-made data set need not be wholly sound to begin
// with, and a table over it is held to what the work does.
//
//     const DataSetBefore before(t->dataFolder);
//     ... the work, the fresh start ...
//     EXPECT_EQ(before.wrongAfter(t->dataFolder, {MayChange::from("DALMO.004", 9)}), "");
//     EXPECT_EQ(before.wrongAfter({MayChange::from("DALMO.004", 9)}, {"DALMO.KP"}), "");

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/data_set_soundness.h"

namespace testing_support {

inline std::vector<Violation> addedViolations(const std::vector<Violation>& before,
                                              std::vector<Violation> after) {
    std::erase_if(after, [&](const Violation& v) {
        return std::any_of(before.begin(), before.end(), [&](const Violation& b) {
            return b.file == v.file && b.record == v.record && b.field == v.field;
        });
    });
    return after;
}

inline std::vector<Violation> addedViolations(const std::vector<Violation>& before,
                                              const std::string& folder) {
    return addedViolations(before, soundnessViolations(folder));
}

// A data set as it stood before a piece of work: its files' bytes and what was wrong in it.
struct DataSetBefore {
    explicit DataSetBefore(const std::string& folder)
        : folder(folder), bytes(dataSetBytes(folder)), unsound(soundnessViolations(bytes)) {}
    // Of bytes kept aside (a table's row): wrongAfter is then asked with the bytes after.
    explicit DataSetBefore(DataSetBytes files)
        : bytes(std::move(files)), unsound(soundnessViolations(bytes)) {}

    // The fixed-length records file `name` held; 0 where there was no such file.
    int64_t records(const std::string& name) const {
        const auto file = bytes.find(name);
        const std::size_t length = recordLengthOf(name);
        if (file == bytes.end() || length == 0) return 0;
        return static_cast<int64_t>(file->second.size() / length);
    }
    // Record n (from 1) of file `name`.
    std::string record(const std::string& name, int64_t n) const {
        const std::size_t length = recordLengthOf(name);
        return bytes.at(name).substr(static_cast<std::size_t>(n - 1) * length, length);
    }

    // The violations the work added and the records it changed outside `mayChange`, one a line;
    // "" for none.
    std::string wrongAfter(const DataSetBytes& after,
                           const std::vector<MayChange>& mayChange) const {
        return describe(addedViolations(unsound, soundnessViolations(after))) +
               describe(changedOutside(bytes, after, mayChange));
    }
    std::string wrongAfter(const std::string& folder,
                           const std::vector<MayChange>& mayChange) const {
        const std::string added = describe(addedViolations(unsound, folder));
        const std::string changed =
            describe(changedOutside(bytes, dataSetBytes(folder), mayChange));
        return (added.empty() ? "" : "unsound:\n" + added) +
               (changed.empty() ? "" : "changed:\n" + changed);
    }

    // The same of the folder it was taken of. A file whose name begins with one of `wholeFiles`
    // may change as a whole: a till whose program folder is the data folder keeps its print
    // spools there ("DALMO.KP"), with the work names of their writes.
    std::string wrongAfter(std::vector<MayChange> mayChange,
                           const std::vector<std::string>& wholeFiles = {}) const {
        const DataSetBytes after = dataSetBytes(folder);
        for (const DataSetBytes* files : {&bytes, &after}) {
            for (const auto& [name, content] : *files) {
                for (const std::string& beginning : wholeFiles) {
                    if (name.starts_with(beginning)) mayChange.push_back(MayChange::whole(name));
                }
            }
        }
        return describe(addedViolations(unsound, soundnessViolations(after))) +
               describe(changedOutside(bytes, after, mayChange));
    }

    // The records the work appends to `file` (of fixed records): from the first past its end.
    MayChange appendedTo(const std::string& file) const {
        return MayChange::from(file, records(file) + 1);
    }

    // The records of the key `key` (its type letter and text, as "A*"): its record of DALMO.005
    // and that record's copy in the sorted index DALMO.006 when the data set holds the key (its
    // pointer to its last journal record moves on); when not, the key's record and information
    // appended and the sorted index from where the key sorts in.
    std::vector<MayChange> keyRecords(const std::string& key) const {
        const int64_t keys = records("DALMO.005");
        const int64_t sorted = records("DALMO.006");
        for (int64_t n = 1; n <= keys; ++n) {
            const std::string keyRecord = record("DALMO.005", n);
            if (keyTextOf(keyRecord) != key) continue;
            std::vector<MayChange> found = {MayChange::record("DALMO.005", n)};
            for (int64_t at = 1; at <= sorted; ++at) {
                if (record("DALMO.006", at) == keyRecord)
                    found.push_back(MayChange::record("DALMO.006", at));
            }
            return found;
        }
        int64_t sortsAt = 1;
        while (sortsAt <= sorted && keyTextOf(record("DALMO.006", sortsAt)) < key) ++sortsAt;
        return {appendedTo("DALMO.005"), appendedTo("DALMO.014"),
                MayChange::from("DALMO.006", sortsAt)};
    }

    std::string folder;
    DataSetBytes bytes;
    std::vector<Violation> unsound;

  private:
    // A key record's text (26 bytes after its number), its padding left out.
    static std::string keyTextOf(const std::string& keyRecord) {
        std::string text = keyRecord.substr(4, 26);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
        return text;
    }
};

}  // namespace testing_support
