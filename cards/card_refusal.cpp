/*
 * Tells the cashier why a card was refused. The payment frame is put back first and the box opened
 * last, so the help line and caption are already right when the message appears.
 */
#include "cards/card_refusal.h"

#include "core/field_help.h"
#include "core/till.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace cards {

using namespace platform::literals;

namespace {
constexpr int16_t kPaymentHintHelp = 8;
constexpr int16_t kAmountOrCardHelp = 108;
}  // namespace

std::string cardRefusalText(CardRefusalReason reason) {
    switch (reason) {
        case CardRefusalReason::noAgreement:
            // This text is plain ASCII; the ones with ä or ö carry the _w suffix.
            return " Maksukorttisopimusta ei ole tehty ";
        case CardRefusalReason::domesticUseOnly:
            return " Kortti kelpaa vain kyseisessä maassa - ei Suomessa "_w;
        case CardRefusalReason::needsOnlineAuthorisation:
            return " Ei käy maksuksi - tämä kortti vaatii automaattivarmennuksen "_w;
        case CardRefusalReason::notForPurchases:
            return " Tämä kortti ei ole tarkoitettu ostoksia varten "_w;
        case CardRefusalReason::crime:
            return " Käyttö on rikos, ota kortti pois ja kutsu poliisi "_w;
        case CardRefusalReason::takeToBank:
            return " Ota tämä maksukortti pois asiakkaalta ja toimita pankkiin "_w;
        case CardRefusalReason::warningList:
            return " Varotietojen mukaan tätä korttia ei saa hyväksyä maksuvälineeksi "_w;
        case CardRefusalReason::expired:
            return " Kortin voimassaoloaika on päättynyt "_w;
    }
    // Reached only by a number outside the enumeration, such as a cast 9, which gives an empty
    // text.
    return {};
}

void resetPaidFieldAfterRefusal(core::Till& till, CardPaymentFrame& frame) {
    // With sale lines the cashier gets help 8, without them help 108.
    core::showFieldHelp(till, frame.hasSaleLines ? kPaymentHintHelp : kAmountOrCardHelp);
    frame.paidCaption.setCaption("Annettu");
    till.boxes.beep();
}

void refuseCard(core::Till& till, CardPaymentFrame& frame, CardRefusalReason reason,
                const std::string& cardName) {
    resetPaidFieldAfterRefusal(till, frame);
    // These four reasons get the stop icon: crime (5) does, while expired (8) falls through to the
    // information icon. A new reason gets the information icon unless it is added here.
    const bool stops = reason == CardRefusalReason::needsOnlineAuthorisation ||
                       reason == CardRefusalReason::crime ||
                       reason == CardRefusalReason::takeToBank ||
                       reason == CardRefusalReason::warningList;
    till.boxes.show(cardRefusalText(reason),
                    ui::kOkOnly + (stops ? ui::kIconStop : ui::kIconInformation),
                    platform::trimRight(cardName));
}

}  // namespace cards
