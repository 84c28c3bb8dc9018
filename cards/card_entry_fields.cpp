// The card window's entry fields (core/entry_fields.h): the card definition below its identifier.

#include <string>

#include "cards/card_window.h"
#include "cards/connection_code_dialog.h"
#include "core/entry_fields.h"
#include "core/kassa_window.h"
#include "core/window_views.h"

namespace cards {
namespace {

// The card line being edited, kept by cdlii: blanks when no card is open.
constexpr std::size_t kCardLineWidth = 70;
// The exit catcher, which stays enabled; the boxes up to the cash withdrawal are the card's.
constexpr int kHiddenUsage = 7;
constexpr int kLastCardBox = 9;

}  // namespace

void CardWindow::clearEntryFields(core::Till& till) {
    {
        // Emptying is no change of the user's: the boxes' rules stay still.
        const CardLoadingGuard guard(loading_);
        for (int box = 0; box <= kLastCardBox; ++box) {
            pkopt[box].setValue(ui::kUnchecked);
            pkopt[box].setEnabled(false);
        }
    }
    TNIMI9.setText("");
    core::clearKassaReceipt(till, 2);
    core::kassaWindow(till).Picture2.cls();
    if (auto* codes = core::loaded(core::existingWindow<ConnectionCodeDialog>(till))) {
        codes->setCardLine(std::string(kCardLineWidth, ' '));
        codes->setLoadedCardLine(std::string(kCardLineWidth, ' '));
    }
}

// Unlocking enables no box: the window enables those that fit the card loaded.
void CardWindow::enableEntryFields(core::Till& till, bool unlock) {
    codeState = core::codeFieldState(unlock);
    if (!unlock) {
        for (int box = 0; box <= kLastCardBox; ++box) pkopt[box].setEnabled(false);
    }
    pkopt[kHiddenUsage].setEnabled(true);
    if (core::listHasFocus(till)) return;
    frame_.showCodeHelp(codeState);
}

}  // namespace cards
