#include "invoicing/invoice_question_dialog.h"

#include "core/named_window.h"

namespace invoicing {

InvoiceQuestionDialog::InvoiceQuestionDialog(ui::Application& app) : Form(app, "cdkys") {}

void InvoiceQuestionDialog::design() {
    setCaption("Kysymys");
    kysytxt[1].setMaxLength(37);
}

std::string customerReference(const core::Till& till) {
    const auto dialog = core::namedWindow(till, "cdkys");
    return dialog ? dialog->text("kysytxt", 1).text() : std::string();
}

}  // namespace invoicing
