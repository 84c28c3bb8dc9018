// The boxes of the payment cards window: what a card is (payment card, domestic, cash
// withdrawal), its types with their connection codes, the usages allowed with their terms, and
// the two focus catchers; with the loading of a card definition into them.

#include <array>
#include <optional>
#include <string>

#include "cards/bank_name.h"
#include "cards/card_range.h"
#include "cards/card_terms_dialog.h"
#include "cards/card_window.h"
#include "cards/connection_code_dialog.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/till.h"
#include "core/window_views.h"
#include "platform/text.h"
#include "search/search_window.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace cards {

namespace {

constexpr int kDomesticBox = 0;
constexpr int kExitCatcher = 7;
constexpr int kPaymentCardBox = 8;
constexpr int kCashBox = 9;
constexpr int kNameCatcher = 10;
// Boxes 1 to 3 are the types and 4 to 6 their usages, so the usage of type 2 is box 2 + 3 = 5.
// Code that adds kTypeCount to a type, or loops to 2 * kTypeCount, relies on this numbering.
constexpr int kTypeCount = 3;
// The columns (from 0) of the range line that the boxes show.
constexpr long kShownNameWidth = 32;
constexpr int16_t kBoxTermsKey = 11;

// Enter and Down walk the boxes in the order of the work: what the card is, then its types and
// the usages allowed, then the exit catcher.
constexpr std::array<int, 10> kBoxOrder = {8, 0, 9, 1, 2, 3, 4, 5, 6, 7};

const std::array<const char*, kTypeCount> kTypeNames = {"Pankkikortti", "Pankkiluotto",
                                                        "Luottokortti"};

// Each test relies on those before it: box 2 gives 71, box 5 gives 72. The catchers 7 and 10 do
// not get here, as boxGotFocus returns before asking.
int16_t boxHelp(int box) {
    if (box == kDomesticBox) return 70;
    if (box <= kTypeCount) return 71;
    if (box < kExitCatcher) return 72;
    return box == kPaymentCardBox ? 128 : 129;
}

bool boxTicked(const ui::CheckBox& box) {
    return box.value() != ui::kUnchecked;
}

void untickAndDisable(ui::CheckBox& box) {
    box.setValue(ui::kUnchecked);
    box.setEnabled(false);
}

}  // namespace

void CardWindow::wireBoxes() {
    pkopt.onGotFocus = [this](int box) { boxGotFocus(box); };
    pkopt.onLostFocus = [this](int box) {
        pkopt[box].setBackColor(ui::kColorButtonFace);
        pkopt[box].setForeColor(ui::kColorButtonText);
    };
    pkopt.onKeyPress = [](int, int& keyAscii) {
        // Only the key handling toggles a box.
        if (keyAscii == ' ') keyAscii = 'A';
    };
    pkopt.onKeyDown = [this](int box, int& keyCode, int& shift) {
        boxKeyDown(box, keyCode, shift);
    };
    pkopt.onClick = [this](int box) {
        // Values set while a card is loaded or cleared are not the user's choice; without this
        // test, ticking a type in korttilue could open its connection dialog.
        if (!loading_) toggleCardOption(box);
    };
}

void CardWindow::boxGotFocus(int box) {
    core::colourForFocus(Tkoodi9, false);
    core::colourForFocus(TNIMI9, false);
    // Both catchers pass the focus on and return before the colouring, so neither is ever shown as
    // the current box.
    if (box == kExitCatcher) {
        exitCatcherReached();
        return;
    }
    if (box == kNameCatcher) {
        TNIMI9.setFocus();
        return;
    }
    pkopt[box].setBackColor(ui::kBlack);
    pkopt[box].setForeColor(ui::kWhite);
    core::showFieldHelp(till_, boxHelp(box));
    if (box == kPaymentCardBox) {
        pkopt[kDomesticBox].setEnabled(true);
        pkopt[kCashBox].setEnabled(true);
    }
}

