// Whatever anyone who can write the shared data folder does to the files the till reads back
// (its owed marks, the day-close plan, its pointers into the journal, the control record, the
// day's marker, the journal and writer lock, the purge file, the import files and their progress,
// a print hand-over record left in the program folder): bytes changed at random, digits turned,
// numbers set to the ends of their range, files cut, emptied, taken away or replaced by another
// kind of entry. A day of sales is kept in the layout a fresh start makes (till 01, its work folder
// the data folder); each round damages one to three of those files and runs what a cashier does
// next in a child process: the start and sign-in with every offer they make, a cash sale and the
// day's close, every box answered. No round hangs or dies (a sanitizer's report ends the child),
// the data set keeps its soundness, and no record of money that the round did not damage changes
// beyond what the sale and the close write.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "dayclose/day_close_plan.h"
#include "devices/owed_goods_receipt.h"
#include "devices/owed_receipt.h"
#include "invoicing/owed_invoice_mark.h"
#include "platform/file.h"
#include "tests/support/added_violations.h"
#include "tests/support/bounded_child.h"
#include "tests/support/day_close_machine.h"
#include "tests/support/party_import_lines.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/told_in_child.h"
#include "tests/support/voucher_records.h"
#include "users/login_window.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using day_close_testing::kDayCloseQuestion;
using testing_support::DataSetBefore;
using testing_support::goodsLine;
using testing_support::MayChange;
using testing_support::PlantedKind;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::TestTill;
using testing_support::writeBytes;
using namespace platform::literals;

// A file the till reads back: its name, whether it lies in the program folder (else in the data
// folder), and the bytes it starts from when the kept day holds none (a sound file of its layout,
// as the till itself would write it).
struct SharedFile {
    std::string name;
    bool inProgramFolder = false;
    std::string planted;
};

std::vector<SharedFile> sharedFiles(int64_t journalRecords) {
    invoicing::OwedInvoice invoice;
    invoice.voucher = "000002";
    invoice.invoiceNumber = 1;
    invoice.date = day_close_testing::kEvening;
    invoice.sellerName = "MYYJA";
    invoice.paymentTerm = "14 PV NETTO";
    invoice.invoiceText = "LASKU";
    devices::OwedReceipt receipt;
    receipt.voucher = "000003";
    receipt.cardPart = {"KORTTIMAKSU 30.00"};
    receipt.receipt = {"KAHVI 3 x 10.00", "YHTEENSÄ 30.00"_w};
    devices::OwedGoodsReceipt goods;
    goods.voucher = "000001";
    dayclose::DayClosePlan plan;
    plan.dayStart = 1;
    plan.dayEnd = static_cast<int32_t>(journalRecords);
    plan.settlementLines = {"KASSA 01", " Käteismaksut 40.00"_w};
    const std::string products = "2001\tKAHVI\t\t24\t\t3,50\r\n2002\tTEE\t\t24\t\t2,10\r\n";
    return {
        {"DALMO.000", false, ""},
        {"DALMO.01H", false, ""},
        {"DALMO.01@", false, ""},
        {"DALMO.UND", false, ""},
        {"DALMO.RWL", false, ""},
        {"DALMO.01J", false, invoicing::encodeOwedInvoice(invoice)},
        {"DALMO.01K", false, devices::encodeOwedReceipt(receipt)},
        {"DALMO.01T", false, devices::encodeOwedGoodsReceipt(goods)},
        {"DALMO.01L", false, dayclose::encodeDayClosePlan(plan)},
        {"DALMO.PRG", false, "VAIHTO\nW\tDALMO.01H\t0\t303130\nR\tDALMO.004\tDALMO.TM7\nLOPPU\n"},
        {"tuo-tie.txt", false, products},
        {"tuo-tie.kes", false, "44 0123456789ABCDEF\r\n"},
        {"asi-tie.txt", false,
         testing_support::partyImportLine({"KANTA", "K1", "AALTO AINO"}, 12) +
             testing_support::partyImportLine({"KANTA", "K2", "BERG BO"}, 12)},
        {"toi-tie.txt", false, testing_support::partyImportLine({"TUKUT", "S1", "TUKKU OY"}, 13)},
        {"DALMO.KPA.KESKEN", true, "44 0123456789ABCDEF0123456789ABCDEF\r\n"},
    };
}

