/*
 * Runs passivateUnusedProductKey over one data set whose keys stand for different kinds of use,
 * then reads both key files back. A key stays active from two uses by listed products on, since
 * the product being changed is still stored with its old key at the time of the call. The calls
 * share one write-mode bracket, and the files are read after its commit.
 */
#include "products/product_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/key_record.h"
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

TEST(PassivateUnusedProductKey, KeepsAKeyThatAnotherListedProductUses) {
    TestTill t;
    ProductDataSet data(t);
    const int32_t shared = data.addKey("RKAHVIT");
    const int32_t own = data.addKey("RTEE");
    const int32_t unused = data.addKey("SVANHA");
    const int32_t unlisted = data.addKey("RMYYMATON");
    const int32_t personal = data.addKey("SHENKILO");
    const int32_t both = data.addKey("RKAIKKI");
    const int32_t groupHeader = data.addKey("R*");
    const int32_t classHeader = data.addKey("S*");

    auto add = [&](const std::string& code, int32_t group, int32_t productClass, int32_t alert,
                   int64_t stock) {
        ProductRecord product = sampleProduct(code, "TUOTE");
        product.groupKeyRecord = group;
        product.classKeyRecord = productClass;
        product.alertLimit = alert;
        product.stockQuantity = Currency::fromUnits(stock);
        data.addProduct(product);
    };
    // The product being changed still counts once for its old group and class.
    add("1001", shared, groupHeader, 0, 4);
    add("1002", shared, classHeader, 1, 0);
    add("1003", own, unlisted, 2, 0);
    // Alert limit 0 and stock 0 make this product unlisted, so the key is left with the single use
    // by 1003.
    add("1004", unlisted, classHeader, 0, 0);
    add("1005", personal, classHeader, 1, 0);
    // Persons lie in the same item file. Counted like a product, this one would bring the key to
    // three uses with 1005 and keep it active.
    add(users::personKeyOf("SYS"), personal, personal, 1, 1);
    // The group and the class of one product count separately, which already makes two.
    add("1006", both, both, 1, 0);

    struct Case {
        const char* what;
        int32_t key;
        bool passive;
    };
    // The group header has one listed user, 1001, so it stays active for being a header and not
    // for its count.
    const std::vector<Case> cases = {
        {"used by two listed products", shared, false},
        {"used by the changed product alone", own, true},
        {"used by no product", unused, true},
        {"used besides by a product that is not listed", unlisted, true},
        {"used besides by a person", personal, true},
        {"group and class of one product", both, false},
        {"group header", groupHeader, false},
        {"class header", classHeader, false},
    };
    core::WriteModeScope bracket(*t);
    for (const Case& c : cases) passivateUnusedProductKey(*t, c.key);
    passivateUnusedProductKey(*t, 0);
    bracket.commit();

    const auto keys = recordsOf<core::KeyRecord>(readBytes(t.folder->file("DALMO.005")));
    const auto sorted = recordsOf<core::KeyRecord>(readBytes(t.folder->file("DALMO.006")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Key numbers count from 1, the vector from 0.
        EXPECT_EQ(keys.at(c.key - 1).isPassive(), c.passive);
        int copies = 0;
        for (const core::KeyRecord& key : sorted) {
            // A position in the second file does not tell the key's number, so the copy is sought
            // by the number it carries.
            if (key.recordNumber != c.key) continue;
            ++copies;
            EXPECT_EQ(key.isPassive(), c.passive);
        }
        EXPECT_EQ(copies, 1);
    }
}

}  // namespace
}  // namespace products
