// The campaign's limit boxes pvc(10) to pvc(13), the search field haku beside a ticked box, and
// the two focus stops: pvc(9) hands the focus to the price, pvc(14) saves the campaign.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/item_index.h"
#include "core/key_register.h"
#include "core/program_frame.h"
#include "core/till.h"
#include "core/told_change.h"
#include "customers/benefit_table.h"
#include "customers/benefit_window.h"
#include "customers/campaign_preview.h"
#include "customers/campaign_print.h"
#include "customers/campaign_typing.h"
#include "platform/text.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "ui/key_codes.h"

namespace customers {

using namespace platform::literals;

namespace {

constexpr int16_t kHelpCampaignLimits = 40;
constexpr int16_t kHelpCampaignSearch = 130;
constexpr int kCampaignSearchArrow = 0;
// The search field and its arrow stand beside the box, a little higher than it.
constexpr int kAboveLimitBox = 35;

bool opensLimitList(int keyCode) {
    return keyCode == 60 || keyCode == 62 || keyCode == 226;
}

bool selectionHasLetter(const std::vector<std::string>& selection, char letter) {
    return std::any_of(selection.begin(), selection.end(), [letter](const std::string& key) {
        return !key.empty() && key.front() == letter;
    });
}

}  // namespace

void BenefitWindow::wireLimitBoxes() {
    pvc.onGotFocus = [this](int box) {
        if (box == kPriceStop) {
            hetu[1].setFocus();
        } else if (box == kSaveStop) {
            saveCampaign();
        } else {
            limitBoxGotFocus(box);
        }
    };
    pvc.onKeyDown = [this](int box, int& keyCode, int& shift) {
        if (box >= kFirstLimitBox && box <= kLastLimitBox) limitBoxKeyDown(box, keyCode, shift);
    };
    pvc.onClick = [this](int box) {
        if (box >= kFirstLimitBox && box <= kLastLimitBox) limitBoxClick(box);
    };
    haku.onGotFocus = [this] { hakuGotFocus(); };
    haku.onLostFocus = [this] {
        haku.setVisible(false);
        core::colourForFocus(haku, false);
    };
    haku.onKeyDown = [this](int& keyCode, int& shift) { hakuKeyDown(keyCode, shift); };
    haku.onKeyPress = [](int& keyAscii) { keyAscii = campaignNameChar(keyAscii); };
    Nuoli[kCampaignSearchArrow].onClick = [this] {
        const int box = hakuBox();
        if (box >= 0)
            openLimitList(box, till_.search.searchShiftState, platform::trim(haku.text()));
    };
}

void BenefitWindow::showHeaderAndSection(int box) {
    aseyht(till_, 1);
    if (pvc[box].value() != ui::kUnchecked)
        aseyht(till_,
               campaignDimensions()[static_cast<std::size_t>(box - kFirstLimitBox)].previewMode);
    asenayta();
}

void BenefitWindow::limitBoxGotFocus(int box) {
    akoodi4.setEnabled(true);
    core::showFieldHelp(till_, kHelpCampaignLimits);
    colourFrames(ale4Fra);
    till_.search.searchFieldText.clear();
    search::releaseLimitList(till_);
    const auto& dimensions = campaignDimensions();
    // A box means something only while one of its keys is chosen.
    for (std::size_t n = 0; n < dimensions.size(); ++n) {
        if (!selectionHasLetter(selection, dimensions[n].letter))
            pvc[static_cast<int>(kFirstLimitBox + n)].setValue(ui::kUnchecked);
    }
    showHeaderAndSection(box);
}

void BenefitWindow::limitBoxKeyDown(int box, int& keyCode, int& shift) {
    const int key = keyCode;
    if (key == ui::kKeyTab || ui::isModifierKey(key)) return;
    keyCode = 0;
    if (key == ui::kKeyReturn || key == ui::kKeyDown) {
        pvc[box + 1].setFocus();
    } else if (key == ui::kKeyUp) {
        if (box == kFirstLimitBox) {
            hetu[0].setFocus();
        } else {
            pvc[box - 1].setFocus();
        }
    } else if (opensLimitList(key)) {
        // The box claims the list at once, so that the tick which follows sees the list taken
        // and does not react as to a tick of the user's own (which would send the focus to haku).
        search::claimLimitList(till_, box);
        searchLetter_ = campaignDimensions()[static_cast<std::size_t>(box - kFirstLimitBox)].letter;
        pvc[box].setValue(ui::kChecked);
        placeBesideBox(box);
        Nuoli[kCampaignSearchArrow].setVisible(true);
        openLimitList(box, shift, "");
    } else {
        pvc[box].setValue(pvc[box].value() == ui::kUnchecked ? ui::kChecked : ui::kUnchecked);
    }
}

void BenefitWindow::limitBoxClick(int box) {
    // A tick from a load, from the save or while a box's list is open is not the user's.
    if (quietBoxes_ || search::limitListClaimedBy(till_).has_value() || !pvc[box].enabled()) return;
    searchLetter_ = campaignDimensions()[static_cast<std::size_t>(box - kFirstLimitBox)].letter;
    showHeaderAndSection(box);
    if (pvc[box].value() != ui::kUnchecked) {
        placeBesideBox(box);
        Nuoli[kCampaignSearchArrow].setVisible(true);
        haku.setVisible(true);
        search::claimLimitList(till_, box);
        haku.setFocus();
    } else {
        haku.setVisible(false);
        Nuoli[kCampaignSearchArrow].setVisible(false);
    }
}

void BenefitWindow::placeBesideBox(int box) {
    const ui::CheckBox& at = pvc[box];
    const int top = at.top() - kAboveLimitBox;
    haku.move(haku.left(), top, haku.width(), haku.height());
    Nuoli[kCampaignSearchArrow].move(Nuoli[kCampaignSearchArrow].left(), top,
                                     Nuoli[kCampaignSearchArrow].width(),
                                     Nuoli[kCampaignSearchArrow].height());
}

void BenefitWindow::openLimitList(int box, int shift, const std::string& searchText) {
    const char letter = campaignDimensions()[static_cast<std::size_t>(box - kFirstLimitBox)].letter;
    till_.search.searchShiftState = static_cast<int16_t>(shift);
    till_.search.searchKind = std::string(1, letter);
    till_.search.searchFieldText = searchText;
    search::claimLimitList(till_, box);
    search::searchWindow(till_).openedFrom(limitListCaller(till_));
    core::programFrame(till_).openSearchList(till_, till_.search.searchKind);
}

int BenefitWindow::hakuBox() const {
    if (searchLetter_ == kNoSearchLetter) return -1;
    const auto& dimensions = campaignDimensions();
    for (std::size_t n = 0; n < dimensions.size(); ++n) {
        if (dimensions[n].letter == searchLetter_) return static_cast<int>(kFirstLimitBox + n);
    }
    return -1;
}

void BenefitWindow::hakuGotFocus() {
    haku.setText("");
    core::colourForFocus(haku, true);
    till_.replaceOnFirstKey = core::TypeOver::Entered;
    core::showFieldHelp(till_, kHelpCampaignSearch);
    const int box = hakuBox();
    if (box >= 0) showHeaderAndSection(box);
}

void BenefitWindow::hakuKeyDown(int& keyCode, int& shift) {
    const int box = hakuBox();
    switch (keyCode) {
        case ui::kKeyReturn:
            keyCode = 0;
            toggleTypedKey();
            return;
        case ui::kKeyEscape:
        case ui::kKeyUp:
        case ui::kKeyDown: {
            keyCode = 0;
            Nuoli[kCampaignSearchArrow].setVisible(false);
            const int claimed = search::limitListClaimedBy(till_).value_or(0);
            const int back = pvc.contains(claimed) ? claimed : box;
            if (back >= 0) pvc[back].setFocus();
            return;
        }
        default:
            if (opensLimitList(keyCode)) {
                keyCode = 0;
                if (box >= 0) openLimitList(box, shift, platform::trim(haku.text()));
                return;
            }
            keepOrTypeOver(haku, keyCode);
    }
}

// A key typed into the search field is chosen, or taken away when it was chosen; a key that
// names nothing changes nothing.
void BenefitWindow::toggleTypedKey() {
    const int box = hakuBox();
    if (box < 0) return;
    const char letter = searchLetter_;
    const std::string typed = platform::trimRight(haku.text());
    std::string key;
    if (letter == 'T') {
        if (core::findItemByCode(till_, typed).found()) key = "T" + typed;
    } else if (core::findKeyIndexPosition(till_, std::string(1, letter) + typed) > 0) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%06d", static_cast<int>(till_.keyProbe.recordNumber));
        key = std::string(1, letter) + digits;
    }
    if (key.empty()) return;
    const auto found = std::find(selection.begin(), selection.end(), key);
    if (found != selection.end()) {
        selection.erase(found);
    } else {
        selection.push_back(key);
    }
    showHeaderAndSection(box);
    haku.setText("");
}

