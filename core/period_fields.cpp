/*
 * Links the date code to the windows by asking the existing ones, in turn, which of them shows a
 * date; the first that offers a field is used for both writing and reading.
 */
#include "core/period_fields.h"

#include "core/till.h"
#include "core/window_views.h"
#include "ui/controls.h"

namespace core {
namespace {

PeriodDateFields* windowShowing(const Till& till, PeriodField field) {
    for (PeriodDateFields* window : existingViews<PeriodDateFields>(till)) {
        if (window->periodDateField(field) != nullptr) return window;
    }
    return nullptr;
}

}  // namespace

ui::TextBox* periodDateField(const Till& till, PeriodField field) {
    PeriodDateFields* window = windowShowing(till, field);
    return window == nullptr ? nullptr : window->periodDateField(field);
}

// Text and day change together, so a later reload gets the day that the text stands for. Without a
// window both are dropped.
void showPeriodDate(Till& till, PeriodField field, const std::string& text,
                    std::optional<double> day) {
    if (PeriodDateFields* window = windowShowing(till, field)) {
        window->periodDateField(field)->setText(text);
        window->shownPeriodDays().set(field, day);
    }
}

std::optional<double> shownPeriodDay(Till& till, PeriodField field) {
    PeriodDateFields* window = windowShowing(till, field);
    // Empty in two cases: no window, or a window whose day was never set.
    return window == nullptr ? std::nullopt : window->shownPeriodDays().day(field);
}

void setEarliestPurgeLimit(Till& till, double day) {
    for (PeriodDateFields* window : existingViews<PeriodDateFields>(till)) {
        // Only the first window that keeps a limit gets the day.
        if (std::optional<double>* limit = window->earliestPurgeLimit()) {
            *limit = day;
            return;
        }
    }
}

}  // namespace core
