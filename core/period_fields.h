#pragma once
// Where the period dates are shown: the entry fields of the report window cfrap (pvmin(0),
// pvmin(1), pvmin(4)), of the customer-benefit window cfase (pvmin(2), pvmin(3)) and of the purge
// page of the settings window kassa2 (pvmix), and that page's frame mlyfram(2), whose tag keeps
// the earliest purge limit. The windows belong to subsystems built above the date code, so each
// one offers its fields through PeriodDateFields; a window not created yet has nothing to show and
// an empty tag.

#include <string>

namespace ui {
class Frame;
class TextBox;
}  // namespace ui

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

class PeriodDateFields {
  public:
    // The window's field of the date; null for a date the window does not show.
    virtual ui::TextBox* periodDateField(PeriodField field) = 0;
    // The purge page's frame mlyfram(2); null for the windows without the purge page.
    virtual ui::Frame* purgeLimitFrame() = 0;

  protected:
    ~PeriodDateFields() = default;
};

// The field of the date in the first created window that shows it; null when none does.
ui::TextBox* periodDateField(const Till& till, PeriodField field);
void showPeriodDate(Till& till, PeriodField field, const std::string& text, const std::string& tag);
std::string periodFieldTag(Till& till, PeriodField field);
// The tag of kassa2.mlyfram(2).
void setPurgePageTag(Till& till, const std::string& tag);

}  // namespace core
