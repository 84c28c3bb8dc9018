#pragma once
// The records of a data set that storing a voucher (or an offer or order) changes, and the starts
// around it: what a kill, power-cut or failing-disk table over a sale lets change
// (data_set_before.h).
//
//     const DataSetBefore before(t->dataFolder);
//     const auto sale = voucherRecords(t->dataFolder, {.products = {2}, .customerKey = 10});
//     ... the sale cut short, the fresh start ...
//     EXPECT_EQ(before.wrongAfter(sale, kReceiptFiles), "");

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/data_set_soundness.h"

namespace testing_support {

// The records appended to the file `name` of the data set in `dataFolder` after those it holds
// now.
MayChange appendedTo(const std::string& dataFolder, const std::string& name);

// The records every stored piece of work and every start may change on the data set in
// `dataFolder` as it stands now: the series of the control record, the journal from its end, and
// the pointers of till `till` into it.
std::vector<MayChange> journalRecords(const std::string& dataFolder,
                                      const std::string& till = "01");

// Where a voucher's records lie: the products whose stock it moves (records of DALMO.002), the
// customer's key record (of DALMO.005) and its place in the key index (DALMO.006), and the till
// whose journal pointers it moves.
struct VoucherPlaces {
    std::vector<int64_t> products = {1};
    int64_t customerKey = 2;
    int64_t customerKeyPlace = 2;
    std::string till = "01";
};

// The journal's records, the products' stock and the customer's key record in both its copies;
// `more` added.
std::vector<MayChange> voucherRecords(const std::string& dataFolder, const VoucherPlaces& places,
                                      std::vector<MayChange> more = {});

// The files a till of the program folder's layout (till 01, its program and work folder the data
// folder) writes whole beside the data set for a voucher's receipt, by their names' beginnings:
// its print spools and the mark of an owed receipt, with the work names of their writes.
inline const std::vector<std::string> kReceiptFiles = {"DALMO.KP", "DALMO.01K"};

}  // namespace testing_support
