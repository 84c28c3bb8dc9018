#pragma once
// The customer-benefit window cfase, a child of the main window, loaded hidden at login and
// brought to the front for the customer benefits.
//
// So far it carries only its controls: the campaign name akoodi4, the date fields pvmin(2) the
// first and pvmin(3) the last day of a benefit (their texts and tags written by stepPeriodDate,
// the tags read as the benefit period), the percent or price fields hetu(0) and hetu(1), the
// search field haku, the limit boxes pvc(10) to pvc(13), the arrow labels Nuoli(0) and Nuoli(19),
// the receipt frame piFrame, the hidden campaign print list aselista and the help line ohje. The
// tag of akoodi4 holds the campaign number, blank for a new campaign until its first print. The
// campaigns themselves come with the customers.

#include "ui/controls.h"

namespace customers {

class BenefitWindow : public ui::Form {
  public:
    explicit BenefitWindow(ui::Application& app);

    ui::TextBox akoodi4{*this, "akoodi4"};
    ui::ControlArray<ui::TextBox> pvmin{*this, "pvmin", {2, 3}};
    ui::ControlArray<ui::TextBox> hetu{*this, "hetu", 0, 1};
    ui::TextBox haku{*this, "haku"};
    ui::ControlArray<ui::CheckBox> pvc{*this, "pvc", 10, 13};
    ui::ControlArray<ui::Label> Nuoli{*this, "Nuoli", {0, 19}};
    ui::Frame piFrame{*this, "piFrame"};
    ui::ListBox aselista{*this, "aselista"};
    ui::Label ohje{*this, "ohje"};

  protected:
    void design() override;
};

}  // namespace customers
