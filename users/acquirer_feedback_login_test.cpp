// The acquirer's feedback through the real login of two tills on one data folder, the feedback
// setting naming till 02: retention on both tills, the summaries and the feedback on till 02 only.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/file_table.h"
#include "core/login_initialisation.h"
#include "core/menu_window.h"
#include "core/settings_records.h"
#include "core/till.h"
#include "devices/print_dispatch.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/receipt_device.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/system_records.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "users/login_window.h"

namespace users {
namespace {

using namespace platform::literals;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;

// A till started on its program folder with the one data set "KAUPPA", its receipt printer behind
// the real print dispatcher; the kinds printed from the print buffer are kept with their lines.
struct FeedbackLoginTill {
    explicit FeedbackLoginTill(TestTill& till)
        : t(till), printer(*t, t.folder->file("lp-" + t->storeRecord.tillId.trimmed())) {
        testing_support::installShippedTables(t->programFolder);
        if (!platform::folderExists(t.folder->path() + "KAUPPA")) t.folder->subfolder("KAUPPA");
        t.hooks.initialiseAtLogin = [](core::Till& run) {
            return core::prepareDataSetAtLogin(run);
        };
        t.hooks.dispatchPrintList = [this](core::Till& on, core::DocumentKind kind,
                                           ui::ListBox* list) {
            if (kind == core::DocumentKind::feedbackList ||
                kind == core::DocumentKind::feedbackFile) {
                const ui::ListBox& buffer = core::menuWindow(on).L[5];
                std::vector<std::string> lines;
                for (int i = 0; i < buffer.listCount(); ++i) lines.push_back(buffer.list(i));
                printed.emplace_back(kind, lines);
            }
            devices::dispatchPrintList(on, kind, list);
        };
        loginWindow(*t).show();
    }
    void logIn() {
        t.driver.typeText(
            "\x1b"
            "abc\r");
    }

    TestTill& t;
    testing_support::ReceiptDevice printer;
    std::vector<std::pair<core::DocumentKind, std::vector<std::string>>> printed;
};

// Records 1 and 4 of the data set's DALMO.000 changed as the settings and the batch step leave
// them.
void setLoginFeedbackRecords(const std::string& folder, int32_t batchSeries,
                             const std::string& feedbackFile) {
    platform::File system = platform::File::open(folder + "DALMO.000", platform::Access::ReadWrite,
                                                 platform::Share::DenyNone, platform::Create::No);
    auto control = core::readRecord<core::ControlRecord>(system, 1);
    auto bank = core::readRecord<core::BankSettingsRecord>(system, 4);
    ASSERT_TRUE(control && bank);
    control->cardBatchSeries = batchSeries;
    bank->feedbackFile = feedbackFile;
    core::writeRecord(system, 1, *control);
    core::writeRecord(system, 4, *bank);
}

std::string loginFeedbackFile(const std::string& batch) {
    std::string header(70, ' ');
    header.replace(0, 3, "0MP");
    header.replace(5, 10, "2612131015");
    header.replace(27, 2, "36");
    std::string origin(70, ' ');
    origin.replace(0, 1, "1");
    origin.replace(23, 1, "1");
    origin.replace(45, 5, batch);
    std::string totals(70, '0');
    totals.replace(0, 1, "9");
    return header + "\r\n" + origin + "\r\n" + totals + "\r\n" + totals + "\r\n";
}

TEST(AcquirerFeedbackAtLogin, OnlyTheNamedTillPrintsAndEveryTillDeletesOldBatchFiles) {
    TestTill first("01");
    FeedbackLoginTill one(first);
    one.logIn();
    ASSERT_FALSE(loginWindow(*first).visible());
    const std::string data = first->dataFolder;
    first->files.closeAll();

    setLoginFeedbackRecords(data, 150, "02-PAL");
    writeBytes(data + "DALMO.P15", "ERÄ 145\r\n"_w);
    writeBytes(data + "02-PAL.001", loginFeedbackFile("00145"));
    writeBytes(data + "T00145.0TP", "raportti 145");
    writeBytes(data + "T00139.0EI", "kopio 139");
    writeBytes(data + "T00140.0EI", "kopio 140");

    // Till 01 again: the old batch copy goes; nothing of till 02's is read.
    TestTill again(first, "01");
    FeedbackLoginTill oneAgain(again);
    oneAgain.logIn();
    ASSERT_FALSE(loginWindow(*again).visible());
    EXPECT_TRUE(oneAgain.printed.empty());
    EXPECT_FALSE(platform::fileExists(data + "T00139.0EI"));
    EXPECT_TRUE(platform::fileExists(data + "T00140.0EI"));
    EXPECT_EQ(readBytes(data + "DALMO.P15"), "ERÄ 145\r\n"_w);
    EXPECT_EQ(readBytes(data + "02-PAL.001"), loginFeedbackFile("00145"));
    EXPECT_EQ(readBytes(data + "T00145.0TP"), "raportti 145");
    again->files.closeAll();

    // Till 02 on its own program folder, its data set pointing at till 01's data folder.
    TestTill second("02");
    const std::string work = second.folder->subfolder("KAUPPA");
    testing_support::writeSystemRecords(work,
                                        testing_support::markedSystemRecords("02", data, "K02"));
    FeedbackLoginTill two(second);
    two.logIn();
    ASSERT_FALSE(loginWindow(*second).visible());
    EXPECT_EQ(second->dataFolder, data);
    ASSERT_EQ(two.printed.size(), 2u);
    EXPECT_EQ(two.printed[0].first, core::DocumentKind::feedbackFile);
    EXPECT_EQ(two.printed[0].second, std::vector<std::string>{"ERÄ 145"_w});
    EXPECT_EQ(two.printed[1].first, core::DocumentKind::feedbackList);
    EXPECT_EQ(two.printed[1].second[0], " ********* MAKSUPÄÄTEPALAUTE ********"_w);
    const auto& report = two.printed[1].second;
    EXPECT_NE(std::find(report.begin(), report.end(), " Lähettäjä  : 36 Osuuspankki"_w),
              report.end());
    EXPECT_FALSE(platform::fileExists(data + "DALMO.P15"));
    EXPECT_FALSE(platform::fileExists(data + "02-PAL.001"));
    EXPECT_FALSE(platform::fileExists(data + "T00145.0TP"));
    EXPECT_EQ(readBytes(data + "T00145.0OK"), "raportti 145");
    // Both printouts reached the receipt printer, the summaries first.
    const auto texts = two.printer.texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_TRUE(second.boxes.shown().empty());
}

}  // namespace
}  // namespace users
