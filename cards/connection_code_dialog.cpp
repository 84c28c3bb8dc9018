#include "cards/connection_code_dialog.h"

namespace cards {

ConnectionCodeDialog::ConnectionCodeDialog(ui::Application& app) : Form(app, "cdlii") {}

void ConnectionCodeDialog::design() {
    kt.setVisible(false);
}

}  // namespace cards
