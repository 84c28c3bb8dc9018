#pragma once
// The sales of customer 100 that print invoices, offers and orders, as the cashier makes them on
// a started program: the customer's key record with the address the documents print and a
// payment term in its notes, a sale of the counted product to it rung up, and its tender typed,
// also as a failing-disk row's action. Header-only: the test support library does not link the
// program.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/key_register.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/party_access.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace testing_support {

inline void addInvoiceCustomer(core::Till& till) {
    core::WriteModeScope bracket(till);
    const int32_t number = core::findOrCreateKeyRecord(till, "A100");
    customers::KeyInfoRecord& info = customers::readKeyInfo(till, number);
    info.infoText = "VIRTANEN OY\r\nKATU 1\r\n00100 HELSINKI";
    info.notesText = "ME=14 PV NETTO";
    customers::writeKeyInfo(till, number);
    bracket.commit();
}

// The program started and signed in, the counted product and customer 100 written, and the
// customer's sale of one of the product rung up: the focus waits in the paid field.
inline void ringUpForInvoiceCustomer(TestTill& t, StartedProgram& program, CashSaleRoad& road) {
    program.start();
    road.addCountedProduct();
    addInvoiceCustomer(*t);
    core::switchModule(*t, core::kSaleJob);
    t.driver.pressKey(ui::kKeyUp);
    t.driver.typeText("100\r");
    t.driver.typeText(std::string(CashSaleRoad::kCountedCode) + "\r\r\r");
}

// `tender` ("LA", "TA") typed into the emptied paid field, the invoice questions it asks
// answered as they stand.
inline void typeTenderWithQuestions(TestTill& t, const std::string& tender) {
    t.driver.whenModal("cdkys", [&t] { t.driver.typeText("\r\r"); });
    sale::saleWindow(*t).Annettu[0].setText("");
    t.driver.typeText(tender + "\r");
}

// A failing-disk row's tender: typed with the fault from `call` on (none without one), told
// truly, and, when told as not stored, typed again on the window's own road, the disk mended,
// telling nothing more.
inline void tenderInFailingRow(TestTill& t, FailingDiskRow& row, std::optional<int> call, int error,
                               const std::string& tender) {
    using namespace platform::literals;
    row.armAt(t, call, error, t->dataFolder);
    typeTenderWithQuestions(t, tender);
    row.end();
    const bool stored = t->sale.saleLineCount == 0;
    if (row.told.empty()) return;
    row.expectToldTruly(stored, "Tositetta ei tallennettu"_w, t->dataFolder);
    if (stored) return;
    EXPECT_EQ(t.driver.focusedName(), "Annettu(0)");
    const std::size_t boxes = row.told.size();
    typeTenderWithQuestions(t, tender);
    EXPECT_EQ(row.told.size(), boxes);
}

}  // namespace testing_support
