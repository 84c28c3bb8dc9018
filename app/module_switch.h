#pragma once
// The module switch (core/module_switch.h) as the program frame builds it, over the windows of
// every subsystem; the program frame (core/program_frame.h) carries it to the folders below.
//
// Every job first: nothing but reportCancelled -1 while the report window's progress frame is
// visible (a report runs and stops on seeing it); then, when the settings window leaves the front,
// its pages are reloaded (an edit not saved is put back); then the data files are reopened, the
// rights of the person logged in applied, for a module the option entered last noted in the main
// window and the responsible-seller list filled with the persons holding the module's right, the
// customer display's port closed, the settings reread when another till changed them, and the
// invoicing window reloaded hidden, forgetting what it held (not for the login screen and the till
// close). Then the job:
//   0  menu: currentModule 'M', the menu in front; after an export report the transfer programs
//      are offered ("ZidadIdo", "V-Izired" registry sections); the data files are closed.
//   1  till sale ('0'): a product code in the sale line is looked up again; automatic invoices.
//   2  products ('1'): "AlvKannat" read; with inventory count files "*.inv" in the work folder the
//      user may take them in (No the default).
//   3  goods receipt ('2'): with arrived-goods files "*.din" (work folder, or "download" under the
//      data folder) the user may check them with "dal04.exe" instead, from the menu.
//   4  reports ('3'): reportCancelled 0; the report text DALMO.txt of the work folder open in slot
//      10 for the report view.
//   5  customer benefits ('4').
//   6  payment cards ('9'): the card window with the card range table reloaded when card
//      settlement is in use, else message 76 and the menu; with "EmvCard.Exe" in the program
//      folder the terminal program is started from the menu instead.
//   7  users and rights ('5').  8  settings ('6'), with the period dates from the journal.
//   9  the login screen over a hidden main window; nobody is logged out.
//   10 the till close (till_close.h).
//   11 invoicing ('0'): with e-invoices "*.lkx" waiting, "Finvoice.exe /J" may send them instead;
//      otherwise the invoicing window over the whole client area less 50 twips.
// The module window brought to the front stands 75 twips from the left and 90 from the top of the
// client area, 150 twips narrower and lower than it. A companion program that cannot be started
// is named in a message; the switch stays where the job left it.

#include "core/module_switch.h"

namespace core {
struct Till;
}  // namespace core

namespace app {

void switchModule(core::Till& till, core::ModuleJob job);

}  // namespace app