void CardWindow::boxKeyDown(int box, int& keyCode, int& shift) {
    switch (keyCode) {
        case 0:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyEnd:
        case ui::kKeyLeft:
        case ui::kKeyUp:
        case ui::kKeyRight:
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown: {
            core::swallowKey(keyCode, shift);
            std::size_t at = 0;
            while (at < kBoxOrder.size() && kBoxOrder[at] != box) ++at;
            // Disabled boxes are skipped, but the exit catcher is taken without asking, so the
            // walk ends there. With boxes 1 to 6 disabled, Enter on box 9 goes straight to 7,
            // whose focus runs exitCatcherReached.
            for (++at; at < kBoxOrder.size(); ++at) {
                const int next = kBoxOrder[at];
                if (next == kExitCatcher || pkopt[next].enabled()) {
                    pkopt[next].setFocus();
                    return;
                }
            }
            return;
        }
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            pkopt[box].setValue(ui::kUnchecked);
            return;
        default:
            // Every key not handled above toggles the box, space and letters alike, except a
            // modifier pressed on its own.
            if (ui::isModifierKey(keyCode)) return;
            core::swallowKey(keyCode, shift);
            pkopt[box].setValue(boxTicked(pkopt[box]) ? ui::kUnchecked : ui::kChecked);
            return;
    }
}

// Runs after the box has changed, so "on" is the new value. Types 1 and 2 are opened only when
// both the domestic and the payment card box are ticked; type 3 needs the payment card box alone.
// The cash box has no branch of its own and takes just the closing steps.
void CardWindow::toggleCardOption(int box) {
    if (box == kExitCatcher || box == kNameCatcher) return;
    const bool on = boxTicked(pkopt[box]);
    if (box == kDomesticBox) {
        for (int type = 1; type <= 2; ++type) {
            if (!on) {
                untickAndDisable(pkopt[type]);
            } else if (boxTicked(pkopt[kPaymentCardBox])) {
                pkopt[type].setEnabled(true);
            }
        }
    } else if (box <= kTypeCount) {
        if (on) {
            openConnectionDialog(box);
        } else {
            till_.app->form<ConnectionCodeDialog>().setEditedColumn(53 + 3 * box);
            liittyma(8);
        }
    } else if (box < kExitCatcher) {
        if (on) openTermsDialog(box - kTypeCount);
    } else if (box == kPaymentCardBox) {
        if (on) {
            pkopt[3].setEnabled(true);
            if (boxTicked(pkopt[kDomesticBox])) {
                pkopt[1].setEnabled(true);
                pkopt[2].setEnabled(true);
            }
        } else {
            for (int usage = 1; usage <= 2 * kTypeCount; ++usage) untickAndDisable(pkopt[usage]);
        }
    }
    // An allowed usage needs its type.
    for (int type = 1; type <= kTypeCount; ++type) {
        if (boxTicked(pkopt[type])) {
            pkopt[type + kTypeCount].setEnabled(true);
        } else {
            untickAndDisable(pkopt[type + kTypeCount]);
        }
    }
    korkuitti();
}

void CardWindow::openConnectionDialog(int type) {
    // Columns count from 1, hence the minus 1 in substr: type 1 has its two-character code at
    // column 56, type 3 at 62. The card line must reach that far, as substr throws when it starts
    // past the end; clearEntryFields therefore leaves 70 blanks, not an empty line.
    const int column = 53 + 3 * type;
    ConnectionCodeDialog& dialog = till_.app->form<ConnectionCodeDialog>();
    const std::string code = cardLine().substr(static_cast<std::size_t>(column - 1), 2);
    dialog.setEditedColumn(column);
    dialog.setCaption(kTypeNames[static_cast<std::size_t>(type - 1)]);
    dialog.kysytxt[0].setText(code);
    dialog.kysytxt[1].setText(lookUpBankName(till_, code));
    Tkoodi9.setEnabled(false);
    dialog.ask(till_, [this](int step) { liittyma(step); });
    Tkoodi9.setEnabled(true);
    pkopt[type].setFocus();
}

