// A printer that does not answer costs the till its time limit once a sign-in, the drawer and the
// receipt of a sale together: the documents after it try it with a short check only, each kept
// document is told, and once the printer answers again the next document prints everything that
// waited, each once. The till's waits are counted in limits, not measured by the clock.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "devices/cash_drawer.h"
#include "devices/devices_state.h"
#include "tests/support/device_till.h"
#include "tests/support/fifo_device.h"

namespace devices {
namespace {

using testing_support::DeviceTill;

const std::string kDeadKick{"\x1bp\x00\x19\xfa", 5};

struct DeadRoad {
    const char* name;
    const char* port;
    bool drawer;
    // Makes the printer stop answering, and answer again; what it printed since it answered.
    std::function<void(DeviceTill&)> fail;
    std::function<void(DeviceTill&)> mend;
    std::function<std::string(DeviceTill&)> printed;
    // What comes out, each document once, of the six receipts kept and the two after the mend.
    std::function<std::string(const std::vector<std::string>&)> once;
    // The notices of the two sign-ins: every receipt kept; a kick told where it waits apart, or
    // where it is the first document of its spool.
    std::size_t told;
};

std::string joined(const std::vector<std::string>& receipts, const std::string& before = "") {
    std::string all;
    for (const std::string& receipt : receipts) all += before + receipt;
    return all;
}

std::string rawJobs(DeviceTill& d) {
    std::string all;
    for (const auto& job : d.queues.jobs) all += job.bytes;
    return all;
}

std::string pageLines(DeviceTill& d) {
    std::string all;
    for (const auto& document : d.pages.documents)
        for (const std::string& line : document.lines) all += line + "\r\n";
    return all;
}

TEST(DeadPrinter, CostsOneLimitASignInAndPrintsEverythingOnceWhenBack) {
    testing_support::FifoDevice* lpt = nullptr;
    const std::vector<DeadRoad> deadRoads = {
        {"parallel port", "LPT1", true,
         [&](DeviceTill& d) {
             lpt = new testing_support::FifoDevice(d.file("lpt1.fifo"));
             d.device("LPT1", lpt->path());
             lpt->fill();
         },
         [&](DeviceTill&) { lpt->drain(); },
         [&](DeviceTill&) {
             std::string all = lpt->drain();
             delete lpt;
             return all;
         },
         // The kick waits once in a spool of its own; after a kick the receipt takes the first
         // of the two receipt spools, and all wait there in turn.
         [](const std::vector<std::string>& r) { return kDeadKick + joined(r); }, 12},
        {"raw queue", "RAW", true, [](DeviceTill& d) { d.queues.answers = false; },
         [](DeviceTill& d) { d.queues.answers = true; }, rawJobs,
         // Each sale's kick goes ahead of its receipt, in one spool.
         [](const std::vector<std::string>& r) {
             return joined({r.begin(), r.end() - 1}, kDeadKick) + r.back();
         },
         7},
        {"driver printer", "WIN", false, [](DeviceTill& d) { d.queues.answers = false; },
         [](DeviceTill& d) { d.queues.answers = true; }, pageLines,
         [](const std::vector<std::string>& r) { return joined(r); }, 6},
    };
    for (const DeadRoad& dead : deadRoads) {
        SCOPED_TRACE(dead.name);
        DeviceTill d;
        d.set("Portti", dead.port);
        d.set("Kirjoitin", "Kuitti");
        d.set("Viive", "0");
        if (dead.drawer) d.set("Laatikko", "027/112/000/025/250/");
        d.queues.queues = {"Kuitti"};
        d->devices.deviceTimeLimitMs = 300;
        d->devices.deadPrinterCheckMs = 20;
        dead.fail(d);
        std::vector<std::string> receipts;
        int sale = 0;
        for (const int login : {1, 2}) {
            d->loginRunCount = login;
            for (int i = 0; i < 3; ++i) {
                const std::string line = "KUITTI " + std::to_string(++sale);
                if (dead.drawer) openCashDrawer(*d);
                d.printReceiptLine(line);
                receipts.push_back(line + "\r\n");
            }
            // One limit for the sign-in, whatever the sales; a check for every other document.
            EXPECT_EQ(d->devices.limitsWaited, login) << login;
            EXPECT_EQ(d->devices.checksWaited, login * (dead.drawer ? 6 : 3) - login) << login;
        }
        EXPECT_EQ(d.t.boxes.shown().size(), dead.told);

        // Back: the next sale prints what waited, each once, and waits no limit.
        dead.mend(d);
        d->devices.deviceTimeLimitMs = 60'000;
        d.t.boxes.clear();
        if (dead.drawer) openCashDrawer(*d);
        for (const char* line : {"VIIMEINEN", "JALKI"}) {
            d.printReceiptLine(line);
            receipts.push_back(std::string(line) + "\r\n");
        }
        EXPECT_TRUE(d.t.boxes.shown().empty());
        EXPECT_EQ(d->devices.limitsWaited, 2);
        EXPECT_EQ(dead.printed(d), dead.once(receipts));
    }
}

}  // namespace
}  // namespace devices
