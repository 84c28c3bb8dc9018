// The start after a sale paid on the card terminal whose call record could not be removed once
// its voucher was stored, in the layout a fresh start makes (till 01, its work folder the data
// folder). The login lets the data files go, yet the start judges the record by the journal as
// it stands: the charge its own voucher took is named nowhere and its record goes; a record of a
// call that no stored voucher carries, under the same voucher number and amount, is named; and so
// when the start comes after midnight.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cards/cards_state.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "platform/text.h"
#include "sale/terminal_charge.h"
#include "tests/support/added_violations.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/file_calls.h"
#include "tests/support/money.h"
#include "tests/support/record_bytes.h"
#include "tests/support/recording_emv_terminal.h"
#include "tests/support/started_program.h"
#include "tests/support/terminal_record_bytes.h"
#include "tests/support/terminal_record_place.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace app {
namespace {

using testing_support::CashSaleRoad;

const std::string kMissing = "puuttuu tositteista";

std::string dayNumberText(double time) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, time).ptr;
    return std::string(text, end);
}

// What the start after a stop told, and whether the record was left.
struct NextStart {
    std::vector<std::string> told;
    bool recordLeft = false;
};

// The start made the same day, or after midnight (the till closed over night): a record of the
// day before is settled as one of today.
class StartTerminalRecord : public testing::TestWithParam<bool> {
  protected:
    testing_support::TestTill t;
    testing_support::StartedProgram program{t};
    CashSaleRoad road{*t, *t.folder};
    std::shared_ptr<testing_support::RecordingEmvTerminal> terminal =
        std::make_shared<testing_support::RecordingEmvTerminal>();

    void SetUp() override {
        program.start();
        road.addCountedProduct();
        t->registry.set("Asiakas", "EMV", "maksupaate.local");
        terminal->approves("R5", "C1", "KUITTI");
        t->cards.emvTerminal = terminal;
        core::switchModule(*t, core::kSaleJob);
        t.driver.typeText(std::string(CashSaleRoad::kCountedCode) + "\r\r\r");
        ASSERT_EQ(t.driver.focusedName(), "Annettu(0)");
        // Paid on the terminal; the record's removal after the commit is refused.
        {
            const testing_support::RefusedDelete refused("DALMO.01V");
            t.driver.typeText("E\r");
        }
        t->files.closeAll();
        t->instanceLock.reset();
    }

    std::string recordPath() { return sale::terminalChargePath(*t); }

    NextStart startAgain() {
        if (GetParam()) t.clock->set(t.clock->now() + 1);
        NextStart found;
        testing_support::TestTill again(t, "01");
        again.boxes.onShow = [&](const ui::ShownBox& box) { found.told.push_back(box.prompt); };
        program.startAgainIn(again);
        found.recordLeft = std::filesystem::exists(recordPath());
        again->files.closeAll();
        again->instanceLock.reset();
        return found;
    }

    // The voucher's closing records of this till paid on the terminal (a bank card's 7), and
    // their card money.
    platform::Currency terminalCardMoney() {
        platform::Currency money;
        for (const core::LogRecord& record : testing_support::recordsOf<core::LogRecord>(
                 testing_support::readBytes(t->dataFolder + "DALMO.004"))) {
            if (record.recordType.str() == "A" && record.attribute == 7) money += record.amount5;
        }
        return money;
    }

    // A charge of 10.00 approved now for voucher 000001, of a call whose identity no stored
    // voucher carries, as a record made before data sets had identities holds it.
    testing_support::TerminalRecordValues uncarriedCall() {
        return {{"tila", "2"},
                {"kassa", "01"},
                {"tietokansio", testing_support::recordedDataFolder(*t)},
                {"tunnus", "Z0Z0Z0"},
                {"tosite", "000001"},
                {"viite", "R5"},
                {"senttia", "1000"},
                {"laji", "1"},
                {"myyntisenttia", "1000"},
                {"myyntirivit", "1"},
                {"tulos", "C1"},
                {"aika", dayNumberText(t->clock.now())},
                {"kuitti", "KUITTI"}};
    }

    std::size_t purchases() {
        std::size_t count = 0;
        for (const std::string& call : terminal->calls) count += call == "RunTransaction=1";
        return count;
    }
};

std::string toldText(const NextStart& start) {
    std::string all;
    for (const std::string& text : start.told) all += text + "\n";
    return all;
}

