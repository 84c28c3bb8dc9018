#pragma once
// Tables of cases that name the payment frame by its caption (Windows-1252) give the sale's
// setter the kind behind that caption.

#include <stdexcept>
#include <string>

#include "core/payment_frame_kind.h"

namespace testing_support {

inline core::PaymentFrameKind paymentFrameNamed(const std::string& caption) {
    using core::PaymentFrameKind;
    for (const PaymentFrameKind kind :
         {PaymentFrameKind::Payment, PaymentFrameKind::CardPayment, PaymentFrameKind::CashPayment,
          PaymentFrameKind::CashWithdrawal, PaymentFrameKind::CashDeposit,
          PaymentFrameKind::SalesAccount, PaymentFrameKind::Invoicing,
          PaymentFrameKind::CollectiveInvoice, PaymentFrameKind::AccountDebtPayment,
          PaymentFrameKind::Offer, PaymentFrameKind::Order, PaymentFrameKind::Recipe}) {
        if (core::paymentFrameCaption(kind) == caption) return kind;
    }
    throw std::invalid_argument("no payment frame is captioned " + caption);
}

}  // namespace testing_support
