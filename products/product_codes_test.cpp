#include "products/product_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"
#include "users/person_record.h"

namespace products {
namespace {

using platform::Currency;
using testing_support::ProductDataSet;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::sampleProduct;
using testing_support::TestTill;

void setCounter(TestTill& t, int64_t number) {
    core::WriteModeScope bracket(*t);
    core::setLastProductNumber(*t, Currency::fromUnits(number));
    bracket.commit();
}

core::ControlRecord storedControl(TestTill& t) {
    return recordsOf<core::ControlRecord>(readBytes(t.folder->file("DALMO.000"))).at(0);
}

TEST(NextFreeProductCode, SkipsCodesInUseAndKeepsTheCounter) {
    TestTill t;
    ProductDataSet data(t);
    data.addProduct(sampleProduct("1001", "TEE"));
    data.addProduct(sampleProduct("1002", "KAHVI"));
    setCounter(t, 1000);
    t.clock->set(45'400.25);

    EXPECT_EQ(nextFreeProductCode(*t), "1003");
    const core::ControlRecord control = storedControl(t);
    EXPECT_EQ(control.lastProductNumber, Currency::fromUnits(1003));
    EXPECT_EQ(control.lastCounterChangeTime, 45'400.25);
    EXPECT_EQ(control.lastChangeTime, 45'400.25);
    EXPECT_EQ(t->writeModeDepth, 0);
    // The number is kept although no product was saved under it.
    EXPECT_EQ(nextFreeProductCode(*t), "1004");
}

TEST(NextFreeProductCode, FollowsTheCodeFormat) {
    TestTill t;
    ProductDataSet data(t);
    t->registry.set("Asiakas", "TuFormat", "000000");
    setCounter(t, 41);
    EXPECT_EQ(nextFreeProductCode(*t), "000042");
    EXPECT_EQ(storedControl(t).lastProductNumber, Currency::fromUnits(42));
}

TEST(NextFreeProductCode, TwoTillsGetDifferentCodes) {
    TestTill first;
    ProductDataSet data(first);
    TestTill second(first, "02");
    core::manageDataFiles(*second, 0);
    setCounter(first, 500);

    EXPECT_EQ(nextFreeProductCode(*first), "501");
    EXPECT_EQ(nextFreeProductCode(*second), "502");
    EXPECT_EQ(nextFreeProductCode(*first), "503");
}

// An item index with the persons in front of the products, as a data set has it; the person's
// record would read as a listed product.
class ListedProductStep : public testing::Test {
  protected:
    void SetUp() override {
        ProductRecord person = sampleProduct(users::personKeyOf("SYS"), "");
        person.alertLimit = 3;
        data.addProduct(person);
        add("1001", 0, 2);
        add("1002", 0, 0);  // neither stock nor alert limit: not listed
        add("1003", 1, 0);
        add("1004", 0, -1);
        add("1005", 0, 0);
    }
    void add(const std::string& code, int32_t alertLimit, int64_t stock) {
        ProductRecord product = sampleProduct(code, "TUOTE " + code);
        product.alertLimit = alertLimit;
        product.stockQuantity = Currency::fromUnits(stock);
        data.addProduct(product);
    }

    TestTill t;
    ProductDataSet data{t};
};

TEST_F(ListedProductStep, PagesOverTheListedProductsOnly) {
    struct Case {
        std::string code;
        bool up;
        std::string next;
    };
    const std::vector<Case> cases = {
        {"", false, "1001"},       // an empty code starts before the first product
        {"1001", false, "1003"},   // 1002 is passed over
        {"1003", false, "1004"},   // a negative stock is listed
        {"1004", false, ""},       // only an unlisted product after it
        {"1002", false, "1003"},   // from a product that is not listed itself
        {"1003A", false, "1004"},  // a code not in the index
        {"1000", false, "1001"},  {"1004", true, "1003"}, {"1003", true, "1001"},
        {"1003A", true, "1003"},  {"1001", true, ""},  // the persons in front are no products
        {"", true, ""},           {"9999", true, "1004"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stepToListedProduct(*t, c.code, c.up), c.next)
            << "'" << c.code << "' " << (c.up ? "up" : "down");
    }
}

}  // namespace
}  // namespace products
