// Cash sales from the keyboard on the headless windows with the receipt printer on a raw queue of
// a real CUPS scheduler (the test's own), whose device is a socket served by a small listener:
// the bytes that reach the printer are the spool bytes the till handed over, the kick before the
// receipt; a queue that refuses keeps them, and they go out in order when it takes jobs again.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "admin/settings_window.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "devices/devices_state.h"
#include "platform/print_queues.h"
#include "sale/sale_window.h"
#include "tests/support/byte_listener.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/cups_scheduler.h"
#include "tests/support/recording_printers.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using testing_support::CashSaleRoad;
using testing_support::kKick;

constexpr auto kDelivery = 20s;

// Sells the products of the codes for cash from the empty code field, each quantity confirmed, and
// leaves the till on the after-sale options.
void sellForCash(testing_support::TestTill& t, std::initializer_list<const char*> codes) {
    for (const char* code : codes) {
        t.driver.typeText(std::string(code) + "\r");
        ASSERT_EQ(t.driver.focusedName(), "Mkpl");
        t.driver.pressKey(ui::kKeyReturn);
        ASSERT_EQ(t.driver.focusedName(), "Tkoodi0");
    }
    t.driver.pressKey(ui::kKeyReturn);
    ASSERT_EQ(t.driver.focusedName(), "Annettu(0)");
    t.driver.typeText(std::string(CashSaleRoad::kPaid) + "\r");
    ASSERT_EQ(t.driver.focusedName(), "mop(0)");
}

TEST(CupsSaleRoad, KickAndReceiptReachARawQueueAsSpooledAndARefusingQueueLosesNothing) {
    testing_support::CupsScheduler cups;
    if (!cups.running())
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << cups.whyNotRunning();
    testing_support::ByteListener printer;
    ASSERT_GT(printer.port(), 0);
    ASSERT_TRUE(cups.addRawQueue("kuitti", printer.uri()));

    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    CashSaleRoad road(*t, *t.folder);
    t->registry.set("Kuitit", "Portti", "RAW");
    t->registry.set("Kuitit", "Kirjoitin", "kuitti");
    platform::CupsPrintQueues cupsQueues;
    testing_support::WatchedPrintQueues queues(cupsQueues);
    t->devices.printQueues = &queues;
    program.start();
    ASSERT_EQ(t->signIn.loginCode.trimmed(), "1234");
    // A new data set prints the user-log slips: the login's slip went out first.
    ASSERT_EQ(queues.submissions.size(), 1u);
    const std::string atLogin = queues.takenBytes();
    EXPECT_EQ(printer.waitFor(atLogin.size(), kDelivery), atLogin);
    queues.submissions.clear();
    road.addCountedProduct();
    t.app.form<admin::SettingsWindow>(*t).Chk[0].setValue(ui::kChecked);
    core::switchModule(*t, core::kSaleJob);
    const std::string spool = program.program.file("DALMO.KPX");

    // The drawer's job, then the receipt's, each as the till spooled it, byte for byte.
    t.driver.whenModal("cdnew", [&] { t.driver.typeText(CashSaleRoad::kNewProductKeys); });
    sellForCash(t, {CashSaleRoad::kNewCode, CashSaleRoad::kCountedCode});
    ASSERT_EQ(queues.submissions.size(), 2u);
    EXPECT_EQ(queues.submissions[0].bytes, kKick);
    const std::string first = queues.takenBytes();
    EXPECT_EQ(printer.waitFor(atLogin.size() + first.size(), kDelivery), atLogin + first);
    road.expectKickThenReceipt(printer.received().substr(atLogin.size()));
    EXPECT_FALSE(std::filesystem::exists(spool));
    EXPECT_TRUE(t.boxes.shown().empty());

    // Refused: the kick and the receipt wait in the spool, in order.
    ASSERT_TRUE(cups.refuseJobs("kuitti"));
    t.driver.pressKey(ui::kKeyReturn);
    sellForCash(t, {CashSaleRoad::kCountedCode});
    ASSERT_EQ(queues.submissions.size(), 4u);
    EXPECT_FALSE(queues.submissions[2].taken);
    EXPECT_FALSE(queues.submissions[3].taken);
    const std::string waiting = testing_support::readBytes(spool);
    ASSERT_TRUE(waiting.starts_with(kKick));
    EXPECT_EQ(waiting, queues.submissions[3].bytes);
    EXPECT_EQ(std::count(waiting.begin(), waiting.end(), '\x0c'), 1) << "one receipt, cut";
    // The cashier is told, once for the kick and once for the receipt, that they stay in the
    // spool.
    ASSERT_EQ(t.boxes.shown().size(), 2u);
    for (const auto& box : t.boxes.shown()) {
        EXPECT_EQ(box.title, " Tulostusvirhe ");
        EXPECT_NE(box.prompt.find("DALMO.KPX"), std::string::npos);
    }
    t.boxes.clear();

    // Taken again: the next sale's kick goes out behind what waited, then its receipt.
    ASSERT_TRUE(cups.acceptJobs("kuitti"));
    t.driver.pressKey(ui::kKeyReturn);
    sellForCash(t, {CashSaleRoad::kCountedCode});
    ASSERT_EQ(queues.submissions.size(), 6u);
    EXPECT_EQ(queues.submissions[4].bytes, waiting + kKick);
    EXPECT_TRUE(queues.submissions[4].taken);
    EXPECT_TRUE(queues.submissions[5].taken);
    const std::string all = queues.takenBytes();
    EXPECT_EQ(all, first + waiting + kKick + queues.submissions[5].bytes);
    EXPECT_EQ(printer.waitFor(atLogin.size() + all.size(), kDelivery), atLogin + all);
    EXPECT_FALSE(std::filesystem::exists(spool));
    EXPECT_TRUE(t.boxes.shown().empty());
}

}  // namespace
}  // namespace app
