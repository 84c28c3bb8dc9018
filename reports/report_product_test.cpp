/*
 * Checks that a lookup through one till finds products saved by either of two tills, and that
 * codes without a product give a zero record.
 */
#include "reports/report_product.h"

#include <gtest/gtest.h>

#include <string>

#include "core/control_record.h"
#include "core/item_index.h"
#include "core/record_files.h"
#include "reports/reports_state.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace reports {
namespace {

using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

// The group number tells the products apart after a lookup; 0 is left for the zero record.
products::ProductRecord productInGroup(const std::string& code, int32_t group) {
    products::ProductRecord p;
    p.code = code;
    p.groupKeyRecord = group;
    return p;
}

// A product saved by a till: appended to DALMO.002 and entered into the index.
void saveProduct(core::Till& till, const products::ProductRecord& p) {
    core::enterWriteMode(till);
    auto& items = till.files.at(core::kItemSlot);
    // Records are numbered from 1: with a count of 0 the first product becomes record 1.
    const int32_t number = core::recordCount(items, products::ProductRecord::kSize) + 1;
    core::writeRecord(items, number, p);
    core::insertItemIndexEntry(till, p.code.view(), number);
    core::leaveWriteMode(till);
}

TEST(LoadProductForReport, FindsProductsOfEveryTillAndGivesZerosForTheRest) {
    TestTill t;
    TestTill other(t, "02");
    writeBytes(t.folder->file("DALMO.000"), bytesOf(core::newControlRecord(t.clock->now())));
    core::manageDataFiles(*t, 0);
    core::manageDataFiles(*other, 0);
    saveProduct(*t, productInGroup("B2", 4));
    // This product is saved and indexed like the others, so its expected group 0 shows that the
    // first character alone turns the lookup away.
    saveProduct(*t, productInGroup(std::string(10, '\x01') + "ABC", 9));
    saveProduct(*other, productInGroup("A1", 3));
    struct Case {
        std::string code;
        int32_t group;
        const char* firstCodeBytes;
    };
    // C3 was never saved and comes after two hits, so its zeros must replace the B2 record loaded
    // just before.
    for (const Case& c : {Case{"A1", 3, "A1"}, Case{"B2", 4, "B2"}, Case{"C3", 0, "\0\0"},
                          Case{std::string(10, '\x01') + "ABC", 0, "\0\0"}}) {
        loadProductForReport(*t, c.code);
        EXPECT_EQ(t->reports.selectionProduct.groupKeyRecord, c.group) << c.code;
        EXPECT_EQ(t->reports.selectionProduct.code.view().substr(0, 2),
                  std::string_view(c.firstCodeBytes, 2))
            << c.code;
    }
}

}  // namespace
}  // namespace reports
