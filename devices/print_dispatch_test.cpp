/*
 * Sends one printout through the dispatcher to a plain file mapped as the parallel port, and
 * compares the bytes that arrive.
 */
#include "devices/print_dispatch.h"

#include <gtest/gtest.h>

#include "tests/support/device_till.h"

namespace devices {
namespace {

// No list is passed, so the line already in the buffer prints; the cutter's decimal codes 027/105
// follow it as ESC and "i".
TEST(PrintDispatch, RecordsTheListAndPrintsTheBufferAsAnUncodedDocument) {
    testing_support::DeviceTill d;
    d.set("Portti", "LPT1");
    d.set("Viive", "0");
    d.set("Leikkuri", "027/105");
    const std::string printer = d.file("lp0");
    testing_support::writeBytes(printer, "");
    d.device("LPT1", printer);
    d.fillBuffer({"OIKEUDET"});
    dispatchPrintList(*d, print_list::kRightsSlip);
    EXPECT_EQ(d->devices.dispatchedPrintLists, std::vector<int16_t>{print_list::kRightsSlip});
    EXPECT_EQ(testing_support::readBytes(printer), "OIKEUDET\r\n\x1bi");
}

}  // namespace
}  // namespace devices