// The campaign is numbered, stored, put in the benefit table and printed in one bracket, the print
// last, so that a save the disk does not take has printed nothing. Not stored, the window stays as
// it was on the last limit box, from which Enter saves it again.
void BenefitWindow::saveCampaign() {
    if (saving_) return;
    struct SavingFlag {
        bool& saving;
        ~SavingFlag() { saving = false; }
    } flag{saving_};
    saving_ = true;
    akoodi4.setEnabled(true);
    const std::string numberBefore = campaignNumber_;
    const std::string name = akoodi4.text();
    bool valid = false;
    CampaignPrintOutcome printed;
    const bool stored = core::changeInToldBracket(
        till_,
        {"Kampanjaa ei tallennettu"_w,
         "Kampanja on yhä auki: Enter viimeisessä rajausruudussa tallentaa sen."_w,
         "Kampanja on tallennettu"},
        [&] {
            aseyht(till_, 1);
            for (const CampaignDimension& dimension : campaignDimensions())
                aseyht(till_, static_cast<int16_t>(-dimension.previewMode));
            asenayta();
            numberNewCampaign(till_);
            valid = writeCampaignFile(till_);
            rebuildBenefitTableInBracket(till_);
            printed = printCampaign(till_, &aselista);
        },
        [&] { setCampaignNumber(numberBefore); });
    if (!stored) {
        pvc[kLastLimitBox].setFocus();
        return;
    }
    finishCampaignFile(till_, valid);
    tellCampaignPrint(till_, name, printed);
    akoodi4.setFocus();
}

}  // namespace customers
