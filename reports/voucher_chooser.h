#pragma once
// The voucher chooser cdtos ("Valitse tosite"), a modal dialog that lists the vouchers of the
// report window's period so that a cash settlement reprint covers a single voucher. A voucher is
// chosen by Enter or a double click on its row until the list is made again, the chooser loaded
// again or the choice forgotten; the chosen row of List1 reads " M", the voucher number (6), 10
// blanks, the voucher's first journal record (8 digits), a blank and its closing record or money
// movement (8 digits).

#include <string>

#include "ui/controls.h"

namespace core {
struct Till;
}

namespace reports {

class VoucherChooser : public ui::Form {
  public:
    VoucherChooser(ui::Application& app, core::Till& till);

    ui::ListBox List1{*this, "List1"};

    // Lists a row per closing record "A" and money movement "N" of the report window's period, in
    // journal order, the first row selected; no voucher chosen. A period without one unticks
    // limit box 9 and hides the dialog.
    void initi();
    // Takes the row under the cursor as the chosen voucher and closes the dialog.
    void choose();
    bool hasChoice() const { return chosen_; }
    void forgetChoice() { chosen_ = false; }

  protected:
    void design() override;

  private:
    core::Till& till_;
    bool chosen_ = false;
};

// The row of a closing record (or money movement) numbered `closing` of the voucher whose records
// begin at `first`.
std::string voucherRow(std::string_view voucherNumber, int32_t first, int32_t closing);

// The chosen row, or "" when no voucher is chosen (or the till has no windows).
std::string chosenVoucherRow(core::Till& till);
// Forgets the chosen voucher.
void forgetVoucherChoice(core::Till& till);

}  // namespace reports
