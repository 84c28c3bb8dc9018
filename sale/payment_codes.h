#pragma once
// What the tender step makes of the paid field: the voucher's payment code (core/payment_code.h),
// kept in the payment in progress (sale/payment_in_progress.h) for the commit, the receipt texts
// and the after-sale options, and the two-letter tender codes that choose the codes a cashier
// cannot type as an amount.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/payment_code.h"

namespace sale {

using core::codeNumber;
using core::PaymentCode;

// What a tender code needs besides its letters.
enum class TenderCondition : int8_t {
    None,
    // The setting holds exactly the value (case counts).
    Setting,
    // The setting as above, and a customer code of 11 characters.
    SettingAndLongCustomerCode,
    // The EMV terminal's folder (setting "EMV", default the program folder) holds the terminal.
    EmvTerminal,
};

// One row of the tender codes. The letters lead the entry; the text after them is free, except
// for "E", which is the whole entry. An account or document code marks the voucher as one that
// no cash or card settles; those that name the customer put the customer code into the paid
// field.
struct TenderCode {
    std::string_view letters;
    TenderCondition condition = TenderCondition::None;
    std::string_view section;
    std::string_view key;
    std::string_view defaultValue;
    std::string_view value;
    PaymentCode code = PaymentCode::Cash;
    bool accountOrDocument = false;
    bool customerCodeIntoField = false;
};

// In the order they are tried; the first row whose letters and condition hold decides.
inline constexpr std::array<TenderCode, 17> kTenderCodes{{
    {"E", TenderCondition::EmvTerminal, "Asiakas", "EMV", "", "", PaymentCode::Emv},
    {"PK", TenderCondition::None, "", "", "", "", PaymentCode::BankCardImprint},
    {"LK", TenderCondition::None, "", "", "", "", PaymentCode::CreditCardImprint},
    {"VM", TenderCondition::None, "", "", "", "", PaymentCode::OtherMethod},
    {"HK", TenderCondition::SettingAndLongCustomerCode, "Tilit", "MyyntiErittely", "", "Rerez",
     PaymentCode::SalesAccount, true, true},
    {"MT", TenderCondition::Setting, "Asiakas", "Reskontra", "On", "On", PaymentCode::SalesAccount,
     true, true},
    {"KL", TenderCondition::Setting, "Asiakas", "Kokoomat", "On", "On",
     PaymentCode::CollectiveInvoice, true, true},
    {"LA", TenderCondition::Setting, "Asiakas", "Laskutus", "On", "On", PaymentCode::Invoice, true,
     true},
    {"BI", TenderCondition::None, "", "", "", "", PaymentCode::AutomaticInvoicingRows, true},
    {"IX", TenderCondition::None, "", "", "", "", PaymentCode::RecipeByQuickCode, true},
    {"ID", TenderCondition::None, "", "", "", "", PaymentCode::RecipeByQuickCodeD, true},
    {"TI", TenderCondition::Setting, "Asiakas", "Tilaukset", "On", "Lasku",
     PaymentCode::OrderPrinted, true},
    {"TI", TenderCondition::Setting, "Asiakas", "Tilaukset", "On", "Kuitti",
     PaymentCode::OrderWithReceiptCopy, true},
    {"TI", TenderCondition::Setting, "Asiakas", "Tilaukset", "On", "On", PaymentCode::Order, true},
    {"TA", TenderCondition::Setting, "Asiakas", "Tilaukset", "On", "Lasku",
     PaymentCode::OfferPrinted, true},
    {"TA", TenderCondition::Setting, "Asiakas", "Tilaukset", "On", "Kuitti",
     PaymentCode::OfferWithReceiptCopy, true},
    {"TA", TenderCondition::Setting, "Asiakas", "Tilaukset", "On", "On", PaymentCode::Offer, true},
}};

// The length a customer code must have for "HK".
inline constexpr std::size_t kLongCustomerCodeLength = 11;

}  // namespace sale
