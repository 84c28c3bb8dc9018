/*
 * Lists the records a sale may touch, with the journal's end measured from the file at the moment
 * of the call, so the lists must be built before the sale runs.
 */
#include "tests/support/voucher_records.h"

#include "tests/support/temp_folder.h"

namespace testing_support {

MayChange appendedTo(const std::string& dataFolder, const std::string& name) {
    // Whole records only: the division drops a partial one at the end. With 3 records in the file,
    // the change may begin at record 4.
    const auto records =
        static_cast<int64_t>(readBytes(dataFolder + name).size() / recordLengthOf(name));
    return MayChange::from(name, records + 1);
}

std::vector<MayChange> journalRecords(const std::string& dataFolder, const std::string& till) {
    return {MayChange::record("DALMO.000", 1), appendedTo(dataFolder, "DALMO.004"),
            MayChange::record("DALMO." + till + "H", 1)};
}

std::vector<MayChange> voucherRecords(const std::string& dataFolder, const VoucherPlaces& places,
                                      std::vector<MayChange> more) {
    for (const int64_t product : places.products)
        more.push_back(MayChange::record("DALMO.002", product));
    more.push_back(MayChange::record("DALMO.005", places.customerKey));
    more.push_back(MayChange::record("DALMO.006", places.customerKeyPlace));
    for (const MayChange& journal : journalRecords(dataFolder, places.till))
        more.push_back(journal);
    return more;
}

}  // namespace testing_support
