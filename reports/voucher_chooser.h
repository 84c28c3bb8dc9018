#pragma once
// The voucher chooser cdtos ("Valitse tosite"), a modal dialog that lists the vouchers of the
// report window's period so that a cash settlement reprint covers a single voucher. Its tag is
// not empty while a voucher is chosen; the chosen row of List1 reads " M", the voucher number
// (6), 10 blanks, the voucher's first journal record (8 digits), a blank and its last (8 digits).
//
// So far it carries only its list and its tag, which nothing in the program fills yet: the
// listing of the period's vouchers and the choosing come with the report limits.

#include <string>

#include "ui/controls.h"

namespace core {
struct Till;
}

namespace reports {

class VoucherChooser : public ui::Form {
  public:
    explicit VoucherChooser(ui::Application& app);

    ui::ListBox List1{*this, "List1"};

  protected:
    void design() override;
};

// The chosen row, or "" when no voucher is chosen (or the till has no windows).
std::string chosenVoucherRow(core::Till& till);
// Forgets the chosen voucher (empties the chooser's tag).
void forgetVoucherChoice(core::Till& till);

}  // namespace reports
