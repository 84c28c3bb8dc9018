#pragma once
// What the sale window's payment frame is taking, which its caption names. The sale sets it with
// the caption; the card steps, the receipts and the commit below or beside the sale choose by it,
// never by the caption's text.

#include <string>

namespace core {

enum class PaymentFrameKind {
    Payment,             // "Maksu": a voucher with goods, before its tender step
    CardPayment,         // "Korttimaksu": a card, or the card part of a split payment
    CashPayment,         // "Käteismaksu"
    CashWithdrawal,      // "Käteisnosto"
    CashDeposit,         // "Käteispano"
    SalesAccount,        // "Myyntitili": a payment to the sales account without goods
    Invoicing,           // "Laskutus"
    CollectiveInvoice,   // "Kokoomalasku"
    AccountDebtPayment,  // "Tilivelan maksu"
    Offer,               // "Tarjous"
    Order,               // "Tilaus"
    Recipe,              // "Tuoteresepti"
};

// The frame's caption for the kind, in Windows-1252.
std::string paymentFrameCaption(PaymentFrameKind kind);

}  // namespace core
