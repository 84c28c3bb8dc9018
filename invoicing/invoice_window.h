#pragma once
// The invoicing window cflku, a child of the main window. The module switch unloads it at every
// switch, discarding what it held, and loads it again hidden, except for the login screen and the
// till close; entering the invoicing shows it over the whole client area.
//
// So far it carries only its help line ohje and the invoice list List1, whose tag holds the print
// mode of the document handled last (invoice_print_mode.h); filling the list and its buttons
// come with the invoicing itself, and until then the list stays hidden.

#include "core/module_window.h"
#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

class InvoiceWindow : public ui::Form, public core::ModuleWindow {
  public:
    explicit InvoiceWindow(ui::Application& app);

    ui::Label ohje{*this, "ohje"};
    ui::ListBox List1{*this, "List1"};

    char moduleLetter() const override { return core::kInvoicingModule; }
    ui::Label& helpLine() override { return ohje; }

  protected:
    void design() override;
};

// Fills the invoice list of cflku with the invoice document files of the data folder ("*.lku" or
// "*.lkx" by the window's option) and resets its buttons.
//
// STAND-IN until the invoicing is built: records its call ("listInvoiceFiles") in
// Till::standInCalls and lists nothing.
void listInvoiceFiles(core::Till& till);

}  // namespace invoicing
