#include "invoicing/invoice_question_dialog.h"

namespace invoicing {

InvoiceQuestionDialog::InvoiceQuestionDialog(ui::Application& app) : Form(app, "cdkys") {}

void InvoiceQuestionDialog::design() {
    setCaption("Kysymys");
    kysytxt[1].setMaxLength(37);
}

}  // namespace invoicing
