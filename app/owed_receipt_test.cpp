// A till killed while it stores a cash sale and prints its receipt, at every change it makes, in
// the layout the program makes for till 01 (its work folder the data folder): the next start
// names the voucher and offers the copy exactly when the voucher is stored and its receipt never
// reached the spool, once; the copy prints the receipt's very bytes; no receipt is lost or doubled.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "admin/settings_window.h"
#include "app/program_start.h"
#include "core/journal.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "devices/owed_receipt.h"
#include "platform/text.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace app::owed_receipt_testing {

using testing_support::CashSaleRoad;
using namespace platform::literals;

const std::string kNotice = "Tosite 000001 on tallennettu"_w;
const std::string kInterruptedPrint = "Kassa pysähtyi kesken tulostuksen"_w;

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// What the start after a kill found and did.
struct NextStart {
    std::vector<std::string> told;
    // The printer's bytes since the sale began, and those the copy sent.
    std::string printed;
    std::string copy;
    // The receipts still waiting in the program folder's spools for the next print.
    std::size_t spooled = 0;
    std::size_t storedVouchers = 0;
    bool markLeft = false;
};

// The kill points are shared out between the cases: odd changes and even ones.
class OwedReceiptAfterKill : public testing::TestWithParam<int> {
  protected:
    testing_support::TestTill t;
    testing_support::StartedProgram program{t};
    CashSaleRoad road{*t, *t.folder};
    std::size_t printedBeforeSale = 0;

    void SetUp() override {
        program.start();
        road.addCountedProduct();
        t.app.form<admin::SettingsWindow>(*t).Chk[0].setValue(ui::kChecked);
        core::switchModule(*t, core::kSaleJob);
        t.driver.whenModal("cdnew", [&] { t.driver.typeText(CashSaleRoad::kNewProductKeys); });
        t.driver.typeText(std::string(CashSaleRoad::kNewCode) + "\r\r");
        t.driver.typeText(std::string(CashSaleRoad::kCountedCode) + "\r\r\r");
        ASSERT_EQ(t.driver.focusedName(), "Annettu(0)");
        printedBeforeSale = printerBytes().size();
        t->files.closeAll();
        // The till that pays lives in the children; the parent only starts the program again.
        t->instanceLock.reset();
    }

    std::string data() { return t->dataFolder; }
    std::string printerBytes() { return testing_support::readBytes(t.folder->file("lpt1.prn")); }

    // Pays in a child killed just before its n-th change; true when it was killed.
    bool payKilledAt(int change) {
        return testing_support::runCutShortAt(change, testing_support::CutShort::Killed, [&] {
            t.driver.typeText(std::string(CashSaleRoad::kPaid) + "\r");
            t->files.closeAll();
        });
    }

    std::size_t waitingReceipts() const {
        std::size_t receipts = 0;
        for (const auto& [name, bytes] : testing_support::folderBytes(program.program.path())) {
            if (name.starts_with("DALMO.KP")) receipts += occurrences(bytes, " Y=");
        }
        return receipts;
    }

    // The program started again as the cashier starts it, answering yes to the copy.
    NextStart startAgain() {
        NextStart found;
        testing_support::TestTill again(t, "01");
        const ProgramEnvironment environment{program.program.path(), program.executable.path(),
                                             t.folder->file("noxwin.lock"), again.launcher};
        std::size_t printedAtNotice = 0;
        // The cashier sees the paper: a receipt whose print was cut short is printed again only
        // when it did not come out.
        const bool receiptOut = occurrences(printerBytes().substr(printedBeforeSale), " Y=") > 0;
        again.boxes.onShow = [&](const ui::ShownBox& box) {
            found.told.push_back(box.prompt);
            if (box.prompt.find(kInterruptedPrint) != std::string::npos)
                again.boxes.queueAnswer(receiptOut ? ui::kAnswerNo : ui::kAnswerYes);
            if (box.prompt.find(kNotice) == std::string::npos) return;
            printedAtNotice = printerBytes().size();
            again.boxes.queueAnswer(ui::kAnswerYes);
        };
        again.driver.whenModal("cfsala", [&] { again.driver.typeText("1234\r"); });
        startProgram(*again, environment);
        const std::string printed = printerBytes();
        found.printed = printed.substr(printedBeforeSale);
        if (printedAtNotice > 0) found.copy = printed.substr(printedAtNotice);
        found.spooled = waitingReceipts();
        for (const core::LogRecord& record : testing_support::recordsOf<core::LogRecord>(
                 testing_support::readBytes(data() + "DALMO.004"))) {
            if (record.recordType.str() == "A" && record.voucherNumber.str() == "000001")
                ++found.storedVouchers;
        }
        found.markLeft = std::filesystem::exists(devices::owedReceiptPath(*again));
        again->files.closeAll();
        return found;
    }
};

