/*
 * Turns the kind of payment frame into its Finnish caption by one switch. The captions with an ä
 * take the _w literal; the plain ASCII ones need no such step, as their bytes are the same in
 * Windows-1252.
 */
#include "core/payment_frame_kind.h"

#include "platform/text.h"

namespace core {

using namespace platform::literals;

std::string paymentFrameCaption(PaymentFrameKind kind) {
    switch (kind) {
        case PaymentFrameKind::Payment:
            return "Maksu";
        case PaymentFrameKind::CardPayment:
            return "Korttimaksu";
        case PaymentFrameKind::CashPayment:
            return "Käteismaksu"_w;
        case PaymentFrameKind::CashWithdrawal:
            return "Käteisnosto"_w;
        case PaymentFrameKind::CashDeposit:
            return "Käteispano"_w;
        case PaymentFrameKind::SalesAccount:
            return "Myyntitili";
        case PaymentFrameKind::Invoicing:
            return "Laskutus";
        case PaymentFrameKind::CollectiveInvoice:
            return "Kokoomalasku";
        case PaymentFrameKind::AccountDebtPayment:
            return "Tilivelan maksu";
        case PaymentFrameKind::Offer:
            return "Tarjous";
        case PaymentFrameKind::Order:
            return "Tilaus";
        case PaymentFrameKind::Recipe:
            return "Tuoteresepti";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number, which gets
    // the general caption.
    return "Maksu";
}

}  // namespace core
