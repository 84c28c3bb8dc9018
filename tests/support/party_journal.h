#pragma once
// A data set whose journal a test writes record by record: the parties' chains (customer events
// through `link`, supplier records through `extra`, a product's through `productChainLink`), then
// the registers and DALMO.004 written by hand and the read set opened, as the till finds them.
//
//     PartyJournal j(t);
//     const int32_t customer = j.data.key("AASIAKAS1");
//     const int32_t sale = j.add(j.record("A", "000010", kNow));
//     j.data.keyRecord(customer).lastEventRecord = sale;
//     j.open();

#include <cstdint>
#include <string>

#include "core/log_record.h"
#include "core/record_files.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

class PartyJournal {
  public:
    explicit PartyJournal(TestTill& till) : till_(till) {}

    // A record of the type and voucher at the time; every other field zero or blank.
    static core::LogRecord record(const std::string& type, const std::string& voucher,
                                  double time) {
        core::LogRecord r;
        r.recordType = type;
        r.voucherNumber = voucher;
        r.lineNumber = "001";
        r.eventTime = time;
        return r;
    }
    // Appends the record; returns its number.
    int32_t add(const core::LogRecord& r) { return append(bytesOf(r)); }
    int32_t addText(const core::LogTextRecord& r) { return append(bytesOf(r)); }
    int32_t count() const { return count_; }
    void open() {
        data.write(till_.folder->path());
        writeBytes(till_.folder->file("DALMO.004"), journal_);
        core::manageDataFiles(*till_, 0);
    }

    RegisterDataSet data;

  private:
    int32_t append(const std::string& bytes) {
        journal_ += bytes;
        return ++count_;
    }

    TestTill& till_;
    std::string journal_;
    int32_t count_ = 0;
};

}  // namespace testing_support
