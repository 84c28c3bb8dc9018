#include "core/period_fields.h"

#include "core/till.h"
#include "core/window_views.h"
#include "ui/controls.h"

namespace core {

ui::TextBox* periodDateField(const Till& till, PeriodField field) {
    for (PeriodDateFields* window : existingViews<PeriodDateFields>(till)) {
        if (ui::TextBox* box = window->periodDateField(field)) return box;
    }
    return nullptr;
}

void showPeriodDate(Till& till, PeriodField field, const std::string& text,
                    const std::string& tag) {
    if (ui::TextBox* box = periodDateField(till, field)) {
        box->setText(text);
        box->setTag(tag);
    }
}

std::string periodFieldTag(Till& till, PeriodField field) {
    const ui::TextBox* box = periodDateField(till, field);
    return box == nullptr ? std::string() : box->tag();
}

void setPurgePageTag(Till& till, const std::string& tag) {
    for (PeriodDateFields* window : existingViews<PeriodDateFields>(till)) {
        if (ui::Frame* frame = window->purgeLimitFrame()) {
            frame->setTag(tag);
            return;
        }
    }
}

}  // namespace core
