#pragma once
// A sale on the payment frame of a till that takes cards (tests/support/card_tables.h), for the
// tests of the card tenders. Header-only, for the sale's tests.
//
//     CardSaleTill p("50.00", "50.00");
//     p.enterCard(swipedTrack(kBankCard));

#include <cstdio>
#include <string>

#include "tests/support/card_tables.h"
#include "tests/support/payment_till.h"

namespace testing_support {

struct CardSaleTill : PaymentTill {
    CardSaleTill(const char* exact, const char* toPay, bool goods = true)
        : PaymentTill(exact, toPay, goods) {
        setUpCardTables(t);
    }
    // The terms of the bank card 9246 (the combined card keeps its own).
    void setBankCardTerms(const std::string& bankCardTerms) {
        testing_support::setBankCardTerms(t, bankCardTerms);
    }
    // A track's ";" marks the field as the paid field's keys do; the rest is typed.
    void enterCard(const std::string& entry) {
        if (entry.starts_with(';')) {
            sale::setPaymentCode(*t, core::PaymentCode::MagneticTrack);
            enter(entry.substr(1));
        } else {
            enter(entry);
        }
    }
    std::string focused() { return t.driver.focusedName(); }
};

}  // namespace testing_support