// The numbers at the ends of what a field of each width holds, and past any length or place.
const int64_t kEdges[] = {0,
                          -1,
                          1,
                          std::numeric_limits<int16_t>::max(),
                          std::numeric_limits<int16_t>::min(),
                          std::numeric_limits<int32_t>::max(),
                          std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int64_t>::max(),
                          std::numeric_limits<int64_t>::min(),
                          int64_t{1} << 40};

enum class FileDamage { Bytes, Digits, EdgeText, EdgeBinary, Cut, Empty, Gone, Kind };
constexpr int kFileDamages = 8;

class Draw {
  public:
    explicit Draw(unsigned long seed) : engine_(static_cast<std::mt19937::result_type>(seed)) {}
    std::size_t below(std::size_t count) {
        return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(engine_);
    }

  private:
    std::mt19937 engine_;
};

// Where each run of digits (a minus sign before it included) begins and how long it is.
std::vector<std::pair<std::size_t, std::size_t>> digitRuns(const std::string& bytes) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t at = 0; at < bytes.size();) {
        if (!std::isdigit(static_cast<unsigned char>(bytes[at]))) {
            ++at;
            continue;
        }
        std::size_t begin = at > 0 && bytes[at - 1] == '-' ? at - 1 : at;
        while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at]))) ++at;
        runs.emplace_back(begin, at - begin);
    }
    return runs;
}

// What one round does to one file: the bytes it leaves there, or the kind of entry it puts there
// instead; drawn whole before anything is done, so that a round is drawn the same when it is
// passed over.
struct Planned {
    FileDamage damage = FileDamage::Bytes;
    std::string bytes;
    PlantedKind kind = PlantedKind::Folder;
    std::string what;
};

Planned planDamage(Draw& draw, const std::string& start, const std::vector<PlantedKind>& kinds) {
    Planned planned;
    planned.damage = static_cast<FileDamage>(draw.below(kFileDamages));
    planned.bytes = start;
    std::string& bytes = planned.bytes;
    switch (planned.damage) {
        case FileDamage::Bytes: {
            const std::size_t count = 1 + draw.below(8);
            planned.what = "bytes changed at";
            for (std::size_t n = 0; n < count && !bytes.empty(); ++n) {
                const auto value = static_cast<char>(draw.below(256));
                const std::size_t at = draw.below(bytes.size());
                bytes[at] = value;
                planned.what += " " + std::to_string(at);
            }
            break;
        }
        case FileDamage::Digits: {
            std::size_t turned = 0;
            for (char& c : bytes) {
                if (std::isdigit(static_cast<unsigned char>(c)) && draw.below(4) == 0) {
                    c = static_cast<char>('0' + draw.below(10));
                    ++turned;
                }
            }
            planned.what = std::to_string(turned) + " digits turned";
            break;
        }
        case FileDamage::EdgeText: {
            const auto runs = digitRuns(bytes);
            const int64_t edge = kEdges[draw.below(std::size(kEdges))];
            if (runs.empty()) {
                bytes += std::to_string(edge);
            } else {
                const auto [at, length] = runs[draw.below(runs.size())];
                bytes.replace(at, length, std::to_string(edge));
            }
            planned.what = "a number written as " + std::to_string(edge);
            break;
        }
        case FileDamage::EdgeBinary: {
            const int64_t edge = kEdges[draw.below(std::size(kEdges))];
            const std::size_t width = std::size_t{2} << draw.below(3);
            const std::size_t at = draw.below(bytes.size() + 1);
            if (bytes.size() < at + width) bytes.resize(at + width, '\0');
            for (std::size_t i = 0; i < width; ++i)
                bytes[at + i] = static_cast<char>((static_cast<uint64_t>(edge) >> (8 * i)) & 0xFF);
            planned.what = std::to_string(edge) + " in " + std::to_string(width) + " bytes at " +
                           std::to_string(at);
            break;
        }
        case FileDamage::Cut:
            bytes.resize(draw.below(bytes.size() + 1));
            planned.what = "cut to " + std::to_string(bytes.size());
            break;
        case FileDamage::Empty:
            bytes.clear();
            planned.what = "emptied";
            break;
        case FileDamage::Gone:
            planned.what = "taken away";
            break;
        case FileDamage::Kind:
            planned.kind = kinds[draw.below(kinds.size())];
            planned.what = "replaced by " + testing_support::describe(planned.kind);
            break;
    }
    return planned;
}

