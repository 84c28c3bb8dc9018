/*
 * Posts label jobs into a temporary folder and compares names and contents to the byte. The cases
 * cover the layout and rounding of the line, the conditions under which no job is left, and codes
 * with characters that a file name cannot carry. The last two tests run inside a write bracket, to
 * show that the file appears only with the commit and that a failure to write it ends in a
 * message.
 */
#include "goodsin/label_job.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "tests/support/product_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace goodsin {
namespace {

using platform::Currency;
using testing_support::readBytes;
using testing_support::sampleProduct;
using testing_support::TestTill;

class LabelJobs : public testing::Test {
  protected:
    void SetUp() override { t->registry.set("Barcode", "KelvoPath", labels); }
    // Declared before `labels`, whose folder is made inside this till's folder.
    TestTill t;
    std::string labels = t.folder->subfolder("tarrat");
};

// The posting's values: the product as stored, the price caption of the line and the quantity.
TEST_F(LabelJobs, APostedLineLeavesOneLineNamedByTheStoredCode) {
    products::ProductRecord product = sampleProduct("ABC", "KAHVI");
    writeLabelJob(*t, product, "12.50", Currency::fromUnits(3), false);
    const std::string job = labels + "ABC          .kvo";
    EXPECT_EQ(readBytes(job),
              "ABC          \tKAHVI                    \t       12.50\t"
              "           3\r\n");

    struct Case {
        const char* caption;
        int64_t quantityRaw;
        const char* number;
        const char* price;
    };
    // Quantities are raw ten-thousandths: 25'000 is 2.5 and rounds to "3", 4'000 is 0.4 and prints
    // as "0" yet is not zero, so a job is still written. Prices take the number at the start of
    // the caption, cut to two decimals, and an empty caption gives 0.00.
    const Case cases[] = {
        {"9.9 alv 24", 25'000, "3", "        9.90"},
        {"1234567.891", -20'000, "-2", "  1234567.89"},
        {"", 4'000, "0", "        0.00"},
    };
    for (const Case& c : cases) {
        // The next posting of the product replaces the job.
        writeLabelJob(*t, product, c.caption, Currency::fromRaw(c.quantityRaw), false);
        const std::string line = readBytes(job);
        // Skips code, TAB, name and TAB: 13 + 1 + 25 + 1 = 40. The number is padded on the left to
        // 12.
        EXPECT_EQ(line.substr(40), std::string(c.price) + "\t" +
                                       std::string(12 - std::strlen(c.number), ' ') + c.number +
                                       "\r\n")
            << c.caption;
    }
    // Four postings of one product have left a single file, not one each.
    EXPECT_EQ(platform::listFolder(labels, "*").size(), 1u);
}

TEST_F(LabelJobs, NoJobForNothingReceivedAnOrderLineOrNoLabelFolder) {
    // Each of the three calls below fails just one condition: quantity zero, an order line, then
    // no folder set.
    const products::ProductRecord product = sampleProduct("ABC", "KAHVI");
    writeLabelJob(*t, product, "1.00", Currency(), false);
    writeLabelJob(*t, product, "1.00", Currency::fromUnits(1), true);
    t->registry.set("Barcode", "KelvoPath", "");
    writeLabelJob(*t, product, "1.00", Currency::fromUnits(1), false);
    EXPECT_TRUE(platform::listFolder(labels, "*").empty());
    EXPECT_TRUE(platform::listFolder(t.folder->path(), "*.kvo").empty());
}

// A code that would name another folder's file names one in the label folder, padded as stored.
TEST_F(LabelJobs, ACodeNamesNoFileOutsideTheLabelFolder) {
    // The blanks are counted on the stored code, not on the escaped name: "A/B" keeps its 10
    // although it grows to "A%2FB". A code of the full 13 characters has none.
    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"A/B", "A%2FB          .kvo"},
        {"..\\X", "%2E.%5CX         .kvo"},
        {"C:D\tE", "C%3AD%09E        .kvo"},
        {"1234567890123", "1234567890123.kvo"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(labelJobPath(*t, sampleProduct(c.code, "X")), labels + c.name) << c.code;
        writeLabelJob(*t, sampleProduct(c.code, "X"), "1", Currency::fromUnits(1), false);
        EXPECT_TRUE(platform::fileExists(labels + c.name)) << c.code;
    }
    // One file for each of the four codes, so no two of them share a name and none went elsewhere.
    EXPECT_EQ(platform::listFolder(labels, "*").size(), 4u);
}

// The label program may take a job away at once: a job is left only for a stored posting.
TEST_F(LabelJobs, AJobIsLeftOnlyOnceThePostingIsStored) {
    const std::string job = labels + "ABC          .kvo";
    core::enterWriteMode(*t);
    // Still inside the bracket, so nothing may be on disk yet; abandoning the bracket drops the
    // job for good.
    writeLabelJob(*t, sampleProduct("ABC", "KAHVI"), "1.00", Currency::fromUnits(1), false);
    EXPECT_FALSE(platform::fileExists(job));
    core::abandonWriteMode(*t);
    EXPECT_FALSE(platform::fileExists(job));
    core::enterWriteMode(*t);
    // Quantity 2 instead of 1 tells this job from the abandoned one when the line is read below.
    writeLabelJob(*t, sampleProduct("ABC", "KAHVI"), "1.00", Currency::fromUnits(2), false);
    core::leaveWriteMode(*t);
    EXPECT_TRUE(readBytes(job).ends_with("           2\r\n"));
}

TEST_F(LabelJobs, AFolderThatCannotBeWrittenIsToldAndThePostingGoesOn) {
    // The folder is never created. The value ends in a slash because the file name is joined to it
    // directly.
    t->registry.set("Barcode", "KelvoPath", t.folder->file("puuttuu/"));
    core::enterWriteMode(*t);
    writeLabelJob(*t, sampleProduct("ABC", "KAHVI"), "1.00", Currency::fromUnits(1), false);
    core::leaveWriteMode(*t);
    // One message only, and it comes once the bracket is left; its text names the full path with
    // the padded code.
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].title, " VIRHETILANNE");
    EXPECT_TRUE(t.boxes.shown()[0].prompt.starts_with(" Tarratiedostoa " +
                                                      t.folder->file("puuttuu/ABC          .kvo") +
                                                      " ei voitu kirjoittaa: "))
        << t.boxes.shown()[0].prompt;
}

}  // namespace
}  // namespace goodsin
