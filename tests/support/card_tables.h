#pragma once
// The card tables of a till that takes cards, for the tests that pay by card: the settlement bank
// chosen, the card ranges and terms of a bank card (9246) and a combined card (9248, bank card and
// credit card), and a blacklist that bars one card and, from 9248000099990000 on, a range. The
// card numbers are made up; their last digit passes the Luhn check. Header-only.
//
//     setUpCardTables(t);
//     t.driver.typeText(swipedTrack(kBankCard) + "\r");

#include <string>

#include "admin/settings_window.h"
#include "core/system_records.h"
#include "tests/support/card_table_lines.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

inline constexpr const char* kBankCard = "9246000055554443";
inline constexpr const char* kCombinedCard = "9248000012345677";
inline constexpr const char* kCardTakenToBank = "9248000011112227";
inline constexpr const char* kCardNotAccepted = "9248000099991237";

// A swiped track as the reader types it (";" first, which gives the payment the track's code "9"):
// number, separator, expiry YYMM, the service code ("201": no online authorisation asked, "241": an
// authorisation code beginning 9999 refused), eleven digits, the 19th track digit and the end
// sentinel.
inline std::string swipedTrack(const std::string& number, char digit19 = '0',
                               const std::string& serviceCode = "201") {
    return ";" + number + "=2812" + serviceCode + std::string(11, '0') + digit19 + "?";
}

// The terms of the bank card 9246 (the combined card keeps its own), the lookup lists filled
// again from them.
inline void setBankCardTerms(TestTill& t, const std::string& bankCardTerms) {
    writeBytes(t->dataFolder + "DALMO.011", bankCardTerms + "\r\n" +
                                                cardTermsLine("9248", '1', "  ") + "\r\n" +
                                                cardTermsLine("9248", '3', "LK") + "\r\n");
    core::fillLookupLists(*t);
}

inline void setUpCardTables(TestTill& t) {
    t->bankSettings.settlementBank = "12";
    t.app.form<admin::SettingsWindow>(*t).yrtie[4].setText("12");
    writeBytes(t->dataFolder + "DALMO.009",
               cardRangeLine("9246", "LIIKEPANKIN PANKKIKORTTI", "1", true, true, "10") + "\r\n" +
                   cardRangeLine("9248", "OSUUSPANKIN YHDISTELMAKORTTI", "13", true, true, "36", "",
                                 "LK") +
                   "\r\n");
    writeBytes(t->dataFolder + "DALMO.012",
               blacklistWith(blacklistRecord(std::string(kCardTakenToBank) + "000", '2', '0') +
                             blacklistRecord("9248000099990000000", '0', '3') +
                             blacklistRecord("9248000099999999999", '0', '0')));
    setBankCardTerms(t, cardTermsLine("9246", '1', "  "));
}

}  // namespace testing_support
