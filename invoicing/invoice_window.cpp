#include "invoicing/invoice_window.h"

#include "core/main_window.h"
#include "core/stand_in_call.h"

namespace invoicing {

InvoiceWindow::InvoiceWindow(ui::Application& app) : Form(app, "cflku") {}

void InvoiceWindow::design() {
    core::attachToMainWindow(*this);
    ohje.move(120, 120, 9000, 255);
    List1.setVisible(false);
}

void listInvoiceFiles(core::Till& till) {
    core::recordStandInCall(till, "listInvoiceFiles");
}

}  // namespace invoicing
