/*
 * Runs a small modal prompt that stays up until the text in its box is an acceptable percentage.
 * Each character is filtered as it is typed, so that Enter or Down only has to test the size of
 * the number. An accepted text is stored in answer_ before the form hides, and askBonusPercent
 * reads it once showModal has returned.
 */
#include "customers/bonus_dialog.h"

#include <utility>

#include "core/amount_format.h"
#include "platform/text.h"
#include "ui/application.h"

namespace customers {

namespace {

constexpr double kHighestPercent = 99.9;
constexpr int kDeleteCharacter = 127;

// A comma is missing here because keyPress turns it into a point before asking.
bool passesBonusKey(int keyAscii) {
    return keyAscii == ui::kKeyBack || keyAscii == '.' || keyAscii == kDeleteCharacter ||
           (keyAscii >= '0' && keyAscii <= '9');
}

// Where the owner lies on the screen: a module window's place is inside the main window's.
int screenLeft(const ui::Form& form) {
    // A form at 1000 inside a main window at 200 gives 1200; without an MDI parent nothing is
    // added.
    return form.left() + (form.mdiParent() == nullptr ? 0 : form.mdiParent()->left());
}
int screenTop(const ui::Form& form) {
    return form.top() + (form.mdiParent() == nullptr ? 0 : form.mdiParent()->top());
}

}  // namespace

BonusDialog::BonusDialog(ui::Application& app) : Form(app, "cdbon") {
    Text1.onKeyPress = [this](int& keyAscii) { keyPress(keyAscii); };
    Text1.onKeyDown = [this](int& keyCode, int&) { keyDown(keyCode); };
}

void BonusDialog::design() {
    setCaption("Kanta-asiakkuus");
    setBorderStyle(ui::kBorderFixedSingle);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    move(0, 0, 3600, 1140);
    Label1.setCaption("Asiakasbonus");
    Label1.move(240, 270, 1500, 285);
    Text1.move(1800, 240, 900, 315);
    Text1.setMaxLength(5);
    Text1.setBackColor(ui::kBlack);
    Text1.setForeColor(ui::kWhite);
    Label2.setCaption("%");
    Label2.move(2820, 270, 300, 285);
}

// Works through the reference: a character set to 0 is dropped, so "5x" leaves "5".
void BonusDialog::keyPress(int& keyAscii) {
    if (keyAscii == ',') {
        keyAscii = '.';
    } else if (!passesBonusKey(keyAscii)) {
        keyAscii = 0;
    }
}

void BonusDialog::keyDown(int& keyCode) {
    switch (keyCode) {
        case ui::kKeyReturn:
        case ui::kKeyDown:
            keyCode = 0;
            if (std::string percent = core::commaToPoint(Text1.text());
                platform::leadingDecimal(percent) <= kHighestPercent) {
                // Stored before hide, since hiding ends the modal wait and the answer is read
                // right after it.
                answer_ = std::move(percent);
                hide();
                return;
            }
            app().boxes().beep();
            Text1.setText("");
            return;
        case ui::kKeyEscape:
            keyCode = 0;
            Text1.setText("");
            return;
        default:
            return;
    }
}

std::optional<std::string> askBonusPercent(BonusDialog& dialog, const ui::Form& owner) {
    // The same dialog object serves many calls, so an earlier answer must not survive a prompt
    // that closes without one.
    dialog.answer_.reset();
    dialog.load();
    // An owner at 1000 and 9000 wide with a dialog 3600 wide gives 1000 + (9000 - 3600) / 2 =
    // 3700.
    dialog.move(screenLeft(owner) + (owner.width() - dialog.width()) / 2,
                screenTop(owner) + (owner.height() - dialog.height()) / 2, dialog.width(),
                dialog.height());
    dialog.showModal();
    return dialog.answer_;
}

}  // namespace customers
