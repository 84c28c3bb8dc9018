#pragma once
// The report window cfrap. So far it carries only its date fields: pvmin(0) the period start,
// pvmin(1) the period end and pvmin(4) the single date of reports that take one date. Their
// texts and tags are written by stepPeriodDate; the rest of the window comes with the report
// selection itself.

#include "ui/controls.h"

namespace reports {

class ReportWindow : public ui::Form {
  public:
    explicit ReportWindow(ui::Application& app);

    ui::ControlArray<ui::TextBox> pvmin{*this, "pvmin"};
};

}  // namespace reports