// A cashier's next run after the damage: the start and sign-in (the offers they make taken with
// their default answer, a retry given up, as trying again cannot mend a file), a cash sale of
// 10.00 and the day's close. How far it got, then what it said.
class SharedFileFuzz : public day_close_testing::DayCloseMachine {
  protected:
    std::string cashiersRun() {
        TestTill till(home, "01");
        // A window shown that the run does not expect is closed, as a user closes it; a box that
        // keeps coming back is a hang.
        till.backend.anyModal = [](ui::Form& form) { form.hide(); };
        std::size_t shown = 0;
        till.boxes.onShow = [&till, &shown](const ui::ShownBox& box) {
            if (++shown > 500) std::_Exit(3);
            if ((box.style & 0xF) == ui::kRetryCancel) till.boxes.queueAnswer(ui::kAnswerCancel);
            if ((box.style & 0xF) == ui::kAbortRetryIgnore)
                till.boxes.queueAnswer(ui::kAnswerAbort);
        };
        std::string reached = "not started";
        try {
            // A login that cannot go on leaves its window standing, its cause told: the user
            // then closes it, and the program ends.
            till.driver.whenModal("cfsala", [&till] {
                till.driver.typeText("1234\r");
                users::LoginWindow& login = users::loginWindow(*till);
                if (login.visible()) login.hide();
            });
            startProgram(*till, {program.path(), executable.path(),
                                 home.folder->file("noxwin.lock"), till.launcher});
            if (till->signIn.loginCode.trimmed() != "1234")
                throw std::runtime_error("not signed in");
            reached = "started";
            sell(till, goodsLine("1001", "KAHVI", "1", "10.00"), 1, "*");
            reached = "sold";
            closeTheDay(till);
            reached = "closed";
        } catch (const core::ProgramExit&) {
            reached += ", ended";
        } catch (const std::exception& error) {
            reached += std::string(", stopped: ") + error.what();
        }
        till->files.closeAll();
        return testing_support::toldBy(till, reached);
    }
};

