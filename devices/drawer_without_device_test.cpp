// A drawer on a port that names no device of this machine (an ING printer's "ING1" without a
// device of section "Laitteet"): the cashier is told once a sign-in, and the sales after it ask
// nothing; the kick waits in its spool once, never in a receipt.

#include <gtest/gtest.h>

#include "devices/cash_drawer.h"
#include "devices/devices_state.h"
#include "devices/receipt_printing.h"
#include "platform/text.h"
#include "tests/support/device_till.h"
#include "tests/support/test_times.h"

namespace devices {
namespace {

using namespace platform::literals;

const std::string kDrawerKick{"\x1bp\x00\x19\xfa", 5};

TEST(DrawerWithoutDevice, IsToldOnceASignInAndAsksNothingAtTheSalesAfter) {
    testing_support::DeviceTill d;
    d.set("Portti", "ING1");
    d.set("Laatikko", "027/112/000/025/250");
    d.set("Viive", "0");
    d->devices.currentPrinter = "Kuitti";
    for (const int login : {1, 2}) {
        d->loginRunCount = login;
        for (int sale = 1; sale <= 3; ++sale) {
            d->devices.lastReceiptTime = d.t.clock->now() - 10 * testing_support::kSecond;
            openCashDrawer(*d);
            d.fillBuffer({"KUITTI " + std::to_string(sale)});
            printReceiptBuffer(*d, "");
        }
        ASSERT_EQ(d.t.boxes.shown().size(), 1u) << login;
        const std::string& notice = d.t.boxes.shown()[0].prompt;
        EXPECT_NE(notice.find("Kassalaatikon avauskoodia ei voitu lähettää"_w), std::string::npos);
        EXPECT_NE(notice.find("ING1=/dev/"), std::string::npos);
        d.t.boxes.clear();
    }
    EXPECT_EQ(d.spool("DALMO.KPL"), kDrawerKick);
    ASSERT_EQ(d.pages.documents.size(), 6u);
    EXPECT_EQ(d.pages.documents[5].lines, (std::vector<std::string>{"KUITTI 3"}));

    // Its device named: the kick that waited goes.
    const std::string printer = d.file("ing1");
    testing_support::writeBytes(printer, "");
    d.device("ING1", printer);
    openCashDrawer(*d);
    EXPECT_EQ(testing_support::readBytes(printer), kDrawerKick);
    EXPECT_FALSE(d.exists("DALMO.KPL"));
    EXPECT_TRUE(d.t.boxes.shown().empty());
}

}  // namespace
}  // namespace devices
