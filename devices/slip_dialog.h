#pragma once
// The slip printer's dialog cdslip ("Tositteen leimaus"): the sale lines of this till's last
// voucher in the journal, one row each, newest line first, of which the cashier stamps one on a
// paper document through the slip printer of "SlipPortti" of section "Kuitit".
//
// A row: a blank, the product name and the line's amount in 34 columns, five blanks, the seller
// right-aligned in 25 columns, then the reference "TN <till>-<voucher>/<line> <date> <time>".
// The first line's amount is less the closing record's correction (amount3) unless "Erittely"
// of section "Tilit" is "6". The stamp file DALMO.KPS in the program folder holds the start
// codes "SlipAlkuun", the header lines of List2, the row's name and amount, its reference,
// "KUITTAUS " with the seller, the rule again and the end codes "SlipLoppuun"; it is sent byte by
// byte on the shared serial control at "9600,n,8,1" and deleted, and the port is left closed.

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace devices {

class SlipDialog : public ui::Form {
  public:
    SlipDialog(ui::Application& app, core::Till& till);

    // The rows of the voucher's sale lines.
    ui::ListBox List1{*this, "List1"};
    // Hidden: the stamp's header lines, a rule of 34 "-" around the shop's header lines.
    ui::ListBox List2{*this, "List2"};

    // Stamps the selected row. A port that cannot be opened or a send that fails shows
    // "Virhe <number>: <description>" titled "Virhetilanne"; the stamp is not retried.
    void printVoucherSlip();

  protected:
    void design() override;

  private:
    void fillLists();

    core::Till& till_;
};

// Loads the dialog and shows it modally; a journal without a voucher of this till, or a voucher
// without sale lines, closes it at once.
void showVoucherSlipDialog(core::Till& till);

}  // namespace devices
