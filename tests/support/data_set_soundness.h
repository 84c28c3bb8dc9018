#pragma once
// Whether a data set is sound, read from the bytes of its files at the offsets of the record
// layouts, with no help from the program's own records and codec: a fault that the program's
// reading hides (bytes written into the wrong file, a record that no longer reads as what it
// was) shows here. Every multi-till, kill, power-cut and failing-disk table ends with it.
//
//     EXPECT_SOUND_DATA_SET(t->dataFolder);
//     const auto before = dataSetBytes(t->dataFolder);
//     ... the work ...
//     EXPECT_EQ(describe(changedOutside(before, dataSetBytes(t->dataFolder),
//                                       {MayChange::from("DALMO.004", 2)})), "");
//
// The check is strict where the layouts are definite (fixed record lengths, field domains, the
// indexes against their records, record 1 of each file, the chains and series the layouts
// define) and says nothing where they leave a field to its writer.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// One thing wrong: the file, its record (from 1; 0 for the file as a whole), the field, and what.
struct Violation {
    std::string file;
    int64_t record = 0;
    std::string field;
    std::string problem;
};
// One violation a line; "" for none.
std::string describe(const std::vector<Violation>& violations);

// The data set's files (DALMO.*) by name, with their bytes.
using DataSetBytes = std::map<std::string, std::string>;
DataSetBytes dataSetBytes(const std::string& folder);

// Everything found wrong in the data set; nothing in a folder whose DALMO.000 holds no control
// record, which holds no data set yet.
std::vector<Violation> soundnessViolations(const DataSetBytes& files);
std::vector<Violation> soundnessViolations(const std::string& folder);

// Records that a piece of work may change: `first` to `last` of one file, counted in the file's
// records (the whole file for a file of no fixed record length), appended ones included when the
// range runs to the end.
struct MayChange {
    std::string file;
    int64_t first = 1;
    int64_t last = std::numeric_limits<int64_t>::max();

    static MayChange from(const std::string& file, int64_t first) { return {file, first}; }
    static MayChange record(const std::string& file, int64_t n) { return {file, n, n}; }
    static MayChange whole(const std::string& file) { return {file}; }
};

// The length of one record of the data set's file `name`; 0 for a file without fixed records,
// which compares as a whole.
std::size_t recordLengthOf(const std::string& name);

// Every record of `after` that differs from `before` byte for byte, or that is new or gone,
// outside what `mayChange` allows; files made or removed by the work count the same way.
std::vector<Violation> changedOutside(const DataSetBytes& before, const DataSetBytes& after,
                                      const std::vector<MayChange>& mayChange);

}  // namespace testing_support

// The check as a test's expectation: the violations, if any, one a line.
#define EXPECT_SOUND_DATA_SET(folderOrFiles)                                                      \
    EXPECT_EQ(::testing_support::describe(::testing_support::soundnessViolations(folderOrFiles)), \
              "")