INSTANTIATE_TEST_SUITE_P(Days, StartTerminalRecord, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "NextDay" : "SameDay";
                         });

TEST_P(StartTerminalRecord, AVoucherStoredWithItsChargeIsNotNamedMissing) {
    ASSERT_TRUE(std::filesystem::exists(recordPath()));
    const NextStart start = startAgain();
    EXPECT_EQ(toldText(start).find(kMissing), std::string::npos) << toldText(start);
    EXPECT_FALSE(start.recordLeft);
    EXPECT_EQ(purchases(), 1u);
    EXPECT_EQ(terminalCardMoney(), testing_support::money("10.00"));
}

// The same voucher number and amount, but a call whose identity no stored voucher carries.
TEST_P(StartTerminalRecord, ACallNoStoredVoucherCarriesIsNamedMissing) {
    std::filesystem::remove(recordPath());
    testing_support::plantTerminalRecord(*t, testing_support::terminalRecordBytes(uncarriedCall()));
    const NextStart start = startAgain();
    EXPECT_NE(toldText(start).find("(10.00 euroa, viite R5, tosite 000001, "), std::string::npos)
        << toldText(start);
    EXPECT_NE(toldText(start).find(kMissing), std::string::npos) << toldText(start);
    EXPECT_TRUE(start.recordLeft);
    EXPECT_EQ(purchases(), 1u);
    EXPECT_EQ(terminalCardMoney(), testing_support::money("10.00"));
}

// The data set copied to another folder, as when the shop's folder is renamed, moved with the
// program or restored to another disk, with a charge no stored voucher carries: the start there
// finds the record under the data set's identity and names it, and nothing of the data set goes
// wrong.
TEST_P(StartTerminalRecord, TheStartOnTheDataSetMovedElsewhereNamesItsOpenCharge) {
    const std::string identityFile = testing_support::readBytes(t->dataFolder + "DALMO.TUNNUS");
    const std::string head = "NOXWIN TIETOJOUKKO 1\r\ntunnus=";
    ASSERT_EQ(identityFile.size(), head.size() + 16 + 2) << identityFile;
    ASSERT_TRUE(identityFile.starts_with(head)) << identityFile;
    const std::string dataSet = identityFile.substr(head.size(), 16);
    std::filesystem::remove(recordPath());
    testing_support::plantTerminalRecord(
        *t, testing_support::terminalRecordBytes(
                testing_support::withDataSet(uncarriedCall(), dataSet)));
    const std::string record = recordPath();
    ASSERT_NE(record.find("/maksupaate/01." + dataSet + "/"), std::string::npos) << record;
    const std::string planted = testing_support::readBytes(record);

    const std::string state = std::getenv("XDG_STATE_HOME");
    testing_support::TestTill moved("01");
    // The user's own state folder is the machine's: it stays where it was.
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    for (const auto& entry : std::filesystem::directory_iterator(t.folder->path())) {
        if (entry.path().filename() == "kotikansio") continue;
        std::filesystem::copy(entry.path(), moved.folder->path() + entry.path().filename().string(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    moved.clock->set(t.clock->now() + (GetParam() ? 1 : 0));
    const std::vector<testing_support::Violation> unsound =
        testing_support::soundnessViolations(moved->dataFolder);
    NextStart start;
    moved.boxes.onShow = [&](const ui::ShownBox& box) { start.told.push_back(box.prompt); };
    program.startAgainIn(moved);
    moved->files.closeAll();
    moved->instanceLock.reset();

    EXPECT_NE(toldText(start).find("(10.00 euroa, viite R5, tosite 000001, "), std::string::npos)
        << toldText(start);
    EXPECT_NE(toldText(start).find(kMissing), std::string::npos) << toldText(start);
    EXPECT_EQ(toldText(start).find("toisen tietojoukon"), std::string::npos) << toldText(start);
    EXPECT_EQ(testing_support::readBytes(record), planted);
    EXPECT_EQ(testing_support::readBytes(moved->dataFolder + "DALMO.TUNNUS"), identityFile);
    EXPECT_EQ(purchases(), 1u);
    EXPECT_EQ(terminalCardMoney(), testing_support::money("10.00"));
    EXPECT_EQ(
        testing_support::describe(testing_support::addedViolations(unsound, moved->dataFolder)),
        "");
}

}  // namespace
}  // namespace app
