#pragma once
// Where the period dates are shown: the entry fields of the report window cfrap (pvmin(0),
// pvmin(1), pvmin(4)), of the customer-benefit window cfase (pvmin(2), pvmin(3)) and of the purge
// page of the settings window kassa2 (pvmix), and that page's frame mlyfram(2), whose tag keeps
// the earliest purge limit. The fields are reached by their windows' names, so the date code does
// not depend on the windows that own them; a window not created yet has nothing to show and an
// empty tag.

#include <string>

namespace core {

struct Till;

enum class PeriodField {
    ReportFrom,
    ReportTo,
    BenefitStart,
    BenefitEnd,
    ReportAsOfDate,
    PurgeLimitDate
};

void showPeriodDate(Till& till, PeriodField field, const std::string& text, const std::string& tag);
std::string periodFieldTag(Till& till, PeriodField field);
// The tag of kassa2.mlyfram(2).
void setPurgePageTag(Till& till, const std::string& tag);

}  // namespace core
