// The seal of an owed receipt's mark, in the user's own state folder: a mark decides a print only
// when the seal, the user's own plain file of its exact layout, names the digest of its bytes.

#include "devices/owed_receipt_seal.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "devices/owed_receipt.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace devices {
namespace {

using namespace platform::literals;

// A mark with its card part, and the same once the card part is in the spool, and their MD5
// digests as any MD5 program gives them.
const std::string kSealedMark =
    "KUITTI\r\ntosite=000042\r\nkortti=1\r\n6:kortti\r\nkuitti=1\r\n6:kuitti\r\n";
const std::string kSealedAlone = "KUITTI\r\ntosite=000042\r\nkortti=0\r\nkuitti=1\r\n6:kuitti\r\n";
const std::string kSealedMarkDigest = "BBA4449BA225AE039AD50E892F1164E7";
const std::string kSealedAloneDigest = "610AFC127621E4C0CFD40BB29C564AFA";

TEST(OwedReceiptSeal, NamesTheDigestsOfTheMarksItSealsUntilItGoes) {
    testing_support::TestTill t;
    const std::string path = owedReceiptSealPath(*t);
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(unsealedMark(*t, kSealedMark).has_value());
    sealOwedReceipt(*t, {kSealedMark, kSealedAlone});
    EXPECT_EQ(testing_support::readBytes(path), "SINETTI\r\nmerkinta=" + kSealedMarkDigest +
                                                    "\r\nmerkinta=" + kSealedAloneDigest + "\r\n");
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(unsealedMark(*t, kSealedMark), std::nullopt);
    EXPECT_EQ(unsealedMark(*t, kSealedAlone), std::nullopt);
    EXPECT_TRUE(unsealedMark(*t, kSealedMark + "\r\n").has_value());
    // The card part in the spool: the mark with it prints no more.
    sealOwedReceipt(*t, {kSealedAlone});
    EXPECT_TRUE(unsealedMark(*t, kSealedMark).has_value());
    EXPECT_EQ(unsealedMark(*t, kSealedAlone), std::nullopt);
    unsealOwedReceipt(*t);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(unsealedMark(*t, kSealedAlone).has_value());
    unsealOwedReceipt(*t);
}

// A goods receipt's owed vouchers have a seal of their own beside the receipt's: neither seals
// the other's mark, and each goes alone. A line's bracket seals the mark it writes with the one
// it replaces, once each.
TEST(OwedReceiptSeal, TheGoodsReceiptsSealIsItsOwn) {
    testing_support::TestTill t;
    const std::string receipt = owedReceiptSealPath(*t);
    const std::string goods = owedReceiptSealPath(*t, SealedMark::GoodsReceipt);
    ASSERT_EQ(goods, receipt.substr(0, receipt.size() - 1) + "U");
    sealOwedReceipt(*t, {kSealedMark, kSealedAlone, kSealedAlone}, SealedMark::GoodsReceipt);
    EXPECT_EQ(testing_support::readBytes(goods), "SINETTI\r\nmerkinta=" + kSealedMarkDigest +
                                                     "\r\nmerkinta=" + kSealedAloneDigest + "\r\n");
    EXPECT_FALSE(std::filesystem::exists(receipt));
    EXPECT_TRUE(unsealedMark(*t, kSealedMark).has_value());
    EXPECT_EQ(unsealedMark(*t, kSealedMark, SealedMark::GoodsReceipt), std::nullopt);
    sealOwedReceipt(*t, {kSealedAlone});
    settleOwedReceiptSeal(*t, SealedMark::GoodsReceipt);
    EXPECT_TRUE(settledMark(*t, kSealedAlone, SealedMark::GoodsReceipt));
    EXPECT_FALSE(settledMark(*t, kSealedAlone));
    EXPECT_EQ(unsealedMark(*t, kSealedAlone), std::nullopt);
    unsealOwedReceipt(*t, SealedMark::GoodsReceipt);
    EXPECT_FALSE(std::filesystem::exists(goods));
    EXPECT_TRUE(std::filesystem::exists(receipt));
}

// Whatever else stands at the seal's name seals nothing, and is named as not the till's own.
TEST(OwedReceiptSeal, WhatIsNotItsOwnPlainFileOfItsLayoutSealsNothing) {
    testing_support::TestTill t;
    const std::string path = owedReceiptSealPath(*t);
    const std::string line = "merkinta=" + kSealedMarkDigest + "\r\n";
    const std::vector<std::pair<const char*, std::function<void()>>> found = {
        {"empty", [&] { testing_support::writeBytes(path, ""); }},
        {"a heading alone", [&] { testing_support::writeBytes(path, "SINETTI\r\n"); }},
        {"another heading", [&] { testing_support::writeBytes(path, "SINETIT\r\n" + line); }},
        {"small letters",
         [&] {
             std::string lower = line;
             for (char& c : lower) c = static_cast<char>(std::tolower(c));
             testing_support::writeBytes(path, "SINETTI\r\n" + lower);
         }},
        {"a digest cut",
         [&] { testing_support::writeBytes(path, "SINETTI\r\n" + line.substr(1)); }},
        {"three digests",
         [&] { testing_support::writeBytes(path, "SINETTI\r\n" + line + line + line); }},
        {"bytes after", [&] { testing_support::writeBytes(path, "SINETTI\r\n" + line + "x"); }},
        {"open to others' writes",
         [&] {
             testing_support::writeBytes(path, "SINETTI\r\n" + line);
             std::filesystem::permissions(path, std::filesystem::perms::others_write,
                                          std::filesystem::perm_options::add);
         }},
        {"a link to a seal",
         [&] {
             testing_support::writeBytes(t.folder->file("elsewhere"), "SINETTI\r\n" + line);
             std::filesystem::create_symlink(t.folder->file("elsewhere"), path);
         }},
        {"a folder", [&] { std::filesystem::create_directory(path); }},
    };
    sealOwedReceipt(*t, {kSealedAlone});
    for (const auto& [name, put] : found) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(path);
        put();
        const std::optional<std::string> finding = unsealedMark(*t, kSealedMark);
        ASSERT_TRUE(finding.has_value());
        EXPECT_NE(finding->find("kassan omaksi"), std::string::npos) << *finding;
    }
}

