/*
 * Checks the escaped names against a table of codes, then that different codes keep different
 * names, and last the path in the data folder.
 */
#include "products/product_file_name.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/till_fixture.h"

namespace products {
namespace {

TEST(ProductFileName, PlainCodesKeepTheirNamesAndNoCodeLeavesTheFolder) {
    struct Case {
        std::string code;
        const char* extension;
        const char* name;
    };
    const Case cases[] = {
        {"6410000000017", "SER", "6410000000017.SER"},
        {"KAHVI        ", "LOG", "KAHVI.LOG"},
        {"A-1.B_2", "0IF", "A-1.B_2.0IF"},
        {"../../etc/pa", "SER", "%2E.%2F..%2Fetc%2Fpa.SER"},
        {"C:\\X", "SER", "C%3A%5CX.SER"},
        {"50%", "SER", "50%25.SER"},
        {"A B", "SER", "A%20B.SER"},
        {" A", "SER", "%20A.SER"},
        {std::string("A\tB\x01", 4), "0IM", "A%09B%01.0IM"},
        {".HIDDEN", "SER", "%2EHIDDEN.SER"},
    };
    // A set drops duplicates, so its size equals the number of cases only if no two codes gave the
    // same name.
    std::set<std::string> names;
    for (const Case& c : cases) {
        const std::string name = productFileName(c.code, c.extension);
        EXPECT_EQ(name, c.name) << c.code;
        EXPECT_EQ(name.find('/'), std::string::npos) << c.code;
        names.insert(name);
    }
    // Codes that differ only in the escaped characters stay apart.
    EXPECT_EQ(names.size(), std::size(cases));
    // The percent sign is escaped too: "A%2FB" becomes "A%252FB", while "A/B" becomes "A%2FB".
    EXPECT_NE(productFileName("A%2FB", "SER"), productFileName("A/B", "SER"));
    EXPECT_NE(productFileName("AB", "SER"), productFileName("A B", "SER"));

    testing_support::TestTill t;
    // The folder ends in a slash because the path is joined without one.
    t->dataFolder = "/data/";
    EXPECT_EQ(productFilePath(*t, "A/B", "SER"), "/data/A%2FB.SER");
}

}  // namespace
}  // namespace products
