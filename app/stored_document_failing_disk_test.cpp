// An offer or an order stored at the till of a started program, its document printed on paper
// through the print program or as a receipt copy, and a recipe and a customer's automatic
// invoicing rows, which print nothing, with the data folder's disk failing for good from any
// write, flush, truncation, rename or delete of the store on, until the first box, when room is
// made: the box says whether the sale is stored, a box that offers Retry is answered Retry, one
// told as not stored is stored again on the window's own road, and one told as stored and not
// printed is printed by the after-sale option the box names. Every row leaves what an uncut
// store leaves, file by file (the document or rows once, a number taken once), and prints what
// it prints once.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/customer_document_sale.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace app::stored_document_failing_disk_testing {

using namespace platform::literals;
using testing_support::CashSaleRoad;
using testing_support::FailingDiskRow;

// An offer or order, printed as the setting "Tilaukset" says: "Lasku" on paper through the print
// program, "Kuitti" as a receipt copy; and the stored sales that print nothing, a recipe and the
// customer's automatic invoicing rows.
struct StoredKind {
    const char* name;
    const char* tender;
    const char* mode;
    // What the printed document holds once, in the print program's job or on the receipt; empty
    // for a sale that prints nothing.
    const char* heading;
};

void PrintTo(const StoredKind& kind, std::ostream* out) {
    *out << kind.name;
}

constexpr StoredKind kKinds[] = {
    {"OfferOnPaper", "TA", "Lasku", "TARJOUS"},
    {"OrderOnPaper", "TI", "Lasku", "TILAUSVAHVISTUS"},
    {"OfferOnReceipt", "TA", "Kuitti", "*  TARJOUS  *"},
    {"OrderOnReceipt", "TI", "Kuitti", "* TILAUSVAHVISTUS *"},
    {"Recipe", "IX KAHVI", "On", ""},
    {"AutomaticInvoicingRows", "BI", "On", ""},
};

// The after-sale option a box names as the one that prints the document again; none when no box
// does.
std::optional<int> advisedOption(const FailingDiskRow& row) {
    for (const ui::ShownBox& box : row.told) {
        for (const int option : {2, 3}) {
            if (box.prompt.find("myynnin jatkovalinnalla " + std::to_string(option)) !=
                std::string::npos)
                return option;
        }
    }
    return std::nullopt;
}

// Customer 100's product 1001 stored as `kind`; the fault from `call` of the storing Enter on
// (none without one).
FailingDiskRow storeWithFault(const StoredKind& kind, std::optional<int> call, int error) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    CashSaleRoad road(*t, *t.folder);
    t->registry.set("Asiakas", "Tilaukset", kind.mode);
    testing_support::ringUpForInvoiceCustomer(t, program, road);
    sale::SaleWindow& w = sale::saleWindow(*t);
    EXPECT_EQ(t.driver.focusedName(), "Annettu(0)");
    const std::size_t printedBefore = road.printed().size();

    FailingDiskRow row;
    testing_support::tenderInFailingRow(t, row, call, error, kind.tender);
    EXPECT_EQ(t->sale.saleLineCount, 0);
    EXPECT_EQ(t.driver.focusedName(), "mop(0)");
    if (const std::optional<int> option = advisedOption(row)) {
        w.mop[*option].setFocus();
        t.driver.pressKey(ui::kKeyReturn);
        EXPECT_EQ(t.driver.focusedName(), "mop(0)");
    }
    t.driver.pressKey(ui::kKeyReturn);
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi0");
    // The till's next change finishes what a box said the disk did not confirm.
    {
        core::WriteModeScope next(*t);
        next.commit();
    }
    // The document printed: in the print program's job each time it was started, or on the
    // receipt printer.
    if (std::string(kind.heading).empty()) {
        row.printed = road.printed().size() - printedBefore + program.launcher.started.size();
    } else if (std::string(kind.mode) == "Lasku") {
        const std::string job = testing_support::readBytes(t->workFolder + "DAL03.DAT");
        row.printed =
            program.launcher.started.size() * testing_support::occurrences(job, kind.heading);
    } else {
        row.printed =
            testing_support::occurrences(road.printed().substr(printedBefore), kind.heading);
    }
    row.keep(t);
    return row;
}

class StoredDocumentFailingDisk
    : public testing::TestWithParam<std::tuple<StoredKind, testing_support::DiskError>> {};

TEST_P(StoredDocumentFailingDisk, IsToldTrulyStoredOnceAndPrintedOnce) {
    const auto& [kind, error] = GetParam();
    const FailingDiskRow uncut = storeWithFault(kind, std::nullopt, 0);
    ASSERT_EQ(uncut.printed, std::string(kind.heading).empty() ? 0u : 1u);
    testing_support::runFailingDiskTable(
        [&](std::optional<int> call) { return storeWithFault(kind, call, error.error); });
}

INSTANTIATE_TEST_SUITE_P(KindsAndErrors, StoredDocumentFailingDisk,
                         testing::Combine(testing::ValuesIn(kKinds),
                                          testing::ValuesIn(testing_support::kDiskErrors)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

}  // namespace app::stored_document_failing_disk_testing
