/*
 * Turns a card that passed the check into entries of the usage list and starts the next step.
 * offerCardUsages sets the captions and slip lines, locks the amount fields, and adds one entry
 * for each terms line the card has. A single entry goes straight to applyCardUsageLimits;
 * otherwise the usage frame is opened and the method returns with the choice still to be made. The
 * label texts and the terms share one string, so the label width fixes where the terms are later
 * read.
 */
#include "cards/card_usage_offer.h"

#include "cards/card_refusal.h"
#include "cards/card_usage_limits.h"
#include "cards/cards_state.h"
#include "core/field_help.h"
#include "core/messages.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/text.h"
#include "ui/colors.h"
#include "ui/message_box.h"

namespace cards {

using namespace platform::literals;

namespace {

constexpr std::size_t kUsageLabelWidth = 40;
constexpr std::size_t kNumberColumns = 29;
constexpr int16_t kChooseUsageHelp = 56;

// What the credit card usage is called on the slip, from the marks in its range line.
std::string creditCardLabel(const std::string& cardLabel, const std::string& rangeLine) {
    const std::string upper = platform::upperCase(rangeLine);
    const auto holds = [&upper](const char* mark) { return upper.find(mark) != std::string::npos; };
    // Marks add up in this order, except that MAESTRO replaces whatever was gathered before it.
    // "KORTTI " with a range line holding VISA and ELECTRON gives "KORTTI Visa Electron
    // luottokortti ".
    std::string label = cardLabel;
    if (holds("VISA")) label += "Visa ";
    for (const char* mark : {" OK", "OK-", ",OK"}) {
        if (holds(mark)) label += "OK ";
    }
    if (holds("MAESTRO")) label = "Maestro ";
    if (holds("ELECTRON")) label += "Electron ";
    return label + "luottokortti ";
}

void showPaidBlackOnWhite(CardPaymentFrame& frame) {
    frame.paid.setBackColor(ui::kWhite);
    frame.paid.setForeColor(ui::kBlack);
}

void addUsageEntry(CardPaymentFrame& frame, const std::string& label, const std::string& terms) {
    // The label must fill exactly 40 columns: readCardUsageTerms takes the usage digit from column
    // 51 of the entry, which is column 11 of the terms line.
    frame.usageList.addItem(core::fittedLine(label, kUsageLabelWidth) + terms);
}

}  // namespace

std::string cardNameOf(const CheckedCard& card) {
    return platform::mid(card.rangeLine, 11, 35);
}

void offerCardUsages(core::Till& till, CardPaymentFrame& frame, const CheckedCard& card) {
    CardsState& state = till.cards;
    const std::string name = cardNameOf(card);
    // Emptied first, since the count of entries decides below between going on at once and asking.
    frame.usageList.clear();
    frame.paidCaption.setCaption("Kortin nro");
    if (frame.showCardPaymentFrame) frame.showCardPaymentFrame();
    frame.result.setCaption(name);

    const std::size_t comma = name.find(',');
    // Only the part before the first comma is kept, so "PANKKI,OK" gives "PANKKI "; the closing
    // blank separates it from the usage name.
    const std::string cardLabel = (comma == std::string::npos ? name : name.substr(0, comma)) + " ";
    till.cardSlip.cardLabel = cardLabel;
    const std::string expiry = state.cardExpiry;
    // The expiry's halves change places: "2712" is printed as "12-27".
    till.cardSlip.numberLine = core::fittedLine(" Numero: " + state.cardNumber, kNumberColumns) +
                               platform::right(expiry, 2) + "-" + platform::left(expiry, 2) + " " +
                               card.slipSuffix;
    frame.total.setEnabled(false);
    frame.paid.setEnabled(false);

    int usages = 0;
    for (const std::string& terms : card.terms) usages += terms.empty() ? 0 : 1;
    if (!card.terms[0].empty()) {
        // The 19th character of the track. Shorter or missing track data gives '\0', which is
        // below '4', so a typed card with several usages also passes the test below.
        const char trackUsageDigit = card.trackData.size() >= 19 ? card.trackData[18] : '\0';
        if (static_cast<unsigned char>(trackUsageDigit) < '4' && usages > 1) {
            showPaidBlackOnWhite(frame);
            if (!card.fromTrack) core::showMessage(till, core::Message::combinedCard);
        }
        addUsageEntry(frame, cardLabel + "pankkikortti ", card.terms[0]);
    }
    if (!card.terms[1].empty()) {
        addUsageEntry(frame, cardLabel + "pankin luottokortti ", card.terms[1]);
    }
    if (!card.terms[2].empty()) {
        // Answering No ends the whole offer, even when entries for usages 1 and 2 were already
        // added.
        if (state.foreignCardFlag == 1 &&
            till.boxes.show("Onko tämä kortti "_w + platform::trimRight(name) + "?",
                            ui::kYesNo + ui::kIconQuestion, "Ulkomainen kortti") == ui::kAnswerNo) {
            resetPaidFieldAfterRefusal(till, frame);
            state.cardCheckState.clear();
            frame.expiry.setText("");
            // Both fields were locked for the usage list above; the payment goes on in them.
            frame.total.setEnabled(true);
            frame.paid.setEnabled(true);
            frame.paid.setFocus();
            return;
        }
        showPaidBlackOnWhite(frame);
        addUsageEntry(frame, creditCardLabel(cardLabel, card.rangeLine), card.terms[2]);
    }

    frame.usageList.setListIndex(0);
    if (frame.usageList.listCount() == 1) {
        if (card.fromTrack) frame.result.setCaption(frame.usageList.list(0));
        applyCardUsageLimits(till, frame, frame.usageList.list(0));
        return;
    }
    // From here the payment waits for the choice. The picture and separator changes below are
    // undone by cancelCardPayment.
    core::showFieldHelp(till, kChooseUsageHelp);
    frame.usageFrame.setVisible(true);
    frame.usageList.setFocus();
    frame.cardPicture.setVisible(true);
    frame.separator.setVisible(false);
}

}  // namespace cards
