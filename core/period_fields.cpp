#include "core/period_fields.h"

#include "core/till.h"
#include "ui/application.h"
#include "ui/label.h"
#include "ui/text_box.h"

namespace core {
namespace {

struct FieldName {
    const char* form;
    const char* control;
    int index;
};

FieldName nameOf(PeriodField field) {
    switch (field) {
        case PeriodField::ReportFrom:
            return {"cfrap", "pvmin", 0};
        case PeriodField::ReportTo:
            return {"cfrap", "pvmin", 1};
        case PeriodField::BenefitStart:
            return {"cfase", "pvmin", 2};
        case PeriodField::BenefitEnd:
            return {"cfase", "pvmin", 3};
        case PeriodField::ReportAsOfDate:
            return {"cfrap", "pvmin", 4};
        case PeriodField::PurgeLimitDate:
            return {"kassa2", "pvmix", -1};
    }
    return {"", "", -1};
}

ui::Control* findControl(const Till& till, const FieldName& name) {
    if (till.app == nullptr) return nullptr;
    const ui::Form* form = till.app->findForm(name.form);
    return form == nullptr ? nullptr : form->findControl(name.control, name.index);
}

ui::TextBox* fieldOf(const Till& till, PeriodField field) {
    return dynamic_cast<ui::TextBox*>(findControl(till, nameOf(field)));
}

}  // namespace

void showPeriodDate(Till& till, PeriodField field, const std::string& text,
                    const std::string& tag) {
    if (ui::TextBox* box = fieldOf(till, field)) {
        box->setText(text);
        box->setTag(tag);
    }
}

std::string periodFieldTag(Till& till, PeriodField field) {
    const ui::TextBox* box = fieldOf(till, field);
    return box == nullptr ? std::string() : box->tag();
}

void setPurgePageTag(Till& till, const std::string& tag) {
    if (auto* frame = dynamic_cast<ui::Frame*>(findControl(till, {"kassa2", "mlyfram", 2})))
        frame->setTag(tag);
}

}  // namespace core
