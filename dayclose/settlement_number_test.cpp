// The till's running settlement number when its save fails: two days' settlements run on a till
// (till 01, its work folder the data folder, the settings file beside them) whose disk fails for
// good from any write, flush, rename or delete of the first day's number's save on, until the
// first box, when room is made. Whether the user answers the number's box with Retry or leaves it
// unsaved, the two days' lines carry two consecutive numbers, never one number twice and none
// passed over, and every file ends as two uncut runs leave it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/till.h"
#include "dayclose/dayclose_state.h"
#include "dayclose/settlement_file.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/till_fixture.h"

namespace dayclose::settlement_number_testing {

using testing_support::DiskError;
using testing_support::FailingDiskRow;
using testing_support::TestTill;
using namespace platform::literals;

// A settlement line as the accounting program reads it: 62 columns and CR LF.
std::string line(const std::string& text) {
    return text + std::string(62 - text.size(), ' ') + "\r\n";
}

void settleDay(TestTill& t, double day, int64_t cents) {
    t.clock->set(day + 0.75);
    t->dayclose.accountTotals.clear();
    AccountTotalRecord& account = t->dayclose.accountTotals.emplace_back();
    account.accountName = "MYYNTI";
    account.balance = platform::Currency::fromRaw(-cents * 100);
    DirectAppender direct;
    appendSettlementFile(*t, composeSettlementFile(*t), direct);
}

enum class Answer { Retry, LeftUnsaved };

struct NumberCase {
    DiskError disk;
    Answer answer;
};

const double kMarch5 = platform::dayNumber(2024, 3, 5);

FailingDiskRow twoDaysWithFault(const NumberCase& c, std::optional<int> call) {
    TestTill t;
    t->storeRecord.storeId = "02";
    t->signIn.sellerCode = "ABC";
    t->registry.set("Tilit", "TilitysTiedosto", "TILITYS.DAT");
    t->registry.set("Tilit", "TilitysNumero", "41");
    FailingDiskRow row;
    const std::string disk = std::filesystem::canonical(t->dataFolder).string() + "/";
    std::function<bool()> ending;
    t.boxes.onShow = [&](const ui::ShownBox& box) {
        row.told.push_back(box);
        if (ending && ending()) row.met = true;
        ending = nullptr;
        // Room made, Retry; else the user gives the number up.
        if ((box.style & 0xF) == ui::kRetryCancel) {
            t.boxes.queueAnswer(c.answer == Answer::Retry ? ui::kAnswerRetry : ui::kAnswerCancel);
        }
    };
    // The day's lines reach their file by a write and a flush; the disk fails from a call of the
    // number's save on.
    constexpr int kAppendCalls = 2;
    if (call) ending = testing_support::armFailingDisk(*call + kAppendCalls, c.disk.error, disk);
    settleDay(t, kMarch5, 100);
    if (ending && ending()) row.met = true;
    row.expectInUserWords("registry-01.ini");
    settleDay(t, kMarch5 + 1, 200);
    row.shown = {t->registry.get("Tilit", "TilitysNumero")};
    row.keep(t);
    return row;
}

class SettlementNumberFailingDisk : public testing::TestWithParam<NumberCase> {};

TEST_P(SettlementNumberFailingDisk, NeitherReusesNorPassesANumber) {
    const NumberCase c = GetParam();
    const FailingDiskRow uncut = twoDaysWithFault(c, std::nullopt);
    EXPECT_EQ(uncut.shown, std::vector<std::string>{"43"});
    EXPECT_EQ(uncut.files.at("TILITYS.DAT"), line("0201042240305ABC1-00000000100MYYNTI") +
                                                 line("0201043240306ABC1-00000000200MYYNTI"));
    testing_support::runFailingDiskTable(
        [&](std::optional<int> call) { return twoDaysWithFault(c, call); });
}

std::vector<NumberCase> numberCases() {
    std::vector<NumberCase> cases;
    for (const DiskError& disk : testing_support::kDiskErrors) {
        cases.push_back({disk, Answer::Retry});
        cases.push_back({disk, Answer::LeftUnsaved});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Errors, SettlementNumberFailingDisk, testing::ValuesIn(numberCases()),
                         [](const auto& info) {
                             const NumberCase& c = info.param;
                             return std::string(c.disk.name) +
                                    (c.answer == Answer::Retry ? "_Retry" : "_LeftUnsaved");
                         });

// With "Rerez" the lines leave the settlement file for the day's transfer file, so nothing there
// shows the number once it is transferred: a number left unsaved is told with the value to set.
TEST(SettlementNumber, UnsavedAfterATransferIsToldWithTheValueToSet) {
    TestTill t;
    t->storeRecord.storeId = "02";
    t->registry.set("Tilit", "TilitysTiedosto", "TILITYS.DAT");
    t->registry.set("Tilit", "TilitysNumero", "41");
    t->registry.set("Tilit", "MyyntiErittely", "Rerez");
    // Anyone may put a folder where the settings file's work file goes: it cannot be written.
    const std::string workFile = t.folder->file("registry-01.ini.tmp" + std::to_string(::getpid()));
    std::filesystem::create_directory(workFile);
    t.boxes.queueAnswer(ui::kAnswerCancel);
    settleDay(t, kMarch5, 100);
    EXPECT_EQ(t->registry.get("Tilit", "TilitysNumero"), "41");
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(
        t.boxes.shown()[0].prompt,
        "Tilitysnumeroa 42 ei tallennettu kassan asetuksiin: Tiedostoon "_w + workFile +
            " ei voi kirjoittaa: samalla nimellä on kansio. Siirrä se pois kansiosta ja palauta "
            "tiedosto tarvittaessa varmuuskopiosta.\r\nPäivän tilitysrivit on "
            "kirjoitettu numerolla 42. Jos numeroa ei tallenneta, aseta kassan "
            "asetukseksi Tilit / TilitysNumero = 42 ennen seuraavaa päivän lopetusta, ettei "
            "seuraava tilitys saa samaa numeroa.\r\nVapauta levytilaa ja valitse "
            "Uudelleen."_w);
}

}  // namespace dayclose::settlement_number_testing
