// A card typed or read from the stripe through the closing receipt and the voucher commit: the
// slip goes out ahead of the receipt, and the card payment record in DALMO.013 carries the
// reference the receipt printed, or the voucher is not stored at all.

#include <gtest/gtest.h>

#include <string>

#include "core/record_files.h"
#include "devices/receipt_text.h"
#include "platform/file.h"
#include "sale/sale_state.h"
#include "sale/voucher_commit.h"
#include "tests/support/commit_till.h"

namespace sale {
namespace {

using testing_support::CommitTill;
using testing_support::goodsLine;
using testing_support::readBytes;
using testing_support::sampleProduct;

const std::string kSwipedCard = "9248000012345677";

// A sale of 25.00 paid with a swiped bank card, the closing receipt composed, card settlement on.
struct CardCommitTill : CommitTill {
    CardCommitTill() {
        data.addProduct(sampleProduct("1001", "KAHVI"));
        add(goodsLine("1001", "KAHVI", "1", "25.00"));
        pay(9, "*", "25.00", "25.00", "25.00");
        std::string terms(79, ' ');
        terms[10] = '1';
        terms.replace(57, 11, "12345678901");
        w().pklist.addItem(std::string(40, 'k') + terms);
        w().pklist.setListIndex(0);
        t->cardSlip.nameLine = "PANKKIKORTTI" + std::string(40, ' ');
        t->cardSlip.numberLine = core::padRight(" Numero: " + kSwipedCard, 29) + "25-12 ";
        t->bankSettings.settlementBank = "31";
        t->shopHeader1 = "KAUPPA OY";
        devices::composeReceiptText(*t, devices::receipt_text::kClosingPart);
    }
    std::string cardRecords() const {
        const std::string path = t.folder->file("DALMO.013");
        return platform::fileExists(path) ? readBytes(path) : "";
    }
    std::string printed() const {
        std::string all;
        for (const auto& job : queues.jobs) all += job.bytes;
        return all;
    }
};

TEST(CardPaymentCommit, TheRecordCarriesThePrintedReferenceAndTheSlipGoesFirst) {
    CardCommitTill c;
    ASSERT_TRUE(commitSaleVoucher(*c));
    const std::string records = c.cardRecords();
    ASSERT_EQ(records.size(), 83U);
    const std::string reference = records.substr(46, 14);
    EXPECT_EQ(reference.substr(6), "01000001");
    EXPECT_EQ(records.substr(15, 19), "000" + kSwipedCard);
    EXPECT_EQ(records.substr(35, 11), "00000002500");
    const std::string printed = c.printed();
    const std::size_t signature = printed.find(" ALLEKIRJOITUS ");
    const std::size_t aviite = printed.find(" Aviite: " + reference + " =============");
    ASSERT_NE(signature, std::string::npos);
    ASSERT_NE(aviite, std::string::npos);
    EXPECT_LT(signature, aviite);
}

// DALMO.013 that cannot be opened is a file error of the commit: nothing of the voucher stays,
// no drawer opens, no receipt prints, and the sale stays open to be paid again.
TEST(CardPaymentCommit, AnUnopenableCardFileTakesTheVoucherBack) {
    CardCommitTill c;
    core::makeDirectoryQuietly(c.t.folder->file("DALMO.013"));
    const auto before = c.dataFiles();
    EXPECT_FALSE(commitSaleVoucher(*c));
    EXPECT_EQ(c.dataFiles(), before);
    EXPECT_TRUE(c.queues.jobs.empty());
    ASSERT_FALSE(c.t.boxes.shown().empty());
    EXPECT_EQ(c.t.boxes.shown()[0].title, " VIRHETILANNE");
    EXPECT_EQ(c->sale.saleLineCount, 1);
}

TEST(CardPaymentCommit, KilledAtEveryWriteHoldsTheVoucherAndItsCardRecordOrNeither) {
    CardCommitTill c;
    const auto table = testing_support::killCommitAtEveryChange(c, [](const std::string& name) {
        return name.rfind("DALMO.", 0) == 0 && !name.starts_with("DALMO.KPX");
    });
    EXPECT_GT(table.points, 20);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

}  // namespace
}  // namespace sale
