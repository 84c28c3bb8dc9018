#pragma once
// The report window cfrap, a child of the main window, loaded hidden at login and brought to the
// front for the reports.
//
// So far it carries only its controls: the progress frame pbframe (shown while a report is
// produced) with its bar PB, the hidden cash settlement list raplistc, the report name akoodi3, the
// date fields pvmin(0) the period start, pvmin(1) the period end and pvmin(4) the single date of
// reports that take one date (their texts and tags written by stepPeriodDate), the search field
// haku, the limit boxes pvc(0) to pvc(9), the arrow labels Nuoli(0) and Nuoli(15), the receipt
// frame piFrame and the help line ohje. The report selection itself comes with the reports.

#include "ui/controls.h"

namespace reports {

class ReportWindow : public ui::Form {
  public:
    explicit ReportWindow(ui::Application& app);

    ui::Frame pbframe{*this, "pbframe"};
    ui::ProgressBar PB{*this, "PB"};
    ui::ListBox raplistc{*this, "raplistc"};
    ui::TextBox akoodi3{*this, "akoodi3"};
    ui::ControlArray<ui::TextBox> pvmin{*this, "pvmin", {0, 1, 4}};
    ui::TextBox haku{*this, "haku"};
    ui::ControlArray<ui::CheckBox> pvc{*this, "pvc", 0, 9};
    ui::ControlArray<ui::Label> Nuoli{*this, "Nuoli", {0, 15}};
    ui::Frame piFrame{*this, "piFrame"};
    ui::Label ohje{*this, "ohje"};

  protected:
    void design() override;
};

}  // namespace reports
