// The invoice of a sale on invoice that did not reach the print program, as the cashier meets it
// at a started program in the layout a fresh installation has (till 01, its work folder the data
// folder), with an earlier document's job still waiting in DAL03.DAT: every box that says the
// invoice is not printed names the after-sale option that prints it, and that option, typed once
// the cause is mended, hands the print program exactly this invoice (never the job waiting from
// before), so that the invoice prints once, byte for byte as an uncut sale prints it.
//   - The data folder's disk failing for good from any write, flush, truncation, rename or delete
//     of the payment on, until the first box, when room is made; the invoice's own Retry is
//     given up (Cancel), every other Retry taken.
//   - The print program that will not start for the sale and starts once the cashier asks again.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/customer_document_sale.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/record_bytes.h"
#include "tests/support/started_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace app::invoice_reprint_option_testing {

using namespace platform::literals;
using testing_support::CashSaleRoad;
using testing_support::FailingDiskRow;

const std::string kEarlierJob = "EDELLINEN ASIAKIRJA\r\n";
const std::string kOptionThree = "myynnin jatkovalinnalla 3"_w;
// The invoice's own Retry box: the invoice is not made, its facts wait in the mark.
const std::string kInvoiceNotMade = "ei tehty. Laskun tiedot ovat tallessa"_w;

// What the print program was handed at each start: the copies, and what follows the folders of
// its argument (the run's own), and the job in DAL03.DAT.
void recordJobs(testing_support::StartedProgram& program, core::Till& till,
                std::vector<std::string>& jobs) {
    program.launcher.onStart = [&jobs, &till](const testing_support::StartedCompanion& started) {
        const std::string& argument = started.argument;
        jobs.push_back(argument.substr(0, 3) + argument.substr(argument.rfind('/') + 1) + "|" +
                       testing_support::readBytes(till.workFolder + "DAL03.DAT"));
    };
}

// Customer 100's product 1001 on invoice, an earlier job waiting in DAL03.DAT; then the option
// a box names, if any, typed with the cause mended, and the next sale begun.
struct InvoiceSale {
    testing_support::TestTill t;
    testing_support::StartedProgram program{t};
    CashSaleRoad road{*t, *t.folder};
    FailingDiskRow row;

    InvoiceSale() {
        t->registry.set("Asiakas", "Reskontra", "MYYNTI.DAT");
        testing_support::ringUpForInvoiceCustomer(t, program, road);
        EXPECT_EQ(t.driver.focusedName(), "Annettu(0)");
        testing_support::writeBytes(t->workFolder + "DAL03.DAT", kEarlierJob);
        recordJobs(program, *t, row.shown);
    }

    // Every box is kept; a Retry box is taken, the invoice's own given up.
    void answerBoxes() {
        t.boxes.onShow = [this](const ui::ShownBox& box) {
            row.told.push_back(box);
            row.end();
            if ((box.style & 0xF) != ui::kRetryCancel) return;
            t.boxes.queueAnswer(box.prompt.find(kInvoiceNotMade) != std::string::npos
                                    ? ui::kAnswerCancel
                                    : ui::kAnswerRetry);
        };
    }

    // The option a box names typed, then Enter on the first option for the next sale.
    void finish() {
        bool advised = false;
        for (const ui::ShownBox& box : row.told)
            advised = advised || box.prompt.find(kOptionThree) != std::string::npos;
        EXPECT_EQ(t.driver.focusedName(), "mop(0)");
        if (advised) {
            program.launcher.companionsStart = true;
            sale::saleWindow(*t).mop[3].setFocus();
            t.driver.pressKey(ui::kKeyReturn);
            EXPECT_EQ(t.driver.focusedName(), "mop(0)");
        }
        t.driver.pressKey(ui::kKeyReturn);
        EXPECT_EQ(t.driver.focusedName(), "Tkoodi0");
        // The till's next change finishes what a box said the disk did not confirm.
        core::WriteModeScope next(*t);
        next.commit();
        row.printed = program.launcher.started.size();
        row.keep(t);
    }
};

