// A goods receipt line of a serial-numbered product, its serials typed in the serial dialog, as
// the user keys it on a started till, with the data folder's disk failing for good from any
// write, flush, truncation, rename or delete of the posting on, until the first box, when room is
// made: the box says whether the line is posted, the serials typed wait with the line when it is
// not, and the user's next Enter on the line's total leaves what an uncut posting leaves, file by
// file: each serial in stock and in the product's log once.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/module_switch.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/product_data_set.h"
#include "tests/support/started_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace app::serial_goods_receipt_failing_disk_testing {

using namespace platform::literals;
using testing_support::FailingDiskRow;

// Two of phone 2001 (one serial in stock) from the shop's own supplier, serials SN1 and SN2 typed
// in the dialog its quantity opens, 180.00 as the total and Enter posting the line; the fault from
// `call` of that Enter on (none without one). A line told as not posted is posted by the next
// Enter on its total, where the window leaves the user.
FailingDiskRow receiveWithFault(std::optional<int> call, int error) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    program.start();
    t->registry.set("Asiakas", "IMEI", "IMEI");
    products::ProductRecord phone = testing_support::sampleProduct("2001", "PUHELIN/");
    phone.notes = "IMEI";
    testing_support::appendProduct(*t, phone);
    testing_support::writeBytes(t->dataFolder + "2001.SER", "SN0\r\n");
    core::switchModule(*t, core::kGoodsReceiptJob);
    goodsin::GoodsReceiptWindow& w = t.app.form<goodsin::GoodsReceiptWindow>(*t);
    EXPECT_EQ(t.driver.focusedName(), "akoodi2");
    bool counted = false;
    t.driver.whenModal("cdser1", [&] {
        counted = true;
        t.driver.typeText("SN1\rSN2\r\r");
    });
    t.driver.typeText("\r2001\r");
    EXPECT_TRUE(counted);
    EXPECT_EQ(w.osto[0].text(), "2");
    EXPECT_EQ(t.driver.focusedName(), "osto(2)");
    t.driver.typeText("180.00");

    FailingDiskRow row;
    row.armAt(t, call, error, t->dataFolder);
    t.driver.pressKey(ui::kKeyReturn);
    row.end();
    const bool posted = t->goodsin.goodsReceiptLineCount == 1;
    if (!row.told.empty()) {
        row.expectToldTruly(posted, " Riviä ei kirjattu"_w, t->dataFolder);
        if (!posted) {
            EXPECT_EQ(t.driver.focusedName(), "osto(2)");
            const std::size_t boxes = row.told.size();
            t.driver.pressKey(ui::kKeyReturn);
            EXPECT_EQ(row.told.size(), boxes);
        }
    }
    EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 1);
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi2");
    EXPECT_EQ(testing_support::readBytes(t->dataFolder + "2001.SER"), "SN0\r\nSN1\r\nSN2\r\n");
    row.shown = w.ostkuitti.lines();
    row.keep(t);
    return row;
}

class SerialGoodsReceiptFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(SerialGoodsReceiptFailingDisk, IsToldTrulyAndTheNextEnterPostsEachSerialOnce) {
    testing_support::runFailingDiskTable(
        [](std::optional<int> call) { return receiveWithFault(call, GetParam().error); });
}

INSTANTIATE_TEST_SUITE_P(Errors, SerialGoodsReceiptFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::serial_goods_receipt_failing_disk_testing
