#include "sale/customer_code_field.h"

#include <string>

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/key_register.h"
#include "core/messages.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "platform/text.h"
#include "sale/line_field.h"
#include "sale/sale_window.h"
#include "ui/colors.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace sale {

using namespace platform::literals;

namespace {

constexpr int16_t kHelpCustomerCode = 1;
constexpr int16_t kVoucherOpen = 28;
constexpr int kCollapsedHeight = 1150;
constexpr const char* kAnonymous = "*";

// The code stays as it is for editing: only a key that empties it (Esc) starts it anew.
void enterCode(core::Till& till, SaleWindow& w) {
    ui::TextBox& code = w.akoodi0;
    code.setTabIndex(0);
    if (platform::trim(code.text()) == kAnonymous) {
        code.setText("");
        w.Asframe.setCaption("Asiakas");
        w.Asframe.setTag("");
    }
    code.setSelStart(0);
    markCustomerCode(w, true);
    w.Nuoli[10].setVisible(true);
    core::showFieldHelp(till, kHelpCustomerCode);
}

void leaveCode(SaleWindow& w) {
    markCustomerCode(w, false);
    w.Nuoli[10].setVisible(false);
}

bool isCustomer(core::Till& till, const std::string& code) {
    return core::findKeyIndexPosition(till, "A" + code) > 0;
}

void onToProductCode(SaleWindow& w) {
    w.Asframe.setHeight(kCollapsedHeight);
    w.Tkoodi0.setEnabled(true);
    w.Tkoodi0.setFocus();
}

// Enter or Down: the customer of the sale.
void takeCustomer(core::Till& till, SaleWindow& w) {
    ui::TextBox& field = w.akoodi0;
    std::string code = platform::trim(field.text());
    if (code.empty()) code = kAnonymous;
    if (code.size() > 1 && code.front() == '*' && !isCustomer(till, code)) {
        w.Asframe.setCaption("Merkintä  "_w + code.substr(1));
        w.Asframe.setTag(w.Asframe.caption());
        field.setText(kAnonymous);
        onToProductCode(w);
        return;
    }
    if (code != kAnonymous && !isCustomer(till, code)) {
        till.boxes.show("Asiakasta "_w + code +
                            " ei löydy asiakasrekisteristä. Uuden asiakkaan perustaminen kassalla "
                            "ei ole vielä käytettävissä.\nAnna rekisterissä oleva asiakastunniste "
                            "tai jätä kenttä tyhjäksi."_w,
                        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
        field.setSelStart(0);
        return;
    }
    field.setText(code);
    if (code != kAnonymous) {
        customers::maintainKeyInfoRecord(till, customers::KeyInfoOperation::loadIntoForm);
    }
    onToProductCode(w);
}

// Up with no voucher open: the customer let go and back to the menu.
void backToMenu(core::Till& till, SaleWindow& w) {
    w.Asframe.setHeight(kCollapsedHeight);
    w.akoodi0.setText("");
    w.Asframe.setCaption("Asiakas");
    w.Asframe.setTag("");
    for (ui::TextBox& text : w.asrek) text.setText("");
    for (ui::TextBox& text : w.aryhma) text.setText("");
    w.aryhma[11].setEnabled(true);
    w.Chkp[0].setValue(ui::kUnchecked);
    core::enableEntryFields(till, 0);
    core::switchModule(till, core::kMenuJob);
    w.Tkoodi0.setEnabled(true);
    w.Tkoodi0.setTabIndex(0);
}

}  // namespace

void markCustomerCode(SaleWindow& w, bool focused) {
    w.akoodi0.setBackColor(focused ? ui::kBlack : ui::kWhite);
    w.akoodi0.setForeColor(focused ? ui::kWhite : ui::kBlack);
}

void wireCustomerCodeField(core::Till& till, SaleWindow& w) {
    w.akoodi0.onGotFocus = [&till, &w] { enterCode(till, w); };
    w.akoodi0.onLostFocus = [&w] { leaveCode(w); };
    w.akoodi0.onKeyPress = [](int& keyAscii) {
        switch (keyAscii) {
            case 0:
            case '\n':
            case ui::kKeyReturn:
            case ui::kKeyEscape:
            case '%':
            case ';':
            case '<':
            case '>':
            case '?':
            case '=':
                keyAscii = 0;
                return;
            default:
                break;
        }
        keyAscii = static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
    };
}

void customerCodeKeyDown(core::Till& till, SaleWindow& w, int& keyCode, int& shift) {
    switch (keyCode) {
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyCapital:
        case ui::kKeyEnd:
            return;
        case ui::kKeyUp:
            if (!w.hasGoodsLines()) {
                backToMenu(till, w);
                return;
            }
            core::showMessage(till, kVoucherOpen);
            takeCustomer(till, w);
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown:
            takeCustomer(till, w);
            return;
        case ui::kKeyEscape:
            swallowKey(keyCode, shift);
            w.akoodi0.setText("");
            w.Asframe.setHeight(kCollapsedHeight);
            return;
        default:
            break;
    }
}

}  // namespace sale
