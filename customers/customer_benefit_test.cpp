/*
 * Checks the price, discount and benefit key that a lookup writes into a sale line, and what a
 * second till reads while the benefit table is rebuilt. Each test starts from a folder with four
 * known keys, and a stub window stands in for the sale window and keeps what it is handed. The
 * main test runs a table of cases: it writes the benefit tables, fills the stub with marks, calls
 * the lookup and compares the fields. A negative record value is a percent, a positive one a
 * price.
 */
#include "customers/customer_benefit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/key_register.h"
#include "core/record_files.h"
#include "customers/benefit_line_view.h"
#include "customers/benefit_record.h"
#include "customers/benefit_table.h"
#include "platform/file.h"
#include "tests/support/added_violations.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/application.h"
#include "ui/controls.h"

namespace customers {
namespace {

using platform::Currency;
using testing_support::TestTill;

// The customer and line price fields of the sale window, as the window above the customers
// offers them.
class BenefitLineStub : public ui::Form, public BenefitLineView {
  public:
    explicit BenefitLineStub(ui::Application& app) : Form(app, "cfmyy") {}
    ui::TextBox akoodi0{*this, "akoodi0"};
    ui::TextBox aryhma10{*this, "aryhma10"};
    ui::TextBox ovhtxt{*this, "ovhtxt"};
    ui::TextBox ale{*this, "ale"};
    ui::TextBox Mhinta{*this, "Mhinta"};

    std::string benefitCustomerCode() const override { return akoodi0.text(); }
    std::string benefitCustomerDiscount() const override { return aryhma10.text(); }
    ui::TextBox& benefitListPrice() override { return ovhtxt; }
    ui::TextBox& benefitDiscount() override { return ale; }
    ui::TextBox& benefitUnitPrice() override { return Mhinta; }
    void keepBenefitListPrice(const std::string& price) override { keptListPrice = price; }
    void keepBenefitKeyRecord(int64_t keyRecord) override { keptKeyRecord = keyRecord; }
    std::string keptListPrice;
    int64_t keptKeyRecord = 0;
};

// Key record numbers of the data set below.
constexpr int32_t kCampaignKey = 1;
constexpr int32_t kOtherCampaignKey = 4;
// The customer's group, the product's group and class.
const std::string kGroup = "000002";
const std::string kItem = "000005000006";

// Six characters of group, then rest filled with "?" to 25, make 31 in all: 12 of the 25 for the
// item's group and class, 13 for the product code. A rest longer than 25 would make the unsigned
// count wrap round.
std::string benefitPattern(const std::string& customerGroup, const std::string& rest) {
    return customerGroup + rest + std::string(25 - rest.size(), '?');
}
// Stays below kGroup, since the constants of one source file are initialised in the order they are
// written.
const std::string kAnyProductOfTheCustomer = benefitPattern(kGroup, "");

// The records lie back to back in the order given, which the cases on ties depend on: of two equal
// values the one read first wins.
std::string benefitTableBytes(const std::vector<BenefitRecord>& records) {
    std::string bytes;
    for (const BenefitRecord& record : records) bytes += testing_support::bytesOf(record);
    return bytes;
}

// valueRaw counts ten-thousandths, so -150'000 is 15 percent off and 80'000 a campaign price of
// 8.00.
BenefitRecord benefitOf(const std::string& pattern, int64_t valueRaw, int32_t key) {
    BenefitRecord record;
    record.pattern = pattern;
    record.value = Currency::fromRaw(valueRaw);
    record.benefitKey = key;
    return record;
}

// Keys are numbered in the order they are added: DKAMPANJA 1, CKANTA 2, AASIAKAS 3, DTOINEN 4. The
// constants above and the fifth key that the rebuild test expects rest on this order.
void openBenefitDataSet(TestTill& t) {
    testing_support::RegisterDataSet data;
    data.key("DKAMPANJA");
    data.key("CKANTA");
    data.key("AASIAKAS");
    // Puts the customer, key 3, in the group of key 2, so the search key begins "000002".
    data.info(3).groupRecordNumber = 2;
    data.key("DTOINEN");
    data.write(t.folder->path());
    core::manageDataFiles(t.operator*(), 0);
}

class BenefitLookup : public testing::Test {
  protected:
    BenefitLookup() {
        t->app = &t.app;
        openBenefitDataSet(t);
    }
    BenefitLineStub& line() { return t.app.form<BenefitLineStub>(); }
    // The find gives a position in the index, not a record number; the number is read from
    // keyProbe after a successful find. 0 when the key is absent.
    int32_t keyNumber(const std::string& key) {
        return core::findKeyIndexPosition(*t, key) > 0 ? t->keyProbe.recordNumber : 0;
    }
    // An empty first list writes a table of no bytes, while an empty second leaves no second file,
    // not even the one of the case before, whose records would compete in this one.
    void tables(const std::vector<BenefitRecord>& first, const std::vector<BenefitRecord>& second) {
        testing_support::writeBytes(t->dataFolder + kBenefitTableName, benefitTableBytes(first));
        platform::deleteFile(t->dataFolder + kSecondBenefitTableName);
        if (!second.empty()) {
            testing_support::writeBytes(t->dataFolder + kSecondBenefitTableName,
                                        benefitTableBytes(second));
        }
    }

