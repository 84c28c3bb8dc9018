/*
 * Checks how a paid field is read, without a payment window: a table of fields goes through
 * classifyPaymentEntry, and the code, the entry, the part amount and the account mark that come
 * back are compared with the row. Each row gets a till of its own, with just the settings the row
 * names put on top. A second test covers money movements, which need a sale mode that the table
 * cannot set.
 */
#include "sale/payment_classification.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/till.h"
#include "sale/sale_state.h"
#include "tests/support/till_fixture.h"

namespace sale {
namespace {

using testing_support::TestTill;

// Zero cannot mean a refusal, because it is the number of a typed card.
constexpr int kRefused = -1;

// Rows are filled by position, so a new member belongs at the end with a default, as
// accountOrDocument has; elsewhere it would shift the values of the existing rows.
struct Case {
    std::string name;
    std::string text;
    std::string tag;
    std::string partTag;
    std::string customer;
    // Decides what letters without a valid tender code become: refused when true, another method
    // when false.
    bool goods;
    // Settings as section, key, value.
    std::vector<std::vector<std::string>> settings;
    int code;
    // Differs from text where blanks or a part amount came off, or where the customer code took
    // the place of the letters, as "MT" becomes "1001".
    std::string entry;
    // A tag of "/" comes back empty, while "30" stays for the tender step to use as the part
    // amount.
    std::string partTagAfter;
    bool accountOrDocument = false;
};

TEST(PaymentClassification, DecidesThePaymentCodeFromTheTagTheTenderCodesAndTheCharacters) {
    // Eleven characters, the one length that "HK" accepts; the row with "1001" shows the same
    // setting refused for a shorter code.
    const std::string longCustomer = "12345678901";
    // Many rows come in pairs that differ in one condition. Twelve digits are cash and thirteen a
    // card, but a point among the digits makes cash of any length. With "Reskontra" off, "MT"
    // finds no tender row and its letters are judged as text: refused on goods, code 4 without
    // them. The same fall-through explains "E" on a till without a terminal. "TI" and "TA" each
    // have three rows in the tender table, so the "Tilaukset" value picks the code: "On" gives 97,
    // "Kuitti" 98 and "Lasku" 99 for "TI", and "Ei" matches none.
    const std::vector<Case> cases = {
        {"13 digits: a typed card", "1234567890123", "", "", "*", true, {}, 0, "1234567890123", ""},
        {"12 digits: cash", "123456789012", "", "", "*", true, {}, 1, "123456789012", ""},
        {"13 digits and a point: cash",
         "12345678901.23",
         "",
         "",
         "*",
         true,
         {},
         1,
         "12345678901.23",
         ""},
        {"blanks trimmed", "  20.00 ", "", "", "*", true, {}, 1, "20.00", ""},
        {"empty: cash", "", "", "", "*", true, {}, 1, "", ""},
        {"credit amount", "-15.00", "", "", "*", true, {}, 1, "-15.00", ""},
        {"magnetic track", ";4500=1234?", "9", "", "*", true, {}, 9, ";4500=1234?", ""},
        {"bank card imprint", "PK 1234", "", "", "*", true, {}, 7, "PK 1234", ""},
        {"credit card imprint", "LK", "", "", "*", true, {}, 8, "LK", ""},
        {"other method by its name",
         "VMLAHJAKORTTI",
         "",
         "",
         "*",
         true,
         {},
         4,
         "VMLAHJAKORTTI",
         ""},
        {"E without a terminal on goods", "E", "", "", "*", true, {}, kRefused, "E", ""},
        {"E without a terminal on an account payment", "E", "", "", "1001", false, {}, 4, "E", ""},
        {"sales account names the customer", "MT", "", "", "1001", true, {}, 5, "1001", "", true},
        {"receivables off: letters on goods",
         "MT",
         "",
         "",
         "1001",
         true,
         {{"Asiakas", "Reskontra", "Off"}},
         kRefused,
         "MT",
         ""},
        {"receivables off: another method without goods",
         "MT",
         "",
         "",
         "1001",
         false,
         {{"Asiakas", "Reskontra", "Off"}},
         4,
         "MT",
         ""},
        {"settings compared exactly",
         "MT",
         "",
         "",
         "1001",
         true,
         {{"Asiakas", "Reskontra", "on"}},
         kRefused,
         "MT",
         ""},
        {"collective invoice", "KL", "", "", "1001", true, {}, 3, "1001", "", true},
        {"collective invoices off",
         "KL",
         "",
         "",
         "1001",
         true,
         {{"Asiakas", "Kokoomat", "Ei"}},
         kRefused,
         "KL",
         ""},
        {"invoice", "LA", "", "", "1001", true, {}, 6, "1001", "", true},
        {"account by an 11-character code",
         "HK",
         "",
         "",
         longCustomer,
         true,
         {{"Tilit", "MyyntiErittely", "Rerez"}},
         5,
         longCustomer,
         "",
         true},
        {"account code of another length",
         "HK",
         "",
         "",
         "1001",
         true,
         {{"Tilit", "MyyntiErittely", "Rerez"}},
         kRefused,
         "HK",
         ""},
        {"account code without the variant",
         "HK",
         "",
         "",
         longCustomer,
         true,
         {},
         kRefused,
         "HK",
         ""},
        {"automatic invoicing rows", "BI", "", "", "1001", true, {}, 94, "BI", "", true},
        {"recipe", "IXKAKKU", "", "", "*", true, {}, 95, "IXKAKKU", "", true},
        {"recipe D", "IDKAKKU", "", "", "*", true, {}, 96, "IDKAKKU", "", true},
        {"order keeps its slash", "TI 12/2", "", "", "1001", true, {}, 97, "TI 12/2", "", true},
        {"order with a receipt copy",
         "TI",
         "",
         "",
         "1001",
         true,
         {{"Asiakas", "Tilaukset", "Kuitti"}},
         98,
         "TI",
         "",
         true},
        {"order confirmation",
         "TI",
         "",
         "",
         "1001",
         true,
         {{"Asiakas", "Tilaukset", "Lasku"}},
         99,
         "TI",
         "",
         true},
        {"orders off",
         "TI",
         "",
         "",
         "1001",
         true,
         {{"Asiakas", "Tilaukset", "Ei"}},
         kRefused,
         "TI",
         ""},
        {"offer", "TA 31.12.", "", "", "1001", true, {}, 87, "TA 31.12.", "", true},
        {"offer with a receipt copy",
         "TA",
         "",
         "",
         "1001",
         true,
         {{"Asiakas", "Tilaukset", "Kuitti"}},
         88,
         "TA",
         "",
         true},
        {"offer printed",
         "TA",
         "",
         "",
         "1001",
         true,
         {{"Asiakas", "Tilaukset", "Lasku"}},
         89,
         "TA",
         "",
         true},
        {"part amount before the card",
         "30/1234567890123",
         "",
         "30",
         "*",
         true,
         {},
         0,
         "1234567890123",
         "30"},
        {"slash first: no part amount", "/E", "", "/", "*", true, {}, kRefused, "E", ""},
        {"letters on goods", "12A", "", "", "*", true, {}, kRefused, "12A", ""},
        {"variant takes only invoices",
         "20.00",
         "",
         "",
         "1001",
         true,
         {{"", "variant", "DASKIVORN"}},
         kRefused,
         "20.00",
         ""},
        {"variant invoice",
         "LA",
         "",
         "",
         "1001",
         true,
         {{"", "variant", "DASKIVORN"}},
         6,
         "1001",
         "",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so that a setting such as "Reskontra" off cannot reach the rows
        // after it.
        TestTill t;
        for (const auto& setting : c.settings) {
            // The variant is a field of the till and not a registry setting, so the table carries
            // it under a made-up key with an empty section.
            if (setting[1] == "variant") {
                t->installationVariant = setting[2];
            } else {
                t->registry.set(setting[0], setting[1], setting[2]);
            }
        }
        // The braces fill PaidField in the order of its members. Four of them are strings, so two
        // swapped values would still compile.
        const PaymentEntry read =
            classifyPaymentEntry(*t, {c.text, c.tag, c.partTag, c.customer, c.goods});
        // An empty optional must be turned into kRefused before the comparison, since reading its
        // value would be undefined.
        EXPECT_EQ(read.code ? static_cast<int>(*read.code) : kRefused, c.code);
        EXPECT_EQ(read.entry, c.entry);
        EXPECT_EQ(read.partAmountTag, c.partTagAfter);
        EXPECT_EQ(read.accountOrDocument, c.accountOrDocument);
    }
}

// Without goods lines, letters would name another method, as the table's "E" on an account payment
// does; only the nonzero paymentOnlyMode turns them into a refusal.
TEST(PaymentClassification, LettersInAMoneyMovementAreRefused) {
    TestTill t;
    t->sale.paymentOnlyMode = -1;
    EXPECT_FALSE(classifyPaymentEntry(*t, {"ABC", "", "", "*", false}).code);
    // Amounts do not depend on the mode: the point settles on cash before any letter rule applies.
    EXPECT_EQ(classifyPaymentEntry(*t, {"50.00", "", "", "*", false}).code, PaymentCode::Cash);
}

}  // namespace
}  // namespace sale