// Rounds drawn at random (a fixed seed, so that a failure comes again) over a day of sales.
TEST_F(SharedFileFuzz, NoDamagedSharedFileHangsTheTillOrMovesMoneyItDoesNotHold) {
    set("Tilit", "Erittely", "1");
    sellTheDay();
    keep();
    const DataSetBefore kept(data());
    const int64_t products = kept.records("DALMO.002");
    const std::vector<SharedFile> files = sharedFiles(kept.records("DALMO.004"));
    const std::vector<PlantedKind> kinds = testing_support::plantableKinds();
    const TempFolder outside;
    const std::string precious = outside.file("arvokas.txt");

    // Run long as a fuzz by NOXWIN_SHARED_FUZZ_ROUNDS and NOXWIN_SHARED_FUZZ_SEED
    // (docs/DEVELOPING.md); the shards run the fixed few. A round that failed is run again
    // alone by NOXWIN_SHARED_FUZZ_FROM: the rounds before it only draw their damage.
    const auto setting = [](const char* name, unsigned long fixed) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::stoul(value) : fixed;
    };
    const unsigned long rounds = setting("NOXWIN_SHARED_FUZZ_ROUNDS", 12);
    Draw draw(setting("NOXWIN_SHARED_FUZZ_SEED", 172));
    const unsigned long from = setting("NOXWIN_SHARED_FUZZ_FROM", 0);
    std::map<std::string, int> reached;
    for (unsigned long round = 0; round < rounds; ++round) {
        std::vector<std::pair<const SharedFile*, Planned>> damaged;
        const std::size_t count = 1 + draw.below(3);
        for (std::size_t n = 0; n < count; ++n) {
            const SharedFile& file = files[draw.below(files.size())];
            const std::string keptPath = (beforeClose.path() + "/program/") +
                                         (file.inProgramFolder ? "" : "DATASET/") + file.name;
            const std::string start =
                fs::is_regular_file(keptPath) ? readBytes(keptPath) : file.planted;
            damaged.emplace_back(&file, planDamage(draw, start, kinds));
        }
        if (round < from) continue;
        std::string what = "round " + std::to_string(round) + ":";
        for (const auto& [file, planned] : damaged) what += " " + file->name + " " + planned.what;
        SCOPED_TRACE(what);

        restore();
        writeBytes(precious, "arvokas");
        // The sale's and the close's: the journal's new records and the pointers into it, the
        // product's stock and the key of a sale paid at once.
        std::vector<MayChange> mayChange =
            testing_support::voucherRecords(data(), {.products = {products}});
        std::vector<std::string> wholeFiles = {"DALMO.01@", "DALMO.01L", "DALMO.UND", "DALMO.RWL",
                                               "DALMO.KP"};
        for (const auto& [file, planned] : damaged) {
            const std::string path = (file->inProgramFolder ? program.path() : data()) + file->name;
            fs::remove_all(path);
            if (planned.damage == FileDamage::Kind) {
                testing_support::plant(planned.kind, path, precious);
            } else if (planned.damage != FileDamage::Gone) {
                writeBytes(path, planned.bytes);
            }
            wholeFiles.push_back(file->name);
            // An import file the login finds is taken in: its products, customers or suppliers
            // added, each with its key sorted in.
            if (file->name.ends_with("-tie.txt") && planned.damage != FileDamage::Gone) {
                for (const char* name : {"DALMO.001", "DALMO.005", "DALMO.006"})
                    mayChange.push_back(MayChange::whole(name));
                for (const char* name : {"DALMO.002", "DALMO.003", "DALMO.014"})
                    mayChange.push_back(MayChange::from(name, kept.records(name) + 1));
            }
        }
        const DataSetBefore before(data());

        const auto outcome = testing_support::runInChild([&] { return cashiersRun(); });

        // A run left hanging is killed, and a sanitizer's report ends the child: either fails
        // this round alone, and the fuzz goes on.
        EXPECT_TRUE(outcome.ended) << "hung or died";
        if (!outcome.ended) continue;
        const auto boxes = testing_support::boxesOf(outcome.said);
        SCOPED_TRACE(platform::toUtf8(outcome.said.substr(0, outcome.said.find('\x1e'))) +
                     testing_support::boxesInUtf8(boxes));
        ++reached[outcome.said.substr(0, std::min(outcome.said.find('\x1e'), std::size_t{80}))];
        EXPECT_EQ(readBytes(precious), "arvokas");
        // The control record holds the till's own number in its work folder, which for till 01
        // is the data folder: a number changed there is the till's setting, and the till that
        // starts under it makes its pointers.
        const bool tillNumberDamaged =
            std::any_of(damaged.begin(), damaged.end(),
                        [](const auto& d) { return d.first->name == "DALMO.000"; });
        if (tillNumberDamaged) {
            for (const auto& entry : fs::directory_iterator(data())) {
                const std::string name = entry.path().filename().string();
                if (name.starts_with("DALMO.") && name.ends_with('H') &&
                    !before.bytes.contains(name))
                    mayChange.push_back(MayChange::whole(name));
            }
        }
        EXPECT_EQ(before.wrongAfter(mayChange, wholeFiles), "");
    }
    for (const auto& [how, times] : reached) std::cout << times << " x " << how << "\n";
}

}  // namespace
}  // namespace app