    TestTill t;
};

TEST_F(BenefitLookup, TheBestOfTheOwnDiscountAndTheCampaigns) {
    struct Case {
        const char* name;
        const char* customer;
        const char* ownDiscount;
        int64_t priceRaw;
        std::vector<BenefitRecord> first;
        std::vector<BenefitRecord> second;
        bool applies;
        const char* unitPrice;
        const char* discount;
        // The benefit key the line records, by its key; "" for none.
        const char* key;
        std::string itemCode = "1001";
    };
    const std::string anyone = benefitPattern("??????", "");
    // An own 20 percent on 10.00 gives 8.00, and a campaign price of 8.00 wins because it need
    // only not be above that; the discount field stays empty. A campaign price of 12.00 loses to
    // the undiscounted 10.00, yet the lookup returns true, with discount 0 and no key. A campaign
    // of 150 percent is cut to 100, so 10.00 becomes 0.00.
    const std::vector<Case> cases = {
        {"the own discount before an equal campaign percent",
         "ASIAKAS",
         "10",
         100'000,
         {benefitOf(kAnyProductOfTheCustomer, -100'000, kCampaignKey)},
         {},
         true,
         "9.00",
         "10",
         "DASIAKASALENNUS 10%"},
        {"a larger campaign percent",
         "ASIAKAS",
         "10",
         100'000,
         {benefitOf(kAnyProductOfTheCustomer, -150'000, kCampaignKey)},
         {},
         true,
         "8.50",
         "15",
         "DKAMPANJA"},
        {"a campaign price equal to the discounted price",
         "ASIAKAS",
         "20",
         100'000,
         {benefitOf(kAnyProductOfTheCustomer, 80'000, kCampaignKey)},
         {},
         true,
         "8.00",
         "",
         "DKAMPANJA"},
        {"a campaign price above the price",
         "ASIAKAS",
         "",
         100'000,
         {benefitOf(kAnyProductOfTheCustomer, 120'000, kCampaignKey)},
         {},
         true,
         "10.00",
         "0",
         ""},
        {"a campaign price for a product without a price",
         "ASIAKAS",
         "",
         0,
         {benefitOf(kAnyProductOfTheCustomer, 50'000, kCampaignKey)},
         {},
         true,
         "5.00",
         "",
         "DKAMPANJA"},
        {"the lowest price, the earlier of equal ones",
         "ASIAKAS",
         "",
         100'000,
         {benefitOf(kAnyProductOfTheCustomer, 80'000, kCampaignKey),
          benefitOf(kAnyProductOfTheCustomer, 70'000, kOtherCampaignKey),
          benefitOf(kAnyProductOfTheCustomer, 70'000, kCampaignKey)},
         {},
         true,
         "7.00",
         "",
         "DTOINEN"},
        {"product columns of \"?\" match every product of the group and class",
         "ASIAKAS",
         "",
         100'000,
         {benefitOf(benefitPattern(kGroup, kItem), -250'000, kCampaignKey),
          benefitOf(benefitPattern(kGroup, "000005000007"), -500'000, kOtherCampaignKey)},
         {},
         true,
         "7.50",
         "25",
         "DKAMPANJA"},
        {"equal percents in both tables: the first table's",
         "ASIAKAS",
         "",
         100'000,
         {benefitOf(kAnyProductOfTheCustomer, -100'000, kCampaignKey)},
         {benefitOf(kAnyProductOfTheCustomer, -100'000, kOtherCampaignKey)},
         true,
         "9.00",
         "10",
         "DKAMPANJA"},
        {"a larger percent in the second table",
         "ASIAKAS",
         "",
         100'000,
         {benefitOf(kAnyProductOfTheCustomer, -100'000, kCampaignKey)},
         {benefitOf(kAnyProductOfTheCustomer, -200'000, kOtherCampaignKey)},
         true,
         "8.00",
         "20",
         "DTOINEN"},
        {"a campaign without limits, a sale without a customer",
         "",
         "",
         100'000,
         {benefitOf(anyone, -300'000, kCampaignKey)},
         {},
         true,
         "7.00",
         "30",
         "DKAMPANJA"},
        {"a code the register does not hold has no group",
         "999",
         "",
         100'000,
         {benefitOf(benefitPattern("000000", ""), -200'000, kCampaignKey)},
         {},
         true,
         "8.00",
         "20",
         "DKAMPANJA"},
        {"another customer group's campaign",
         "ASIAKAS",
         "",
         100'000,
         {benefitOf(benefitPattern("000009", ""), -300'000, kCampaignKey)},
         {},
         false,
         "X",
         "",
         ""},
        {"letters compare exactly",
         "ASIAKAS",
         "",
         100'000,
         {benefitOf(benefitPattern(kGroup, kItem + "ab"), -300'000, kCampaignKey)},
         {},
         false,
         "X",
         "",
         "",
         "AB"},
        {"a campaign of 150 % takes the whole price and no more",
         "ASIAKAS",
         "",
         100'000,
         {benefitOf(kAnyProductOfTheCustomer, -1'500'000, kCampaignKey)},
         {},
         true,
         "0.00",
         "100",
         "DKAMPANJA"},
        {"an own discount of 120 % likewise",
         "ASIAKAS",
         "120",
         100'000,
         {},
         {},
         true,
         "0.00",
         "100",
         "DASIAKASALENNUS 100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tables(c.first, c.second);
        BenefitLineStub& w = line();
        w.akoodi0.setText(c.customer);
        w.aryhma10.setText(c.ownDiscount);
        // Marks that the lookup does not write tell a field left alone from one written. With no
        // benefit both price fields keep theirs, but the discount is emptied and the key set to 0
        // all the same.
        w.ovhtxt.setText("X");
        w.keptListPrice = "X";
        w.Mhinta.setText("X");
        w.ale.setText("X");
        w.keptKeyRecord = -1;
        // The 12 digits of kItem, "1001" and nine blanks make the 25 characters that the lookup
        // puts after the group.
        const std::string itemText = kItem + c.itemCode + std::string(13 - c.itemCode.size(), ' ');

        EXPECT_EQ(applyCustomerBenefit(*t, itemText, Currency::fromRaw(c.priceRaw)), c.applies);

        const std::string listPrice = c.applies ? (c.priceRaw == 0 ? "0.00" : "10.00") : "X";
        EXPECT_EQ(w.ovhtxt.text(), listPrice);
        EXPECT_EQ(w.keptListPrice, listPrice);
        EXPECT_EQ(w.Mhinta.text(), c.unitPrice);
        EXPECT_EQ(w.ale.text(), c.discount);
        core::manageDataFiles(*t, 0);
        // Looked up after the call, since the key of an own discount is created by it.
        const int32_t key = std::string(c.key).empty() ? 0 : keyNumber(c.key);
        EXPECT_EQ(w.keptKeyRecord, key);
        // Without this a key missing from the register would read as 0 and match a line that
        // recorded none.
        if (!std::string(c.key).empty()) {
            EXPECT_GT(key, 0);
        }
    }
    // Looking up a benefit stores no customer.
    EXPECT_EQ(keyNumber("A999"), 0);
}

TEST_F(BenefitLookup, AMissingTableIsEmptyAndNotCreated) {
    line().akoodi0.setText("ASIAKAS");
    // With no own discount and no records the best percent and the best price both stay 0, which
    // gives the false.
    EXPECT_FALSE(applyCustomerBenefit(*t, kItem + "1001         ", Currency::fromUnits(10)));
    EXPECT_FALSE(platform::fileExists(t->dataFolder + kBenefitTableName));
    EXPECT_FALSE(platform::fileExists(t->dataFolder + kSecondBenefitTableName));
}

TEST_F(BenefitLookup, AnotherTillSeesTheOldTableOrTheNewDuringARebuild) {
    TestTill other(t, "02");
    other->app = &other.app;
    core::manageDataFiles(*other, 0);
    BenefitLineStub& there = other.app.form<BenefitLineStub>();
    there.akoodi0.setText("ASIAKAS");
    // The customer has no own discount here and the winning records carry a key, so the lookup
    // creates no key record that would show up when the files are compared.
    const auto lookUp = [&] {
        applyCustomerBenefit(*other, kItem + "1001         ", Currency::fromUnits(10));
        return there.Mhinta.text();
    };
    tables({benefitOf(kAnyProductOfTheCustomer, -100'000, kCampaignKey)}, {});
    ASSERT_EQ(lookUp(), "9.00");

    // A campaign save with its rebuild: until its bracket ends the other till reads the old
    // table; a save given up leaves it so, a save completed gives the new one.
    testing_support::writeBytes(t->dataFolder + "a0001.0ET",
                                " 46000\r\n 40000\r\nUUSI\r\n-50\r\n0\r\n0\r\n0\r\n0\r\n" +
                                    std::string(31, '?') + "\r\n*\r\n");
    t.clock->set(45000);
    // Giving up comes first because both rounds expect the old price of 9.00 while the bracket is
    // open; after a completed round the table would already give 5.00.
    for (const bool completed : {false, true}) {
        SCOPED_TRACE(completed);
        const testing_support::DataSetBefore before(t->dataFolder);
        core::enterWriteMode(*t);
        rebuildBenefitTable(*t);
        // The rebuild must leave the caller's bracket open, as the end of that bracket decides
        // between the old table and the new.
        EXPECT_EQ(t->writeModeDepth, 1);
        EXPECT_EQ(lookUp(), "9.00");
        if (completed) {
            core::leaveWriteMode(*t);
        } else {
            core::abandonWriteMode(*t);
        }
        // The campaign's -50 takes half of 10.00, giving 5.00; given up, the 10 percent record
        // still gives 9.00.
        EXPECT_EQ(lookUp(), completed ? "5.00" : "9.00");
        EXPECT_FALSE(platform::fileExists(t->dataFolder + "DALMO.007~"));
        // A save given up leaves the data set as it was; one completed writes the table anew and
        // creates the new campaign's key, the fifth, which sorts last.
        using testing_support::MayChange;
        // These two may change either way; wrongAfter tells of any other difference, and an empty
        // text means there was none.
        std::vector<MayChange> rebuilt = {MayChange::whole("DALMO.RWL"),
                                          MayChange::whole("DALMO.UND")};
        if (completed) {
            // One number serves as the record in DALMO.005 and DALMO.014 and as the place in the
            // index DALMO.006, because the new key is last in both orders.
            const int32_t campaign = keyNumber("DUUSI");
            EXPECT_EQ(campaign, 5);
            rebuilt.insert(
                rebuilt.end(),
                {MayChange::whole(kBenefitTableName), MayChange::from("DALMO.005", campaign),
                 MayChange::from("DALMO.006", campaign), MayChange::from("DALMO.014", campaign),
                 MayChange::from("DALMO.004", 1), MayChange::record("DALMO.000", 1),
                 MayChange::whole("DALMO.01H")});
        }
        EXPECT_EQ(before.wrongAfter(rebuilt), "");
    }
}

}  // namespace
}  // namespace customers