TEST_P(OwedReceiptAfterKill,
       TheNextStartOffersTheCopyOnceExactlyWhenTheReceiptNeverReachedTheSpool) {
    // The till's folder (printer, registry, own state) and the program folder with the data set.
    const std::vector<std::string> folders = {t.folder->path(), program.program.path()};
    std::vector<testing_support::FolderBytes> before;
    for (const std::string& folder : folders)
        before.push_back(testing_support::folderBytes(folder, true));
    const auto restore = [&] {
        for (std::size_t n = 0; n < folders.size(); ++n)
            testing_support::restoreFolder(folders[n], before[n], true);
    };

    ASSERT_EQ(data(), program.program.path() + "DATASET/");
    ASSERT_FALSE(payKilledAt(100000));
    const NextStart uncut = startAgain();
    ASSERT_EQ(uncut.storedVouchers, 1u);
    ASSERT_EQ(occurrences(uncut.printed, " Y="), 1u);
    ASSERT_TRUE(uncut.printed.starts_with(testing_support::kKick));
    // The receipt alone, up to the printer's form feed that cuts it: the start's own user-log
    // slips follow.
    const std::string receipt =
        uncut.printed.substr(testing_support::kKick.size(),
                             uncut.printed.find('\f') + 1 - testing_support::kKick.size());
    ASSERT_FALSE(uncut.markLeft);
    for (const std::string& told : uncut.told) EXPECT_EQ(told.find(kNotice), std::string::npos);

    int noticed = 0;
    int stored = 0;
    for (int change = GetParam();; change += 2) {
        SCOPED_TRACE("killed at change " + std::to_string(change));
        ASSERT_LT(change, 400);
        restore();
        const bool killed = payKilledAt(change);
        const NextStart next = startAgain();
        if (!killed) break;
        ASSERT_LE(next.storedVouchers, 1u);
        const bool isStored = next.storedVouchers == 1;
        stored += isStored ? 1 : 0;
        std::size_t notices = 0;
        for (const std::string& told : next.told) notices += occurrences(told, kNotice);
        const std::size_t receipts = occurrences(next.printed, " Y=") + next.spooled;
        // A stored sale has its receipt once: printed, waiting in the spool for the next print,
        // or printed as the copy the start offered; an unstored one has none.
        EXPECT_EQ(receipts, isStored ? 1u : 0u);
        EXPECT_FALSE(next.markLeft);
        if (notices == 0) continue;
        ++noticed;
        EXPECT_EQ(notices, 1u);
        EXPECT_TRUE(isStored);
        EXPECT_EQ(next.copy, receipt);
        // Told once: a start after it says nothing more, and prints no receipt.
        const NextStart later = startAgain();
        for (const std::string& told : later.told) EXPECT_EQ(told.find(kNotice), std::string::npos);
        EXPECT_EQ(occurrences(later.printed, " Y="), occurrences(next.printed, " Y="));
    }
    EXPECT_GT(noticed, 0);
    EXPECT_GT(stored, noticed);
}

// What another till or a person left at the mark's name in the shared folder is never printed:
// a file not of the mark's layout, a link to a mark elsewhere, a folder. It is set aside and
// named, and the name is free again.
TEST_F(OwedReceiptAfterKill, AMarkNotOfTheTillsOwnIsSetAsideAndNothingPrints) {
    ASSERT_FALSE(payKilledAt(100000));
    const std::string path = devices::owedReceiptPath(*t);
    const std::string mark = devices::encodeOwedReceipt({"000001", {}, {" Y= 01-000001"}});
    testing_support::writeBytes(t.folder->file("elsewhere"), mark);
    const std::vector<std::pair<const char*, std::function<void()>>> planted = {
        {"another layout", [&] { testing_support::writeBytes(path, "KUITTI\r\ntosite=1\r\n"); }},
        {"a link", [&] { std::filesystem::create_symlink(t.folder->file("elsewhere"), path); }},
        {"a folder", [&] { std::filesystem::create_directory(path); }},
    };
    for (const auto& [name, plant] : planted) {
        SCOPED_TRACE(name);
        plant();
        const std::size_t printedBefore = occurrences(printerBytes(), " Y=");
        const NextStart next = startAgain();
        bool named = false;
        for (const std::string& told : next.told) {
            EXPECT_EQ(told.find(kNotice), std::string::npos);
            named = named || told.find(path + ".VIALLINEN") != std::string::npos;
        }
        EXPECT_TRUE(named);
        EXPECT_EQ(occurrences(printerBytes(), " Y="), printedBefore);
        EXPECT_FALSE(next.markLeft);
        std::filesystem::remove_all(path + ".VIALLINEN");
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, OwedReceiptAfterKill, testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Odd" : "Even"; });

}  // namespace app::owed_receipt_testing
