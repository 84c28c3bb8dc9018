#pragma once
// What the fields a day close reads may hold. A record outside it has been written over (the
// shared folder is untrusted) and must count nowhere: a payment kind that moved, a VAT percent
// outside the rates, a till or store the data set does not know, a key record that is not there
// would otherwise move money between the settlement's rows or to another till without a word.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "core/data_set_tills.h"
#include "core/log_record.h"
#include "platform/file.h"
#include "products/product_record.h"

namespace core {
struct Till;
}

namespace reports {

class RecordDomain {
  public:
    // Taken once for a pass: the clock, the VAT rates of the settings, the tills of the data set,
    // the stores of this till and of the data set and the key register's length.
    explicit RecordDomain(core::Till& till);

    // Reads the times of records `first` to `last` (and of the record before them) once, before
    // the pass, to judge each record's time by its neighbours (reports/record_times.h), and the
    // stock each sale or goods line found, to judge by it whether the line before it in its
    // product's chain took stock.
    void judgeTimes(const platform::File& journal, int32_t first, int32_t last);
    // Whether every field the close reads of record `number` is one the program writes: its time
    // in step with its till's neighbours, its till and store the data set's, its key in the key
    // register, and its other fields those of its kind (reports/record_kind_fields.h).
    bool admits(const core::LogRecord& record, int32_t number);

  private:
    bool knownTill(const core::LogRecord& record);
    bool closingFitsItsLines(const core::LogRecord& record);
    bool knownVatRate(int16_t percent);
    void readRegisterVatRates();
    bool knownProduct(std::string_view code);
    bool vatOfItsProduct(const core::LogRecord& line);
    bool stockAsItsLetter(const core::LogRecord& line, int32_t number);

    double now_ = 0;
    std::set<int32_t> outOfStep_;
    // By record: the stock the next sale or goods line of its product found (the stock it left).
    std::map<int32_t, platform::Currency> stockLeft_;
    // Each till's last sale line taken: its voucher and the payment code it recorded, for the
    // voucher's closing record after it.
    std::map<std::string, std::pair<std::string, int16_t>> lastLine_;
    std::string allowedVatRates_;
    // Without "AlvKannat": the percents the settings name, and (read once, when a line's percent
    // is not among them) those of the product register's current and earlier versions.
    std::set<int16_t> usedVatRates_;
    bool registerRead_ = false;
    std::string ownStore_;
    std::string ownTill_;
    // The journal is read for the tills' session events only when a record names a till the
    // folder does not: after a purge, which deletes the other tills' lock files and markers.
    core::DataSetTills tills_;
    core::Till& till_;
    std::set<std::string> stores_;
    int32_t keyRecords_ = 0;
    bool textsAreReferences_ = false;
    // The export sale's rate, which a line takes in place of its product's; 0 when none is set.
    int16_t exportVatRate_ = 0;
    // The codes looked up in the register, and the product each names.
    std::map<std::string, std::optional<products::ProductRecord>, std::less<>> products_;
};

// Whether a closing or money movement record's attribute is a payment kind the sale writes:
// the payment codes, the card codes with their card's kind in the tens, the reference payment.
bool isKnownPaymentKind(int16_t kind);

}  // namespace reports