// In the layout of till 01 (its work folder the data folder, where a file another program holds
// open cannot be deleted): a mark whose receipt is in the spool and whose removal fails stays in
// its seal as settled, and the next start removes it without a word and offers nothing; put back
// after that, it finds no seal and is set aside and named. When the seal cannot be settled either,
// both failures are told, and the seal holds the mark owed as before.
TEST(OwedReceiptSeal, AMarkThatCouldNotGoOnceItsReceiptWasSpooledOffersNothingAgain) {
    testing_support::TestTill t;
    ASSERT_EQ(t->workFolder, t->dataFolder);
    const std::string mark = owedReceiptPath(*t);
    const std::string seal = owedReceiptSealPath(*t);
    const std::string sealed = "SINETTI\r\nmerkinta=" + kSealedAloneDigest + "\r\n";
    std::vector<std::string> told;
    t.boxes.onShow = [&](const ui::ShownBox& box) { told.push_back(box.prompt); };

    testing_support::writeBytes(mark, kSealedAlone);
    sealOwedReceipt(*t, {kSealedAlone});
    {
        const testing_support::RefusedDelete refused("DALMO.01K");
        const testing_support::FailingFlush sealFails(1, seal.substr(0, seal.rfind('/') + 1));
        try {
            settleOwedReceipt(*t);
            ADD_FAILURE() << "the mark's removal failed untold";
        } catch (const platform::FileError& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find(mark), std::string::npos) << what;
            EXPECT_NE(what.find("kuitin sinettiä ei voitu merkitä hoidetuksi: "_w),
                      std::string::npos)
                << what;
        }
        EXPECT_TRUE(sealFails.failed());
    }
    EXPECT_EQ(testing_support::readBytes(seal), sealed);

    {
        const testing_support::RefusedDelete refused("DALMO.01K");
        EXPECT_THROW(settleOwedReceipt(*t), platform::FileError);
    }
    EXPECT_TRUE(std::filesystem::exists(mark));
    EXPECT_EQ(testing_support::readBytes(seal),
              "HOIDETTU\r\nmerkinta=" + kSealedAloneDigest + "\r\n");
    EXPECT_TRUE(unsealedMark(*t, kSealedAlone).has_value());
    EXPECT_TRUE(settledMark(*t, kSealedAlone));
    EXPECT_FALSE(settledMark(*t, kSealedMark));
    offerOwedReceipt(*t);
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(std::filesystem::exists(mark));
    EXPECT_FALSE(std::filesystem::exists(seal));

    testing_support::writeBytes(mark, kSealedAlone);
    offerOwedReceipt(*t);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(mark + ".VIALLINEN"), std::string::npos) << told[0];
    EXPECT_EQ(told[0].find("Tosite 000042"), std::string::npos) << told[0];
    EXPECT_FALSE(std::filesystem::exists(mark));
}

// The card part in the spool: the mark owes the receipt alone, and the seal follows it. A seal
// that cannot follow is told as the failure of the user's own folder, never as the mark's, which
// did change; the seal holds both as before.
TEST(OwedReceiptSeal, ASealThatCannotFollowTheCardPartIsToldAsItsOwnFolders) {
    testing_support::TestTill t;
    const std::string mark = owedReceiptPath(*t);
    const std::string seal = owedReceiptSealPath(*t);
    const std::string both =
        "SINETTI\r\nmerkinta=" + kSealedMarkDigest + "\r\nmerkinta=" + kSealedAloneDigest + "\r\n";
    testing_support::writeBytes(mark, kSealedMark);
    sealOwedReceipt(*t, {kSealedMark, kSealedAlone});
    std::vector<std::string> told;
    t.boxes.onShow = [&](const ui::ShownBox& box) { told.push_back(box.prompt); };
    {
        const testing_support::FailingFlush sealFails(1, seal.substr(0, seal.rfind('/') + 1));
        settleSpooledCardPart(*t);
        EXPECT_TRUE(sealFails.failed());
    }
    EXPECT_EQ(testing_support::readBytes(mark), kSealedAlone);
    EXPECT_EQ(testing_support::readBytes(seal), both);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Kassan käyttäjän oman kansion tiedostoa "_w + seal), std::string::npos)
        << told[0];
    EXPECT_NE(told[0].find("Kuitin tulostusmerkinnän sinettiä ei voitu muuttaa: "_w),
              std::string::npos)
        << told[0];
    EXPECT_EQ(told[0].find("Kuitin tulostusmerkintää "_w), std::string::npos) << told[0];
}

}  // namespace
}  // namespace devices
