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
//
// Of the limit selection, the window so far only takes the marks of a closed limit list (rapyht):
// it records its call in Till::standInCalls ("cfrap.rapyht", detail the dimension) and applies
// the marks to the ticked items of ReportsState::chosenLimitKeys, asked through rlux
// (reports/report_limits.h); the limit summary is not redrawn yet. Loading the report definition
// named by the tag of akoodi3 (rappo) only records its call in Till::standInCalls ("cfrap.rappo",
// detail the tag); an empty tag changes nothing.

#include <cstdint>

#include "ui/controls.h"

namespace core {
struct Till;
}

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

    // Brings the chosen items in line with the marks of the closed limit list and redraws the
    // limit summary; -1 for every dimension.
    void rapyht(core::Till& till, int16_t dimension);
    // Loads the report definition whose first record of DALMO.rpt is the number in the tag of
    // akoodi3.
    void rappo(core::Till& till);

  protected:
    void design() override;
};

}  // namespace reports
