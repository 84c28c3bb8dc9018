/*
 * Ties the focus and key events of the customer frame's two text boxes to one set of handlers,
 * which tell the boxes apart by index. A key press either edits the text, moves the caret within
 * it, or is swallowed and turned into a step to a neighbouring field. Of these steps, the one
 * forward out of the notes hands the customer over to be saved. Gaining the focus raises the
 * window's customer text mark and inverts the colours; losing it lowers the mark, restores the
 * colours and trims the text.
 */
#include "sale/customer_text_boxes.h"

#include <string>

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/till.h"
#include "customers/party_text_keys.h"
#include "platform/text.h"
#include "sale/customer_frame.h"
#include "sale/line_field.h"
#include "sale/sale_window.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace sale {

namespace {

constexpr int kContactBox = 0;
constexpr int kNotesBox = 1;
constexpr int16_t kHelpContactBox = 101;
constexpr int16_t kHelpNotesBox = 102;
const std::string kCustomerLineBreak = "\r\n";

class CustomerTextBoxes {
  public:
    CustomerTextBoxes(core::Till& till, SaleWindow& w) : till_(till), w_(w) {}

    // Each handler captures a copy of this object, because the one made in wireCustomerTextBoxes
    // is gone once that call returns. The copies hold references, so the till and the window must
    // outlive the handlers.
    void wire() const {
        w_.asrek.onGotFocus = [self = *this](int index) { self.gotFocus(index); };
        w_.asrek.onLostFocus = [self = *this](int index) { self.lostFocus(index); };
        w_.asrek.onKeyPress = [self = *this](int index, int& keyAscii) {
            self.keyPress(index, keyAscii);
        };
        w_.asrek.onKeyDown = [self = *this](int index, int& keyCode, int& shift) {
            self.keyDown(index, keyCode, shift);
        };
    }

  private:
    void gotFocus(int index) const {
        ui::TextBox& box = w_.asrek[index];
        w_.markCustomerTextFocus(true);
        box.setTabIndex(0);
        box.setBackColor(ui::kBlack);
        box.setForeColor(ui::kWhite);
        box.setSelStart(0);
        if (index == kContactBox) {
            core::showFieldHelp(till_, kHelpContactBox);
            return;
        }
        core::showFieldHelp(till_, kHelpNotesBox);
        // With the groups locked and aryhma(11) blank, spaces included, the focus moves straight
        // on from the notes to that field.
        if (customerGroupsLocked(till_) && platform::trim(w_.aryhma[11].text()).empty()) {
            w_.aryhma[11].setFocus();
        }
    }

    void lostFocus(int index) const {
        ui::TextBox& box = w_.asrek[index];
        w_.markCustomerTextFocus(false);
        std::string text = box.text();
        // "abc\r\n\r\n" becomes "abc", and a text of line breaks alone becomes empty. The box is
        // written only when something was cut.
        while (text.ends_with(kCustomerLineBreak))
            text.resize(text.size() - kCustomerLineBreak.size());
        if (text != box.text()) box.setText(text);
        box.setSelStart(0);
        box.setBackColor(ui::kWhite);
        box.setForeColor(ui::kBlack);
    }

    void keyPress(int index, int& keyAscii) const {
        customers::filterPartyTextBlockChar(keyAscii, w_.asrek[index].selStart());
    }

    void keyDown(int index, int& keyCode, int& shift) const {
        ui::TextBox& box = w_.asrek[index];
        const std::string& text = box.text();
        const int caret = box.selStart();
        if (core::keepsContent(till_, keyCode)) return;
        switch (keyCode) {
            case ui::kKeyReturn:
                // The ending is tested on the whole text, wherever the caret stands. Otherwise
                // keyCode stays as it came, so the box itself adds the new line.
                if (caret == 0 || text.ends_with(kCustomerLineBreak + kCustomerLineBreak)) {
                    swallowKey(keyCode, shift);
                    forward(index, CustomerCaption::WithTotal);
                }
                return;
            case ui::kKeyDown:
                swallowKey(keyCode, shift);
                // A text without line breaks is left from any caret position; a longer one from
                // its very end, or when the caret cannot move further down.
                if (text.find(kCustomerLineBreak) == std::string::npos ||
                    caret == static_cast<int>(text.size())) {
                    forward(index, CustomerCaption::WithTotal);
                } else if (!customers::movePartyTextBlockCaret(box, 1)) {
                    // The last line: the notes are stored without the caption's total.
                    forward(index, CustomerCaption::Unchanged);
                }
                return;
            case ui::kKeyUp:
                swallowKey(keyCode, shift);
                // At the very start Up goes to the passive box; further along the first line the
                // failed move passes true, so aryhma(11) takes the focus if enabled.
                if (caret == 0) {
                    backward(index, false);
                } else if (!customers::movePartyTextBlockCaret(box, -1)) {
                    backward(index, true);
                }
                return;
            case ui::kKeyEscape:
                swallowKey(keyCode, shift);
                box.setText("");
                return;
            default:
                return;
        }
    }

    // The caption choice matters for the notes alone; the contact text just passes the focus on.
    void forward(int index, CustomerCaption caption) const {
        if (index == kContactBox) {
            w_.aryhma[10].setFocus();
            return;
        }
        saveCustomerAndGoOn(till_, w_, caption, w_.asrek[index]);
    }

    // From the contact text back to an empty code, which creates nothing; from the notes to the
    // passive box, and from the first line on to the group where it can be changed.
    void backward(int index, bool fromFirstLine) const {
        if (index == kContactBox) {
            w_.akoodi0.setText("");
            w_.customerCodeLocked = 0;
            w_.akoodi0.setFocus();
            return;
        }
        w_.Chkp[0].setFocus();
        if (fromFirstLine && w_.aryhma[11].enabled()) w_.aryhma[11].setFocus();
    }

    core::Till& till_;
    SaleWindow& w_;
};

}  // namespace

void wireCustomerTextBoxes(core::Till& till, SaleWindow& w) {
    CustomerTextBoxes(till, w).wire();
}

}  // namespace sale
