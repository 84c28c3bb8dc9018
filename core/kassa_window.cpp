#include "core/kassa_window.h"

namespace core {

KassaWindow::KassaWindow(ui::Application& app) : Form(app, "Kassa") {}

void KassaWindow::design() {
    setBorderStyle(ui::kBorderNone);
    setControlBox(false);
    setBackColor(ui::kBlack);
    List2.setVisible(false);
    piFrame.setCaption("Kuitti");
    Picture2.setContainer(piFrame);
    Picture2.setEnabled(false);
    Picture2.setAutoRedraw(true);
    Picture2.setFontName("Courier New");
    Picture2.setFontSize(9.75);
}

}  // namespace core
