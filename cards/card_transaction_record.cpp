/*
 * Derives the type code of a card, records notifications of barred cards and decides whether a
 * card may be refunded. Recording and refunding both depend on card records being kept. Each does
 * its writing inside a write bracket that is committed as the last step, and each turns an
 * exception into a message box instead of passing it on. The refund decision settles first and
 * then weighs the card's remaining payments against the refund.
 */
#include "cards/card_transaction_record.h"

#include <cstdio>
#include <stdexcept>

#include "cards/card_record_composer.h"
#include "cards/card_record_view.h"
#include "cards/card_transaction_file.h"
#include "cards/cards_state.h"
#include "cards/settlement_batch.h"
#include "core/date_format.h"
#include "core/number_series.h"
#include "core/till.h"
#include "core/window_views.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/controls.h"
#include "ui/message_box.h"

namespace cards {

using namespace platform::literals;

namespace {

constexpr int16_t kRangeFirstSeries = 9;

std::string sixDigits(int32_t number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06d", static_cast<int>(number));
    return digits;
}

// Today, the till and the number this sale's voucher will receive, which wraps from 999999 to 1
// as the voucher series does.
std::string notificationReference(core::Till& till) {
    return core::formatDateDigits(till.clock.now(), false) +
           std::string(till.storeRecord.tillId.view()) + sixDigits(core::nextVoucherNumber(till));
}

CardNotificationFacts notificationFacts(core::Till& till, const BarredCardNote& note) {
    CardNotificationFacts facts;
    facts.refusalState = note.refusalState;
    facts.takenAnswer = note.takenAnswer;
    const CardRecordView* view = cardRecordView(till);
    // Without a record view the amount keeps its default and the notification is still composed.
    if (view != nullptr) facts.amount = view->cardAmount();
    facts.termsLine = till.cards.checkedTermsLine;
    facts.archiveReference = notificationReference(till);
    return facts;
}

bool askRetryNotification(core::Till& till, const std::exception& error) {
    const std::string prompt =
        "Sulkulistalla olevan kortin ilmoitusta ei voitu tallentaa tiedostoon DALMO.013.\r\n"_w +
        error.what();
    return till.boxes.show(prompt, ui::kRetryCancel + ui::kIconExclamation, " VIRHETILANNE") ==
           ui::kAnswerRetry;
}

}  // namespace

// The product name in the matched range line outranks the connection code; upper-casing lets
// "Electron" match as well. A code that is empty or begins and ends with a digit, such as "31",
// gives two blanks, while "AX" is returned as it came, with any padding.
std::string deriveCardTypeCode(const core::Till& till, std::string_view connectionCode) {
    const std::string trimmed = platform::trim(connectionCode);
    const std::string rangeLine = platform::upperCase(till.cards.matchedCardRangeLine);
    if (rangeLine.find("ELECTRON") != std::string::npos) return " E";
    if (rangeLine.find("MAESTRO") != std::string::npos) return " M";
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (trimmed.empty() || (digit(trimmed.front()) && digit(trimmed.back()))) return "  ";
    return std::string(connectionCode);
}

void writeCardNotificationRecord(core::Till& till, const BarredCardNote& note) {
    if (!cardRecordsKept(till)) return;
    // Each retry opens a new bracket and composes the record again, so its reference carries the
    // voucher number of that moment. Declining the retry ends the call without an error for the
    // caller.
    for (;;) {
        try {
            // Under the writer lock, so that two tills never take one record number; the
            // reference is read there too, with the voucher series as it stands.
            core::WriteModeScope bracket(till);
            appendCardTransactionRecord(
                till, composeCardNotificationRecord(till, notificationFacts(till, note)));
            bracket.commit();
            return;
        } catch (const std::exception& error) {
            // The bracket took back whatever part of the record was written.
            if (!askRetryNotification(till, error)) return;
        }
    }
}

bool isCardRefundAllowed(core::Till& till) {
    if (!cardRecordsKept(till)) return false;
    const CardRecordView* view = cardRecordView(till);
    if (view == nullptr) return false;
    try {
        int32_t first = 0;
        {
            // Forming the batch first moves the range's first record past what the acquirer
            // has taken.
            core::WriteModeScope bracket(till);
            formSettlementBatch(till);
            // The advance of 0 is made for its return value, the first record number still open to
            // refunds. It must follow the forming of the batch, which can move that number.
            first = core::advanceNumberSeries(till, kRangeFirstSeries, 0);
            bracket.commit();
        }
        // The bracket has ended by now, so other tills are not held up while the file is read.
        const std::string card = cardNumberOfLine(till.cardSlip.numberLine);
        const platform::Currency paid = cardNetSince(cardTransactionPath(till), first, card);
        // A refund's amount is negative: with 50 paid, a refund of 50 leaves 0 and is allowed,
        // while 60 leaves -10 and is refused.
        return paid + view->cardAmount() >= platform::Currency{};
    } catch (const std::exception& error) {
        till.boxes.show(std::string(error.what()) +
                            ".\r\nKortin aiempia maksuja ei voitu lukea, joten hyvitystä ei "
                            "voi tehdä kortille."_w,
                        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
        // When the earlier payments cannot be established, the refund is refused.
        return false;
    }
}

}  // namespace cards
