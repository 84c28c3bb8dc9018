/*
 * Builds the form base as cdmeh before its text box attaches.
 */
#include "goodsin/memo_dialog.h"

namespace goodsin {

MemoDialog::MemoDialog(ui::Application& app) : Form(app, "cdmeh") {}

}  // namespace goodsin
