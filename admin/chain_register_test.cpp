/*
 * Drives the chain lookup end to end: a test sets a scripted reply on a local HTTP server, types a
 * code into a stub window or passes it as the argument, and calls the lookup. It then checks the
 * answer code, the request the server saw, the fields of the window and the records read back from
 * the till's files. The last two tests call the fetching step directly as well, with a scripted
 * connection that logs dials and hang-ups. Tests share one fixture class, whose server, registry,
 * connection and windows keep their state between the rows of a table, so rows reset what they
 * depend on.
 */
#include "admin/chain_register.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "core/date_format.h"
#include "core/item_index.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "platform/internet_connection.h"
#include "platform/text.h"
#include "products/product_window.h"
#include "products/products_state.h"
#include "tests/support/answer_limits.h"
#include "tests/support/chain_register_till.h"
#include "tests/support/local_http_server.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/party_window_stub.h"
#include "tests/support/product_data_set.h"
#include "tests/support/till_fixture.h"

namespace admin {
namespace {

using testing_support::LocalHttpServer;
using namespace platform::literals;

// Joins with a tab before every field but the first, so empty fields still count: {"1", "", "X"}
// gives "1", two tabs and "X", which has three fields. The lookup decides by field count, so
// trailing empty fields must keep their tabs.
std::string tabbed(const std::vector<std::string>& fields) {
    std::string reply;
    for (std::size_t n = 0; n < fields.size(); ++n) reply += (n == 0 ? "" : "\t") + fields[n];
    return reply;
}

// A product reply of `count` fields: name, notes, group, class, supplier, prices, unit, VAT,
// average price and the stock mark.
std::string productReply(std::size_t count, const std::string& stockMark = "P") {
    std::vector<std::string> fields = {
        "1",   "KETJUTUOTE", "RIVI 1  RIVI 2", "JUOMAT",  "KAHVIT", "T100", "12.50", "11.00",
        "KPL", "24",         "6.20",           stockMark, ""};
    // The full list is thirteen fields, the last one empty. A count of 12 drops that empty field
    // and 14 adds another, so a reply of the wrong length differs from a good one by its number of
    // tabs alone.
    fields.resize(count);
    return tabbed(fields);
}

// The chain's till, the sale window in front.
class ChainRegister : public testing::Test, public testing_support::ChainRegisterTill {
  protected:
    // Module '0' goes with the sale window's customer; the supplier test switches to '2' itself.
    // Later checks that it is still '0' show that a lookup leaves the user in the module that
    // asked.
    void SetUp() override { t->currentModule = '0'; }
    testing_support::SalePartyStub& sale() { return t.app.form<testing_support::SalePartyStub>(); }
    testing_support::GoodsPartyStub& goods() {
        return t.app.form<testing_support::GoodsPartyStub>();
    }
    // Fetched with the same call the lookup makes, so the tests look at the window it fills.
    products::ProductWindow& cftuo() { return t.app.form<products::ProductWindow>(*t); }
    // Reads a customer or supplier back from the key files by its full key, the kind letter
    // followed by the code: "A00042" or "HT6".
    customers::KeyInfoRecord stored(const std::string& key) {
        EXPECT_GT(core::findKeyIndexPosition(*t, key), 0) << key;
        // The search above leaves the record number in keyProbe, so it must run before this read.
        // A failed read gives an empty record, and the caller's field checks then report the
        // difference.
        return core::readRecord<customers::KeyInfoRecord>(t->files.at(core::kKeyInfoSlot),
                                                          t->keyProbe.recordNumber)
            .value_or(customers::KeyInfoRecord{});
    }
};

// The switch is compared by exact text, so "ei" in the last row counts as on and the lookup goes
// through. The off rows cover all four ways a kind can be given: customer, supplier, product
// window and bare product code.
TEST_F(ChainRegister, ASwitchOfExactlyEiAsksNothingAndChangesNothing) {
    server.answer(tabbed({"1", "", "NIMI", "", "", ""}));
    const struct {
        const char* kind;
        const char* lock;
        const char* value;
        int16_t answer;
    } cases[] = {
        {"A", "Asiakaslukko", "Ei", 0}, {"H", "Toimittajalukko", "Ei", 0},
        {"T", "Tuotelukko", "Ei", 0},   {"9999", "Tuotelukko", "Ei", 0},
        {"A", "Asiakaslukko", "ei", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        t->registry.set("Asiakas", c.lock, c.value);
        // The blanks around the code tell whether the lookup got as far as trimming. With the
        // switch at "Ei" it returns before reading the field, so " 77 " must survive.
        sale().code.setText(" 77 ");
        const std::size_t asked = server.requests().size();
        EXPECT_EQ(lookUpChainRegister(*t, c.kind), c.answer);
        EXPECT_EQ(server.requests().size(), asked + (c.answer == 0 ? 0 : 1));
        if (c.answer == 0) {
            EXPECT_EQ(sale().code.text(), " 77 ");
        }
        // Put back to a value other than "Ei", since several rows share a switch.
        t->registry.set("Asiakas", c.lock, "On");
    }
}

TEST_F(ChainRegister, WithoutChainOrAddressNothingIsAskedButTheCodeIsTrimmed) {
    for (const char* setting : {"Ketju", "Osoite"}) {
        SCOPED_TRACE(setting);
        const std::string kept = t->registry.get("NoxNet", setting, "");
        // One setting is emptied at a time, so each must be enough by itself to stop the request.
        // Trimming comes before this check in the lookup, which is why the code changes although
        // nothing is asked.
        t->registry.set("NoxNet", setting, "");
        sale().code.setText("  00042 ");
        EXPECT_EQ(lookUpChainRegister(*t, "A"), 2);
        EXPECT_EQ(sale().code.text(), "00042");
        EXPECT_TRUE(server.requests().empty());
        t->registry.set("NoxNet", setting, kept);
    }
}

TEST_F(ChainRegister, ACustomerReplyIsShownAndStored) {
    // Carries the conversions a customer reply goes through: two blanks become a line break, the
    // decimal comma of "12,5" becomes "12.50" in the field and 12.5 in the record, and "P" in the
    // second field marks the customer passive.
    server.answer(tabbed(
        {"1", "P", "MATTI MEIKALAINEN  KATU 1  00100 HKI", "KANTA", "12,5", "muista  soittaa"}));
    sale().code.setText("00042 ");
    ASSERT_EQ(lookUpChainRegister(*t, "A"), 1);
    // Comparing the whole list proves that one request was sent, and that it carried the trimmed
    // code rather than "00042 " as typed.
    EXPECT_EQ(server.requests(),
              std::vector<std::string>{
                  "/tiedot.php?tili=K12&asiakas=00042&h=9619c3ab96f70e6bd2b8bc76734e3b96"});
    EXPECT_EQ(sale().code.text(), "00042");
    EXPECT_EQ(sale().texts[0].text(), "MATTI MEIKALAINEN\r\nKATU 1\r\n00100 HKI");
    EXPECT_EQ(sale().group[10].text(), "12.50");
    EXPECT_EQ(sale().passive.value(), ui::kChecked);
    const customers::KeyInfoRecord info = stored("A00042");
    // Relies on the call of stored just before, whose search fills keyProbe with this customer's
    // key.
    EXPECT_EQ(t->keyProbe.passiveFlag.view(), "1");
    EXPECT_EQ(info.infoText.trimmed(), "MATTI MEIKALAINEN\r\nKATU 1\r\n00100 HKI");
    EXPECT_EQ(info.notesText.trimmed(), "muista\r\nsoittaa");
    EXPECT_FLOAT_EQ(info.discountPercent, 12.5f);
    EXPECT_EQ(core::keyName(*t, info.groupRecordNumber), "KANTA");
    EXPECT_EQ(t->currentModule, '0');
}

TEST_F(ChainRegister, APartyReplyNeedsSixFieldsAndTakesTheFirstSixOfMore) {
    const struct {
        std::size_t count;
        int16_t answer;
    } cases[] = {{5, 2}, {6, 1}, {8, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<std::string> fields = {"1", "", "TUKKU OY", "TUKUT", "3", "", "X", "Y"};
        // Five fields lose the notes and fall short of the six needed; eight keep "X" and "Y",
        // which must be ignored.
        fields.resize(c.count);
        server.answer(tabbed(fields));
        t->currentModule = '2';
        // A code of its own for each row, T5, T6 and T8, so that a record stored by one row can't
        // satisfy the check of another.
        goods().code.setText("T" + std::to_string(c.count));
        goods().texts[0].setText("ENNEN");
        EXPECT_EQ(lookUpChainRegister(*t, "H"), c.answer);
        // The position found equals the length of what precedes it, so the parameter must follow
        // the chain's account directly. A refused reply was still asked for, hence the check for
        // all rows.
        EXPECT_EQ(server.requests().back().find("&toimittaja=T" + std::to_string(c.count)),
                  std::string("/tiedot.php?tili=K12").size());
        if (c.answer == 2) {
            EXPECT_EQ(goods().texts[0].text(), "ENNEN");
            EXPECT_LT(core::findKeyIndexPosition(*t, "HT5"), 0);
        } else {
            EXPECT_EQ(stored("HT" + std::to_string(c.count)).infoText.trimmed(), "TUKKU OY");
            EXPECT_EQ(core::keyName(*t, stored("HT" + std::to_string(c.count)).groupRecordNumber),
                      "TUKUT");
        }
    }
}

TEST_F(ChainRegister, AProductReplyOfThirteenFieldsFillsTheProductWindow) {
    const struct {
        std::size_t count;
        const char* mark;
        int16_t answer;
    } cases[] = {{12, "P", 2}, {14, "P", 2}, {13, "P", 1}, {13, "E", 1}};
    // Unlike a party reply, a product reply must have exactly thirteen fields: 14 is refused just
    // as 12 is. The mark "E" stands for a product whose stock isn't counted.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << c.mark);
        server.answer(productReply(c.count, c.mark));
        products::ProductWindow& w = cftuo();
        // Emptied so that a refused reply can be seen to have written nothing. The code is trimmed
        // even then, because that happens before anything is asked.
        w.TNIMI1.setText("");
        w.Tkoodi1.setText("9001         ");
        ASSERT_EQ(lookUpChainRegister(*t, "T"), c.answer);
        EXPECT_EQ(w.Tkoodi1.text(), "9001");
        if (c.answer == 2) {
            EXPECT_EQ(w.TNIMI1.text(), "");
            continue;
        }
        EXPECT_EQ(w.TNIMI1.text(), "KETJUTUOTE");
        EXPECT_EQ(w.mpanot.text(), "RIVI 1\r\nRIVI 2");
        // The supplier's name is shown in the frame's caption, closed by character 160, which is
        // A0 in hexadecimal.
        EXPECT_EQ(w.tuFrame.caption(), "T100\xA0");
        EXPECT_EQ(w.tryh[products::kUnitField].text(), "KPL");
        EXPECT_EQ(w.tryh[products::kSecondPriceField].text(), "11.00");
        const bool kept = std::string(c.mark) == "P";
        EXPECT_EQ(w.tryh[products::kStockField].text(), kept ? "0" : products::kNotCountedText);
        // The alert limit and the inventory month are hidden when stock isn't counted, yet their
        // texts are filled in either way.
        EXPECT_EQ(w.tryh[products::kAlertLimitField].visible(), kept);
        EXPECT_EQ(w.tryh[products::kAlertLimitField].text(), "0");
        // The time of day is dropped before the 365 days are added, so the expected month is
        // worked out from whole days as in the lookup.
        const std::string month = core::formatDateLong(-(std::floor(t.clock->now()) + 365));
        EXPECT_EQ(w.tryh[products::kInventoryMonthField].text(), month);
        EXPECT_EQ(w.inventoryMonthGiven, month);
        EXPECT_EQ(w.inventoryIntervalDays, 365);
        EXPECT_TRUE(w.tryh[products::kAveragePriceField].enabled());
        // The product window's own lookup leaves the save to the user.
        EXPECT_LE(core::findItemByCode(*t, "9001").recordNumber, 0);
    }
}

// With a bare product code there is no field to read, so the code comes from the argument and the
// lookup also saves. The product window serves only as the way to the save and must be empty again
// afterwards.
TEST_F(ChainRegister, AProductCodeOfTheSaleIsStoredAndTheProductWindowLeftEmpty) {
    server.answer(productReply(13));
    ASSERT_EQ(lookUpChainRegister(*t, "9002"), 1);
    EXPECT_NE(server.requests().back().find("&tuote=9002&h="), std::string::npos);
    // Finds the product in the files and makes it the current one, so the checks below read what
    // was stored and not what the lookup left in memory.
    ASSERT_GT(core::holdFoundItem(*t, core::findItemByCode(*t, "9002")), 0);
    const products::ProductRecord p = t->currentProduct;
    EXPECT_EQ(p.name.trimmed(), "KETJUTUOTE");
    EXPECT_EQ(p.salesPrice, testing_support::money("12.50"));
    EXPECT_EQ(platform::trimRight(p.notes.view()), "RIVI 1\r\nRIVI 2");
    EXPECT_EQ(core::keyName(*t, p.supplierKeyRecord), "T100");
    EXPECT_EQ(cftuo().Tkoodi1.text(), "");
    EXPECT_EQ(cftuo().TNIMI1.text(), "");
    EXPECT_EQ(t->currentModule, '0');
}

// A number beyond what its field holds refuses the whole answer: nothing is stored cut. A VAT
// percent must be one the settings know.
TEST_F(ChainRegister, AProductReplyWithANumberBeyondItsFieldIsRefused) {
    // Fixes the VAT percents the settings know. Against this list 23 and 100 are refused although
    // they are ordinary numbers, and -24 although 24 is listed.
    t->products.allowedVatRates = "24 14 10 0 ";
    const struct {
        std::size_t field;
        const char* value;
    } cases[] = {{9, "99999999999"},
                 {9, "-32769"},
                 {9, "-24"},
                 {9, "23"},
                 {9, "100"},
                 {6, "99999999999999999999"},
                 {7, "-99999999999999999999"},
                 {10, "922337203685478"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        std::vector<std::string> fields = {
            "1",   "KETJUTUOTE", "RIVI 1  RIVI 2", "JUOMAT", "KAHVIT", "T100", "12.50", "11.00",
            "KPL", "24",         "6.20",           "P",      ""};
        // One number is replaced in a reply that is otherwise acceptable, so the refusal can come
        // only from that field: 9 is the VAT, 6 and 7 the prices, 10 the average price.
        fields[c.field] = c.value;
        server.answer(tabbed(fields));
        EXPECT_EQ(lookUpChainRegister(*t, "9002"), 2);
        EXPECT_LE(core::findItemByCode(*t, "9002").recordNumber, 0);
    }
}

// The reply's control characters go and each field is cut to the width of its record.
TEST_F(ChainRegister, ReplyFieldsAreCleanedAndCutBeforeTheyAreStored) {
    // The address and the notes are each six characters over their widths, 130 against 124 and 190
    // against 184. The control characters sit at the end of the address and of the group name.
    server.answer(
        tabbed({"1", "", std::string(130, 'O') + "\x01", "G\x02", "5", std::string(190, 'M')}));
    sale().code.setText("L1");
    ASSERT_EQ(lookUpChainRegister(*t, "A"), 1);
    const customers::KeyInfoRecord info = stored("AL1");
    // Compared untrimmed, since a text cut to the full width leaves no padding in the record.
    EXPECT_EQ(info.infoText.view(), std::string(124, 'O'));
    EXPECT_EQ(info.notesText.view(), std::string(184, 'M'));
    EXPECT_EQ(core::keyName(*t, info.groupRecordNumber), "G");
}

// GetItem over the connectivity layer: who dials, who hangs up, and what a failure gives.
TEST_F(ChainRegister, OfflineTheDefaultConnectionIsDialledAndHungUpAfterTheRequest) {
    // The dial results are used up in order, the unattended attempt ("dial 2") before the forced
    // one ("dial 1"). In "connected after all" both dials fail but a later connection check
    // succeeds, so the request goes out and the lines are hung up. When no connection comes about,
    // nothing is asked, listed or hung up.
    const struct {
        const char* name;
        bool online;
        std::vector<bool> connectedAnswers;
        std::vector<bool> dials;
        bool asked;
        std::vector<std::string> events;
    } cases[] = {
        {"online", true, {}, {}, true, {}},
        {"unattended dial", false, {}, {true}, true, {"dial 2", "list", "hang up 7", "hang up 9"}},
        {"forced dial",
         false,
         {},
         {false, true},
         true,
         {"dial 2", "dial 1", "list", "hang up 7", "hang up 9"}},
        {"connected after all",
         false,
         {false, true},
         {false, false},
         true,
         {"dial 2", "dial 1", "list", "hang up 7", "hang up 9"}},
        {"no connection", false, {}, {false, false}, false, {"dial 2", "dial 1"}},
    };
    // Plain text without tabs will do here, because getItem returns the body as it came and leaves
    // splitting to the lookup.
    server.answer("vastaus");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        connection.online = c.online;
        connection.connectedAnswers = c.connectedAnswers;
        connection.dialResults = c.dials;
        connection.dialBringsOnline = false;
        connection.listed = std::vector<int64_t>{7, 9};
        connection.events.clear();
        const std::size_t asked = server.requests().size();
        const int64_t start = t.clock->tickMs();
        // Time is read from the till's test clock, so the second granted to a dialled line can be
        // measured exactly. A dial that fails adds no wait.
        EXPECT_EQ(getItem(*t, "tili=K12"), c.asked ? "vastaus" : "");
        EXPECT_EQ(server.requests().size(), asked + (c.asked ? 1 : 0));
        EXPECT_EQ(connection.events, c.events);
        // A dialled line is given its second before the request.
        EXPECT_EQ(t.clock->tickMs() - start, c.asked && !c.online ? 1000 : 0);
    }
    // A listing that fails hangs nothing up.
    connection.online = false;
    connection.dialResults = {true};
    // An empty optional makes the listing fail, as opposed to an empty list. The reply must still
    // come through.
    connection.listed.reset();
    connection.events.clear();
    EXPECT_EQ(getItem(*t, "tili=K12"), "vastaus");
    EXPECT_EQ(connection.events, (std::vector<std::string>{"dial 2", "list"}));
}

TEST_F(ChainRegister, AFailedRequestIsAnEmptyReplyAndADialledLineIsStillHungUp) {
    // Keeps the row that never answers short, since it runs until this limit expires.
    t->chainLookupSeconds = 0.5;
    const struct {
        const char* name;
        LocalHttpServer::Behaviour behaviour;
        int status;
    } cases[] = {
        {"status 500", LocalHttpServer::Behaviour::Answer, 500},
        {"closed", LocalHttpServer::Behaviour::Close, 200},
        {"never answers", LocalHttpServer::Behaviour::NeverAnswer, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The body is a complete customer reply, so with status 500 it is the status alone that
        // makes the lookup refuse it.
        server.answer(tabbed({"1", "", "NIMI", "", "", ""}), c.status);
        server.behave(c.behaviour);
        connection.online = false;
        connection.dialResults = {true};
        connection.listed = std::vector<int64_t>{3};
        connection.events.clear();
        sale().code.setText("F1");
        sale().texts[0].setText("ENNEN");
        // The wait for the server is real, so it is timed with the system's steady clock and not
        // the till's.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(lookUpChainRegister(*t, "A"), 2);
        EXPECT_LT(std::chrono::steady_clock::now() - start, testing_support::kLimitSlack);
        EXPECT_EQ(sale().texts[0].text(), "ENNEN");
        // The hang-up comes before the reply is looked at, so a failed request leaves no line
        // open.
        EXPECT_EQ(connection.events, (std::vector<std::string>{"dial 2", "list", "hang up 3"}));
    }
    // An answer longer than any real one (64 KiB) is refused, however it ends.
    connection.online = true;
    server.behave(LocalHttpServer::Behaviour::Answer);
    // The "1" and five tabs make 6 bytes, and 65530 more give 65536, exactly the 64 KiB allowed.
    // The limit itself is accepted; one byte more turns the whole answer into an empty reply,
    // which has too few fields for a customer.
    const std::string longest = tabbed({"1", "", std::string(65530, 'N'), "", "", ""});
    ASSERT_EQ(longest.size(), 65536u);
    server.answer(longest);
    EXPECT_EQ(getItem(*t, "tili=K12"), longest);
    server.answer(longest + "N");
    EXPECT_EQ(getItem(*t, "tili=K12"), "");
    sale().texts[0].setText("ENNEN");
    EXPECT_EQ(lookUpChainRegister(*t, "A"), 2);
    EXPECT_EQ(sale().texts[0].text(), "ENNEN");
    // Nothing listens on the address any more.
    t->registry.set("NoxNet", "Osoite", "http://127.0.0.1:1/");
    // Online, so no dialling takes part and the empty reply comes from the refused connection
    // itself.
    connection.online = true;
    EXPECT_EQ(getItem(*t, "tili=K12"), "");
}

}  // namespace
}  // namespace admin
