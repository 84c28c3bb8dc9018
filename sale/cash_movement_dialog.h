#pragma once
// The choice dialog cdrah " Mitä haluat nyt tehdä ?": Enter on an empty product code before any
// line, without a customer, asks the cashier whether to take cash out of the drawer (Opt(1)), put
// cash in (Opt(2)) or go back to the sale (Opt(0)). Enter or a double click on an option takes
// its movement as the dialog's answer and hides it; Esc hides it with no movement. Without
// "PanoNosto" of section "Asiakas" "On" (its default) only the way back is offered.

#include <cstdint>

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace sale {

enum class CashMovement : int16_t { None = 0, Withdrawal = 1, Deposit = 2 };

class CashMovementDialog : public ui::Form {
  public:
    CashMovementDialog(ui::Application& app, core::Till& till);

    ui::ControlArray<ui::OptionButton> Opt{*this, "Opt", 0, 2};
    ui::Label Line1{*this, "Line1"};

    // The movement chosen since the dialog was loaded; None until one is.
    CashMovement answer() const { return answer_; }

  protected:
    void design() override;

  private:
    void choose(int index);

    core::Till& till_;
    CashMovement answer_ = CashMovement::None;
};

// Shows cdrah modally and unloads it; None when the cashier went back to the sale.
CashMovement askCashMovement(core::Till& till);

}  // namespace sale