// The fault from `call` of the paying Enter on (none without one).
FailingDiskRow payWithFailingDisk(std::optional<int> call, int error) {
    InvoiceSale sale;
    sale.row.armAt(sale.t, call, error, sale.t->dataFolder);
    sale.answerBoxes();
    testing_support::typeTenderWithQuestions(sale.t, "LA");
    sale.row.end();
    if (sale.t->sale.saleLineCount != 0) {
        // Told as not stored: paid again on the window's own road.
        EXPECT_EQ(sale.t.driver.focusedName(), "Annettu(0)");
        testing_support::typeTenderWithQuestions(sale.t, "LA");
    }
    EXPECT_EQ(sale.t->sale.saleLineCount, 0);
    sale.finish();
    return sale.row;
}

class InvoiceReprintFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(InvoiceReprintFailingDisk, TheOptionTheBoxNamesPrintsExactlyThisInvoiceOnce) {
    const FailingDiskRow uncut = payWithFailingDisk(std::nullopt, 0);
    ASSERT_EQ(uncut.shown.size(), 1u);
    EXPECT_EQ(uncut.shown.front().find(kEarlierJob), std::string::npos);
    EXPECT_NE(uncut.shown.front().find("LASKU"), std::string::npos);
    bool optionTaken = false;
    testing_support::runFailingDiskTable([&](std::optional<int> call) {
        FailingDiskRow row = payWithFailingDisk(call, GetParam().error);
        for (const ui::ShownBox& box : row.told)
            optionTaken = optionTaken || box.prompt.find(kInvoiceNotMade) != std::string::npos;
        return row;
    });
    // Some rows gave the invoice up and had it printed by the option.
    EXPECT_TRUE(optionTaken);
}

INSTANTIATE_TEST_SUITE_P(Errors, InvoiceReprintFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// The print program that does not start for the sale: the invoice is stored and its box names
// option 3, which prints one copy of exactly the stored invoice once it starts again.
TEST(InvoiceReprintOption, ACompanionThatWouldNotStartIsToldWithTheOptionThatPrintsTheInvoice) {
    InvoiceSale uncut;
    uncut.answerBoxes();
    testing_support::typeTenderWithQuestions(uncut.t, "LA");
    uncut.finish();
    ASSERT_TRUE(uncut.row.told.empty());
    ASSERT_EQ(uncut.row.shown.size(), 1u);
    const std::string job = uncut.row.shown.front().substr(uncut.row.shown.front().find('|') + 1);

    InvoiceSale refused;
    refused.answerBoxes();
    refused.program.launcher.companionsStart = false;
    testing_support::typeTenderWithQuestions(refused.t, "LA");
    ASSERT_EQ(refused.row.told.size(), 1u);
    const std::string& prompt = refused.row.told.front().prompt;
    EXPECT_NE(prompt.find("Tosite 000001 on tallennettu."_w), std::string::npos);
    EXPECT_NE(prompt.find(kOptionThree), std::string::npos);
    // The pages kept of the refused job are the same invoice: one road or the other, not both.
    EXPECT_NE(prompt.find(". Tulosta asiakirja vain kerran: joko tiedostosta työpöydältä, kun "
                          "tulostin toimii, tai alla neuvotulla tavalla.\r\n"_w),
              std::string::npos)
        << platform::toUtf8(prompt);
    refused.finish();
    // The refused start, then the option's: one copy, the stored invoice's bytes.
    ASSERT_EQ(refused.program.launcher.started.size(), 2u);
    ASSERT_EQ(refused.row.shown.size(), 1u);
    EXPECT_EQ(refused.row.shown.front().substr(0, 3), "001");
    EXPECT_EQ(refused.row.shown.front().substr(refused.row.shown.front().find('|') + 1), job);
    // What the data folder holds is the uncut sale's, beside the printout kept of the refused
    // job.
    testing_support::FolderBytes files = refused.row.files;
    std::erase_if(files, [](const auto& file) { return file.first.starts_with("TULOSTE"); });
    EXPECT_EQ(files, uncut.row.files);
}

}  // namespace app::invoice_reprint_option_testing
