#pragma once
// What the fields a day close reads may hold. A record outside it has been written over (the
// shared folder is untrusted) and must count nowhere: a payment kind that moved, a VAT percent
// outside the rates, a till or store the data set does not know, a key record that is not there
// would otherwise move money between the settlement's rows or to another till without a word.

#include <cstdint>
#include <set>
#include <string>

#include "core/data_set_tills.h"
#include "core/log_record.h"

namespace core {
struct Till;
}

namespace reports {

class RecordDomain {
  public:
    // Taken once for a pass: the clock, the VAT rates of the settings, the tills of the data set,
    // the stores of this till and of the data set and the key register's length.
    explicit RecordDomain(core::Till& till);

    // Whether every field the close reads of the record is one the program writes, the records
    // taken in journal order. Its time must not be earlier than the last possible time before it:
    // the journal's times never decrease.
    bool admits(const core::LogRecord& record);
    // The time of the record before the first one taken; ignored when it cannot be.
    void follow(double previousTime);

  private:
    bool knownTill(const core::LogRecord& record);
    bool knownVatRate(int16_t percent) const;

    double now_ = 0;
    double earliest_ = 0;
    std::string allowedVatRates_;
    std::string ownStore_;
    std::string ownTill_;
    core::DataSetTills tills_;
    // The journal, read for the tills' session events only when a record names a till the
    // folder does not: after a purge, which deletes the other tills' lock files and markers.
    core::Till& till_;
    bool sessionsRead_ = false;
    std::set<std::string> stores_;
    int32_t keyRecords_ = 0;
};

// Whether a closing or money movement record's attribute is a payment kind the sale writes:
// the payment codes, the card codes with their card's kind in the tens, the reference payment.
bool isKnownPaymentKind(int16_t kind);

}  // namespace reports
