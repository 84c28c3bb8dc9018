#pragma once
// The after-report dialog cdrex "Haluatko nyt ?": what to do with the report in view. The options
// kopt(2) "Valita uuden raportin", kopt(3) "Siirtyä päävalikkoon", below a separator kopt(4)
// "Tulostaa kaikki sivut" and kopt(12) "Tulostaa tämän sivun"; kopt(0) lies outside the visible
// area as a focus stop that ends the dialog like Esc.

#include "reports/report_view_state.h"
#include "ui/controls.h"

namespace core {
struct Till;
}

namespace reports {

class AfterReportDialog : public ui::Form {
  public:
    AfterReportDialog(ui::Application& app, core::Till& till);

    ui::Frame Frame1{*this, "Frame1"};
    ui::ControlArray<ui::OptionButton> kopt{*this, "kopt", {0, 2, 3, 4, 12}};
    ui::Label Line1{*this, "Line1"};

  protected:
    void design() override;

  private:
    friend AfterReportChoice askAfterReport(core::Till& till);

    void finish(AfterReportChoice choice);
    void keyDown(int index, int& keyCode);

    core::Till& till_;
    AfterReportChoice choice_ = AfterReportChoice::backToView;
};

// Shows cdrex modally with "Valita uuden raportin" selected; back to the view unless an option is
// taken.
AfterReportChoice askAfterReport(core::Till& till);

}  // namespace reports
