#include "core/kassa_window.h"

#include <stdexcept>

#include "core/main_window.h"
#include "core/program_end.h"
#include "core/till.h"

namespace core {

KassaWindow::KassaWindow(ui::Application& app, Till& till) : Form(app, "Kassa"), till_(till) {
    onKeyDown = [this](int& /*key*/, int& /*shift*/) { exitProgram(till_); };
}

void KassaWindow::design() {
    attachToMainWindow(*this);
    setBackColor(ui::kBlack);
    // Whatever has the focus in the window, its keys come here first.
    setKeyPreview(true);
    List2.setVisible(false);
    piFrame.setCaption("Kuitti");
    Picture2.setContainer(piFrame);
    Picture2.setEnabled(false);
    Picture2.setAutoRedraw(true);
    Picture2.setFontName("Courier New");
    Picture2.setFontSize(9.75);
}

KassaWindow& kassaWindow(Till& till) {
    if (till.app == nullptr) throw std::logic_error("the Kassa window needs the till's windows");
    return till.app->form<KassaWindow>(till);
}

void clearKassaReceipt(Till& till, int16_t which) {
    if (which == 2) {
        // A Kassa window not loaded yet holds no receipt: loading it here would bring it to the
        // front over the window that asked.
        KassaWindow* const kassa =
            till.app == nullptr ? nullptr : till.app->existingForm<KassaWindow>();
        if (kassa == nullptr || !kassa->isLoaded()) return;
        kassa->List2.clear();
        kassa->Picture2.cls();
    } else if (which == -1) {
        till.cardTables.ranges.clear();
    }
}

}  // namespace core