void CardWindow::openTermsDialog(int type) {
    // The column is that of the type's connection code: usage box 5 arrives here as type 2 and
    // reads column 59.
    const int column = 53 + 3 * type;
    till_.app->form<ConnectionCodeDialog>().setEditedColumn(column);
    const std::string code = cardLine().substr(static_cast<std::size_t>(column - 1), 2);
    till_.app->form<CardTermsDialog>().ask(till_, type, code, [this](int step) { liittyma(step); });
    Tkoodi9.setEnabled(true);
    pkopt[type + kTypeCount].setFocus();
}

// Steps 2 and 7 come first, because clearEntryFields blanks the name, the boxes and the card
// lines. It also has to precede the emptying of the code: with the name already blank, the code's
// onChange returns at once and leaves codeState as enableEntryFields set it.
void CardWindow::exitCatcherReached() {
    liittyma(2);
    liittyma(7);
    clearEntryFields(till_);
    enableEntryFields(till_, true);
    Tkoodi9.setEnabled(true);
    Tkoodi9.setText("");
    korpic.cls();
    Tkoodi9.setFocus();
}

// Gives an empty text when the search window does not exist or is hidden, or when its haen is
// hidden.
std::string CardWindow::browsedCardLine() const {
    const auto* list = core::existingWindow<search::SearchWindow>(till_);
    if (list != nullptr && list->visible() && list->haen.visible()) return list->haen.text();
    return {};
}

void CardWindow::korttilue(const std::string& source) {
    // Both lines get the same text, so a card just loaded starts with no difference between the
    // edited line and the loaded one.
    setCardLine(source);
    setLoadedCardLine(source);
    const CardRange range = readCardRange(cardLine());
    TNIMI9.setText(platform::left(range.name, kShownNameWidth));

    {
        const CardLoadingGuard guard(loading_);
        std::array<bool, 10> enabled{};
        for (int box = 0; box <= kTypeCount; ++box) enabled[static_cast<std::size_t>(box)] = true;
        for (int box = 0; box < kExitCatcher; ++box) pkopt[box].setValue(ui::kUnchecked);
        if (range.domestic) {
            pkopt[kDomesticBox].setValue(ui::kChecked);
        } else {
            enabled[1] = enabled[2] = false;
        }
        // With usages "13", boxes 1 and 3 are ticked and their usage boxes 4 and 6 enabled. Box 4
        // is ticked only if the terms table has a line for the prefix followed by "1", and box 6
        // likewise for "3".
        for (int type = 1; type <= kTypeCount; ++type) {
            const char digit = static_cast<char>('0' + type);
            if (range.usages.find(digit) == std::string::npos) continue;
            pkopt[type].setValue(ui::kChecked);
            enabled[static_cast<std::size_t>(type + kTypeCount)] = true;
            if (till_.cardTables.terms.find(range.prefix + digit, kBoxTermsKey)) {
                pkopt[type + kTypeCount].setValue(ui::kChecked);
            }
        }
        enabled[kPaymentCardBox] = enabled[kCashBox] = true;
        if (!range.usages.empty()) {
            pkopt[kPaymentCardBox].setValue(ui::kChecked);
        } else {
            pkopt[kPaymentCardBox].setValue(ui::kUnchecked);
            for (int usage = 1; usage <= 2 * kTypeCount; ++usage) {
                pkopt[usage].setValue(ui::kUnchecked);
                enabled[static_cast<std::size_t>(usage)] = false;
            }
        }
        pkopt[kCashBox].setValue(range.cashWithdrawal ? ui::kChecked : ui::kUnchecked);
        // Box 7 has no entry set to true, so this loop disables the exit catcher as well; the
        // enableEntryFields call below enables it again.
        for (int box = 0; box <= kCashBox; ++box) {
            pkopt[box].setEnabled(enabled[static_cast<std::size_t>(box)]);
        }
    }
    enableEntryFields(till_, true);
}

}  // namespace cards
