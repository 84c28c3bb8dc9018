#include "invoicing/invoice_question_dialog.h"

#include <stdexcept>

#include "core/stand_in_call.h"
#include "core/till.h"
#include "core/window_views.h"
#include "ui/application.h"

namespace invoicing {

InvoiceQuestionDialog::InvoiceQuestionDialog(ui::Application& app) : Form(app, "cdkys") {}

void InvoiceQuestionDialog::design() {
    setCaption("Kysymys");
    for (ui::TextBox& field : kysytxt) field.setMaxLength(37);
}

std::string customerReference(const core::Till& till) {
    const auto* dialog = core::loaded(core::existingWindow<InvoiceQuestionDialog>(till));
    return dialog == nullptr ? std::string() : dialog->kysytxt[1].text();
}

void clearCustomerReference(const core::Till& till) {
    if (auto* dialog = core::loaded(core::existingWindow<InvoiceQuestionDialog>(till)))
        dialog->kysytxt[1].setText("");
}

InvoiceQuestionDialog& invoiceQuestionDialog(core::Till& till) {
    if (till.app == nullptr)
        throw std::logic_error("the invoice questions need the till's windows");
    return till.app->form<InvoiceQuestionDialog>();
}

void askInvoiceQuestions(core::Till& till) {
    const InvoiceQuestionDialog& dialog = invoiceQuestionDialog(till);
    core::recordStandInCall(till, "cdkys",
                            dialog.kysytxt[0].text() + "|" + dialog.kysytxt[2].text());
}

}  // namespace invoicing
