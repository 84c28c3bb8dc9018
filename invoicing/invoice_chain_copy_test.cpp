/*
 * Checks which documents are copied to the chain's upload folder and that nothing is left behind
 * otherwise. Each case uses a real temporary data folder, calls the upload once and compares the
 * folder's whole listing, so a leftover partial file would fail it too. No outcome may show a
 * message box.
 */
#include "invoicing/invoice_chain_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace invoicing {
namespace {

using platform::literals::operator""_w;

// Only the two exact titles pass, so "KÄTEISLASKU" stays in the shop although it ends in "LASKU".
// The last case has the right title but no shop.
TEST(InvoiceChainCopy, OnlyInvoicesAndCreditInvoicesOfANamedShopGoUp) {
    struct Case {
        std::string title;
        std::string shop;
        bool copied;
    };
    const Case cases[] = {
        {"LASKU", "12", true},    {"HYVITYSLASKU", "12", true},   {"SISÄINEN LASKU"_w, "12", false},
        {"TARJOUS", "12", false}, {"KÄTEISLASKU"_w, "12", false}, {"LASKU", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.title) + " " + c.shop);
        testing_support::TestTill t;
        // An empty shop means that the registry value is not written at all.
        if (!c.shop.empty()) t->registry.set("NoxNet", "Myymälä"_w, c.shop);
        // The folder is made for every case, so a copy that is absent was held back by the title
        // or the shop.
        std::filesystem::create_directory(t->dataFolder + "upload");
        testing_support::writeBytes(t->dataFolder + "00042.lku", "lasku 42");
        uploadInvoiceCopyToChain(*t, t->dataFolder + "00042.lku", c.title);
        const std::vector<std::string> expected =
            c.copied ? std::vector<std::string>{"id_000_12_00042.lku"} : std::vector<std::string>{};
        EXPECT_EQ(platform::listFolder(t->dataFolder + "upload/", "*"), expected);
        if (c.copied) {
            EXPECT_EQ(testing_support::readBytes(t->dataFolder + "upload/id_000_12_00042.lku"),
                      "lasku 42");
        }
        EXPECT_TRUE(t.boxes.shown().empty());
    }
}

// Takes the two conditions one at a time: first the document exists without a folder, and the
// folder must not be created; then the folder exists but document 00043 does not.
TEST(InvoiceChainCopy, AMissingFolderOrDocumentLeavesNothingAndSaysNothing) {
    testing_support::TestTill t;
    t->registry.set("NoxNet", "Myymälä"_w, "12");
    testing_support::writeBytes(t->dataFolder + "00042.lku", "lasku 42");
    uploadInvoiceCopyToChain(*t, t->dataFolder + "00042.lku", "LASKU");
    EXPECT_FALSE(platform::folderExists(t->dataFolder + "upload"));

    std::filesystem::create_directory(t->dataFolder + "upload");
    uploadInvoiceCopyToChain(*t, t->dataFolder + "00043.lku", "LASKU");
    EXPECT_TRUE(platform::listFolder(t->dataFolder + "upload/", "*").empty());
    EXPECT_TRUE(t.boxes.shown().empty());
}

}  // namespace
}  // namespace invoicing
