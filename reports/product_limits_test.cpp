/*
 * Runs applyReportLimits over a table of cases and checks what it does to the product held in the
 * report engine. Each case sets the limit boxes, the ticked keys, the search text and the product
 * anew on one shared till, then makes the call. Exclusion shows only in the product's code, which
 * is overwritten in place; a product that passes keeps its code.
 */
#include "reports/engine/product_limits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/reports_state.h"
#include "tests/support/key_info_groups.h"
#include "tests/support/till_fixture.h"

namespace reports::engine {
namespace {

using namespace platform::literals;
using testing_support::TestTill;

// One 0x01 byte and 12 blanks: the comparison covers the full 13 characters, so a shorter mark
// would fail too.
const std::string kExcluded = std::string(1, '\x01') + std::string(12, ' ');

TEST(ApplyReportLimits, AProductFailingALimitInUseIsMarkedExcluded) {
    TestTill t;
    // Supplier 12 is in supplier group 77, supplier 13 in none.
    testing_support::openDataSetWithKeyGroups(t, 13, {{12, 77}});

    struct Case {
        const char* label;
        std::vector<std::size_t> boxes;
        // An entry is a letter and a key record number in six digits: H000012 passes a product
        // whose supplierKeyRecord is 12. For products, T is followed by the trimmed code instead.
        std::vector<std::string> ticked;
        std::string searchText;
        std::function<void(products::ProductRecord&)> edit;
        bool excluded;
    };
    const auto none = [](products::ProductRecord&) {};
    // The product must pass every box in use. A missing supplier or supplier group matches
    // nothing, not even a ticked H000000 or G000000.
    const std::vector<Case> cases = {
        {"no box in use", {}, {}, "", none, false},
        {"supplier ticked", {2}, {"H000012"}, "", none, false},
        {"supplier not ticked", {2}, {"H000013"}, "", none, true},
        {"no supplier",
         {2},
         {"H000000"},
         "",
         [](products::ProductRecord& p) { p.supplierKeyRecord = 0; },
         true},
        {"group", {3}, {"R000003"}, "", none, false},
        {"other group", {3}, {"R000004"}, "", none, true},
        {"class", {4}, {"S000004"}, "", none, false},
        {"product by trimmed code", {5}, {"TKAHVI-1"}, "", none, false},
        {"other product", {5}, {"TTEE"}, "", none, true},
        {"supplier group", {8}, {"G000077"}, "", none, false},
        {"supplier without group",
         {8},
         {"G000000"},
         "",
         [](products::ProductRecord& p) { p.supplierKeyRecord = 13; },
         true},
        {"every box passes",
         {2, 3, 4, 5, 8},
         {"H000012", "R000003", "S000004", "TKAHVI-1", "G000077"},
         "",
         none,
         false},
        {"last box fails", {2, 3, 8}, {"H000012", "R000003"}, "", none, true},
        {"search text in the name", {9}, {}, "TUMMA", none, false},
        {"case as typed", {9}, {}, "tumma", none, true},
        {"notes upper-cased", {9}, {}, "LUOMU", none, false},
        {"across fields",
         {9},
         {},
         "PKT\xFE"
         "KAHVI",
         none,
         false},
        {"search text absent", {9}, {}, "TEE", none, true},
        {"blank search text", {9}, {}, "   ", none, false},
        {"a person is left alone",
         {5},
         {},
         "",
         [](products::ProductRecord& p) { p.code = std::string(10, '\x01') + "ABC"; },
         false},
    };
    for (const Case& c : cases) {
        t->reportEngine.limitBoxStates = {};
        for (std::size_t box : c.boxes) t->reportEngine.limitBoxStates[box] = 1;
        t->reportEngine.limitSelection = {c.ticked.begin(), c.ticked.end()};
        t->reportEngine.run.rowSearchText = c.searchText;
        products::ProductRecord& product = t->reportEngine.journalProduct;
        // The previous call may have overwritten the code and the previous edit a key, so the
        // record starts empty. The case's edit runs after the defaults and can override them.
        product = {};
        product.code = "KAHVI-1";
        product.name = "KAHVI TUMMA";
        product.unit = "PKT";
        product.notes = "luomu";
        product.supplierKeyRecord = 12;
        product.groupKeyRecord = 3;
        product.classKeyRecord = 4;
        c.edit(product);
        const std::string before = product.code.str();
        applyReportLimits(*t);
        EXPECT_EQ(product.code.str(), c.excluded ? kExcluded : before) << c.label;
    }
}

}  // namespace
}  // namespace reports::engine
