#pragma once
// Where the period dates are shown: the entry fields of the report window cfrap (pvmin(0),
// pvmin(1), pvmin(4)), of the customer-benefit window cfase (pvmin(2), pvmin(3)) and of the purge
// page of the settings window kassa2 (pvmix), which also keeps the earliest purge limit. The
// windows belong to subsystems built above the date code, so each one offers its fields and the
// days they show through PeriodDateFields; a window not created yet shows nothing and its days
// are empty.

#include <array>
#include <optional>
#include <string>

namespace ui {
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

// The day numbers a window's date fields show; the fields only show them. A day never shown is
// empty and reads as day 0.
class ShownPeriodDays {
  public:
    std::optional<double> day(PeriodField field) const {
        return days_[static_cast<std::size_t>(field)];
    }
    double dayOrZero(PeriodField field) const { return day(field).value_or(0); }
    void set(PeriodField field, std::optional<double> day) {
        days_[static_cast<std::size_t>(field)] = day;
    }

  private:
    std::array<std::optional<double>, 6> days_{};
};

class PeriodDateFields {
  public:
    // The window's field of the date; null for a date the window does not show.
    virtual ui::TextBox* periodDateField(PeriodField field) = 0;
    // The days the window's fields show.
    virtual ShownPeriodDays& shownPeriodDays() = 0;
    // The earliest purge limit kept with the purge page; null for the windows without it.
    virtual std::optional<double>* earliestPurgeLimit() = 0;

  protected:
    ~PeriodDateFields() = default;
};

// The field of the date in the first created window that shows it; null when none does.
ui::TextBox* periodDateField(const Till& till, PeriodField field);
// Shows `text` in the date's field and keeps `day` as the day it shows.
void showPeriodDate(Till& till, PeriodField field, const std::string& text,
                    std::optional<double> day);
// The day the date's field shows; empty when no window shows the date or none was shown yet.
std::optional<double> shownPeriodDay(Till& till, PeriodField field);
// Kept with kassa2's purge page, when that window exists.
void setEarliestPurgeLimit(Till& till, double day);

}  // namespace core
