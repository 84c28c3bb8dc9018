#include "cards/card_window.h"

#include "core/main_window.h"
#include "platform/text.h"

namespace cards {

using namespace platform::literals;

CardWindow::CardWindow(ui::Application& app) : Form(app, "cfkor") {}

void CardWindow::design() {
    core::attachToMainWindow(*this);
    pkopt[0].setCaption("Kotimainen");
    pkopt[1].setCaption("Pankkikortti");
    pkopt[2].setCaption("Pankkiluotto");
    pkopt[3].setCaption("Luottokortti");
    pkopt[7].setVisible(false);
    pkopt[8].setCaption("Maksukortti");
    pkopt[9].setCaption("Käteisnostot"_w);
    Nuoli[21].setCaption(">");
    piFrame.setCaption("Kuitti");
}

}  // namespace cards
