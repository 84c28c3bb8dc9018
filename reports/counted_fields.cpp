#include "reports/counted_fields.h"

#include <string>

namespace reports {

namespace {

// Any time of the calendar: the table tells the type letter's part alone.
constexpr double kCalendarTime = 0;

}  // namespace

const CountedFields::KindsOfType CountedFields::kKindsOfType = [] {
    KindsOfType kinds;
    for (std::size_t type = 0; type < kinds.readable.size(); ++type) {
        core::LogRecord record;
        record.recordType = std::string(1, static_cast<char>(type));
        record.eventTime = kCalendarTime;
        kinds.readable[type] = record.decodable();
        kinds.withAmounts[type] = record.carriesAmounts();
    }
    return kinds;
}();

}  // namespace reports
