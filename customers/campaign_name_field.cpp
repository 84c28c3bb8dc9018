// The campaign name field akoodi4: every campaign starts here, and its focus clears the window so
// that nothing of the campaign before is saved with the next one.

#include <string>
#include <vector>

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "customers/benefit_window.h"
#include "customers/campaign_catalogue.h"
#include "customers/campaign_typing.h"
#include "platform/text.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "ui/key_codes.h"

namespace customers {

namespace {

constexpr int16_t kHelpCampaignName = 43;
constexpr int kCampaignListArrow = 19;

// "<", ">" and the extra "<>" key of Nordic keyboards open a list.
bool opensCampaignList(int keyCode) {
    return keyCode == 60 || keyCode == 62 || keyCode == 226;
}

}  // namespace

// The arrow and the list keys both end in htarjlsta, so the list opens the same way from mouse and
// keyboard. The arrow is shown only while the name has the focus.
void BenefitWindow::wireNameField() {
    akoodi4.onGotFocus = [this] { nameGotFocus(); };
    akoodi4.onLostFocus = [this] {
        Nuoli[kCampaignListArrow].setVisible(false);
        core::colourForFocus(akoodi4, false);
    };
    akoodi4.onKeyDown = [this](int& keyCode, int& shift) { nameKeyDown(keyCode, shift); };
    akoodi4.onKeyPress = [this](int& keyAscii) { nameKeyPress(keyAscii); };
    Nuoli[kCampaignListArrow].onClick = [this] { htarjlsta(till_); };
}

// Resets the window for a new campaign. The early return is needed because a picked campaign is
// already loaded when the focus passes here, and the clearing below would empty its dates, values
// and boxes.
void BenefitWindow::nameGotFocus() {
    // A campaign picked from the list passes through on its way to the dates.
    if (till_.search.searchPickPending != 0) return;
    enableCampaignFields(false);
    for (ui::TextBox* field : {&pvmin[2], &pvmin[3], &hetu[0], &hetu[1]}) field->setText("");
    // The day numbers are held apart from the date texts, so emptying the texts alone would leave
    // the old days behind.
    shownDays_ = core::ShownPeriodDays();
    for (int box = kFirstLimitBox; box <= kLastLimitBox; ++box) pvc[box].setValue(ui::kUnchecked);
    haku.setVisible(false);
    Nuoli[0].setVisible(false);
    aselista.clear();
    Picture2.cls();
    akoodi4.setEnabled(true);
    core::colourForFocus(akoodi4, true);
    colourFrames(ale1Fra);
    // Marks the field as just entered, for the decision keepOrTypeOver makes at the next key.
    till_.replaceOnFirstKey = core::TypeOver::Entered;
    core::showFieldHelp(till_, kHelpCampaignName);
    Nuoli[kCampaignListArrow].setVisible(true);
}

void BenefitWindow::nameKeyPress(int& keyAscii) {
    keyAscii = campaignNameChar(keyAscii);
}

// Handled keys are set to 0 through the reference; keys that reach keepOrTypeOver keep their code.
void BenefitWindow::nameKeyDown(int& keyCode, int& /*shift*/) {
    switch (keyCode) {
        case ui::kKeyReturn:
        case ui::kKeyDown:
            keyCode = 0;
            if (platform::trim(akoodi4.text()).empty()) return;
            // The focus goes on to the dates only when htarjlue returns true; otherwise it stays
            // on the name.
            if (htarjlue(till_)) pvmin[3].setFocus();
            return;
        case ui::kKeyEscape:
            keyCode = 0;
            akoodi4.setText("");
            return;
        case ui::kKeyUp:
            keyCode = 0;
            akoodi4.setText("");
            core::switchModule(till_, core::kMenuJob);
            return;
        default:
            if (opensCampaignList(keyCode)) {
                keyCode = 0;
                htarjlsta(till_);
                return;
            }
            keepOrTypeOver(akoodi4, keyCode);
    }
}

// Decides whether a key replaces the field's text; the search field haku uses it too. The key code
// comes by value, so this cannot swallow the key.
void BenefitWindow::keepOrTypeOver(ui::TextBox& field, int keyCode) {
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyTab:
        case ui::kKeyEnd:
            return;
        default:
            // A modifier alone must not clear the text: Shift pressed for a capital leaves it, and
            // the letter that follows decides.
            if (!ui::isModifierKey(keyCode)) core::typeOver(till_, field);
    }
}

// Lists the campaigns that match the typed name. The rows are read before the window is opened, so
// an unreadable file ends the call with the list emptied and never shown.
void BenefitWindow::htarjlsta(core::Till& till) {
    till.search.searchKind = "E";
    till.search.searchFieldText = platform::trimRight(akoodi4.text());
    search::SearchWindow& list = search::searchWindow(till);
    std::vector<std::string> rows;
    try {
        rows = listCampaignRows(till.dataFolder, till.search.searchFieldText);
    } catch (const UnreadableCampaignFile& error) {
        list.haen.clear();
        giveUpOnUnreadableFile(till, error.fileName);
        return;
    }
    // The caller has to be set before showModal, which returns only once the list is closed;
    // browsing and picking happen inside that call.
    list.openedFrom(campaignListCaller(till));
    list.haen.clear();
    for (const std::string& row : rows) list.haen.addItem(row);
    list.haen.setVisible(true);
    list.showModal();
}

}  // namespace customers
