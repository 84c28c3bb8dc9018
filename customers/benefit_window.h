#pragma once
// The customer-benefit window cfase. So far it carries only its date fields: pvmin(2) the first
// and pvmin(3) the last day of a benefit. Their texts and tags are written by stepPeriodDate, and
// the window reads the tags as the benefit period; the rest of the window comes with the
// campaigns themselves.

#include "ui/controls.h"

namespace customers {

class BenefitWindow : public ui::Form {
  public:
    explicit BenefitWindow(ui::Application& app);

    ui::ControlArray<ui::TextBox> pvmin{*this, "pvmin"};
};

}  // namespace customers
