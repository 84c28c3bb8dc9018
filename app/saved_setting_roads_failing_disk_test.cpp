// The settings the till saves on its own roads, each saved while the settings file's disk (the
// user's home, apart from the program and data folders) fails for good from any write, flush or
// rename of the settings file on, until the first box, when room is made: the data set chosen in
// the login window, the data folder at login, the transfer program's start-up word after an
// export, the program folder at start and the settlement's running number at the day close. Every
// box names the settings file and its cause and, when the value is not stored, says so with what to
// do; the user's own repeat on the road (Enter on the list again, the next login, export or start,
// Retry in the number's box) stores it, and the settings file then holds the bytes of an uncut
// run, with no work file left beside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/program_start.h"
#include "core/login_initialisation.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "dayclose/dayclose_state.h"
#include "dayclose/export_batch.h"
#include "dayclose/settlement_file.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "users/login_window.h"

namespace app::saved_setting_roads_testing {

using testing_support::DiskError;
using testing_support::FailingDiskRow;
using testing_support::TempFolder;
using testing_support::TestTill;
using namespace platform::literals;

// The program started as a user starts it: the program folder of its own with the data set
// DATASET beneath it (till 01, its work folder the data folder), the settings file elsewhere.
struct StartedTill {
    TestTill t;
    TempFolder program;
    TempFolder executable;
    ProgramEnvironment environment{program.path(), executable.path(), t.folder->file("noxwin.lock"),
                                   t.launcher};

    StartedTill() {
        testing_support::installShippedTables(program.path());
        for (const char* shipped : {"DALMO.MSG", "DALMO.rpt"}) {
            std::filesystem::copy_file(testing_support::resourceFolder() + shipped,
                                       program.file(shipped));
        }
        t.driver.whenModal("cfsala", [this] { t.driver.typeText("1234\r"); });
    }
    void start() { startProgram(*t, environment); }
};

struct Road {
    const char* name;
    // The start of the box of a value not stored.
    std::string notStored;
    // Brings the till to the road; `arm` arms the fault where the user's step begins.
    std::function<void(StartedTill&, const std::function<void()>& arm)> act;
    // The user's repeat of the step once told that the value is not stored; none when it comes
    // with the next process.
    std::function<void(StartedTill&)> repeat;
};

// The values of section "Asiakas" a start saves, and the start of the box of each not stored.
struct StartValue {
    const char* key;
    std::string notStored;
};
const StartValue kStartValues[] = {
    {"Polku", "Ohjelmakansiota ei tallennettu"},
    {"L\xe4ht\xf6", "Valittua myym\xe4l\xe4\xe4 ei tallennettu"},
    {"Datat", "Tietokannan kansiota ei tallennettu"},
};

void exportAndEnterMenu(StartedTill& s) {
    core::switchModule(*s.t, core::kSaleJob);
    s.t->reportEngine.exportPending = true;
    core::switchModule(*s.t, core::kMenuJob);
}

void settleDay(StartedTill& s) {
    TestTill& t = s.t;
    t->dayclose.accountTotals.clear();
    dayclose::AccountTotalRecord& account = t->dayclose.accountTotals.emplace_back();
    account.accountName = "MYYNTI";
    account.balance = platform::Currency::fromRaw(-10'000 * 100);
    dayclose::DirectAppender direct;
    dayclose::appendSettlementFile(*t, dayclose::composeSettlementFile(*t), direct);
}

std::vector<Road> roads() {
    return {
        {"DataSetChoice", "Valittua myymälää ei tallennettu kassan asetuksiin"_w,
         [](StartedTill& s, const std::function<void()>& arm) {
             // Two data sets: the login window lists them and Enter takes the one chosen.
             s.t->programFolder = s.t.folder->path();
             testing_support::installShippedTables(s.t->programFolder);
             s.t.folder->subfolder("A-KAUPPA");
             s.t.folder->subfolder("VARASTO");
             users::LoginWindow& login = users::loginWindow(*s.t);
             login.show();
             arm();
             s.t.driver.typeText("\r");
         },
         [](StartedTill& s) {
             s.t.driver.pressKey(ui::kKeyUp);
             s.t.driver.typeText("\r");
         }},
        {"DataFolderAtLogin", "Tietokannan kansiota ei tallennettu kassan asetuksiin",
         [](StartedTill& s, const std::function<void()>& arm) {
             s.start();
             arm();
             EXPECT_TRUE(core::prepareDataSetAtLogin(*s.t));
         },
         [](StartedTill& s) { EXPECT_TRUE(core::prepareDataSetAtLogin(*s.t)); }},
        {"TransferStartAfterExport",
         "Siirto-ohjelman käynnistystapaa (AutoStart) ei tallennettu kassan asetuksiin"_w,
         [](StartedTill& s, const std::function<void()>& arm) {
             s.start();
             s.t->registry.set("ZidadIdo", "DizerIvo", s.executable.path());
             s.t->registry.set("ZidadIdo", "AutoStart", "gen");
             testing_support::writeBytes(s.executable.file("ZidadIdo.Exe"), "");
             arm();
             exportAndEnterMenu(s);
         },
         exportAndEnterMenu},
        {"ProgramFolderAtStart", "Ohjelmakansiota ei tallennettu kassan asetuksiin",
         [](StartedTill& s, const std::function<void()>& arm) {
             arm();
             s.start();
         },
         // The next start comes with the next process.
         nullptr},
        {"SettlementNumber", "Tilitysnumeroa 42 ei tallennettu"_w,
         [](StartedTill& s, const std::function<void()>& arm) {
             s.start();
             s.t->registry.set("Tilit", "TilitysTiedosto", "TILITYS.DAT");
             s.t->registry.set("Tilit", "TilitysNumero", "41");
             s.t.clock->set(platform::dayNumber(2024, 3, 5) + 0.75);
             arm();
             settleDay(s);
         },
         // Retry in the number's box, answered once room is made, is the repeat.
         [](StartedTill&) {}},
    };
}

struct RoadCase {
    std::size_t road;
    DiskError disk;
};

// What a row leaves: the boxes, whether the fault was met, the settings file's folder.
struct RoadRow {
    FailingDiskRow row;
    bool notStored = false;
    // The start's values, "<ei>" for one absent.
    std::vector<std::string> startValues;
    // The settings file and its work files at the row's end.
    testing_support::FolderBytes settingsFolder;
};

// Every row runs in folders of its own: the files compare with the folders named alike.
std::string withFoldersNamed(std::string text, const StartedTill& s) {
    for (const auto& [folder, name] :
         {std::pair{s.t.folder->path(), "<kassa>/"}, std::pair{s.program.path(), "<ohjelma>/"},
          std::pair{s.executable.path(), "<ohjelmat>/"}}) {
        for (std::size_t at = text.find(folder); at != std::string::npos;
             at = text.find(folder, at + 1)) {
            text.replace(at, folder.size(), name);
        }
    }
    return text;
}

testing_support::FolderBytes settingsFiles(const StartedTill& s) {
    testing_support::FolderBytes files;
    for (auto& [name, bytes] : testing_support::folderBytes(s.t.folder->path())) {
        if (name.starts_with("registry") && !name.ends_with(".lock"))
            files[name] = withFoldersNamed(bytes, s);
    }
    return files;
}

RoadRow runRoad(const Road& road, int error, std::optional<int> call) {
    StartedTill s;
    RoadRow out;
    FailingDiskRow& row = out.row;
    const std::string settings = s.t.folder->file("registry-01.ini");
    // The settings file's own calls: its name and its work files' names begin alike.
    const std::string disk =
        std::filesystem::canonical(s.t.folder->path()).string() + "/registry-01.ini";
    road.act(s, [&] {
        s.t.boxes.clear();
        row.armWith(s.t, [&]() -> std::function<bool()> {
            if (!call) return nullptr;
            return testing_support::armFailingDisk(*call, error, disk);
        });
    });
    row.end();
    row.expectInUserWords(settings);
    out.notStored = !row.told.empty() && row.told.back().prompt.rfind(road.notStored, 0) == 0;
    if (out.notStored && road.repeat) road.repeat(s);
    for (const StartValue& value : kStartValues)
        out.startValues.push_back(
            withFoldersNamed(s.t->registry.get("Asiakas", value.key, "<ei>"), s));
    out.settingsFolder = settingsFiles(s);
    return out;
}

class SavedSettingRoadFailingDisk : public testing::TestWithParam<RoadCase> {};

TEST_P(SavedSettingRoadFailingDisk, IsToldTrulyAndStoredByTheRepeat) {
    const RoadCase c = GetParam();
    const Road road = roads()[c.road];
    const RoadRow uncut = runRoad(road, c.disk.error, std::nullopt);
    EXPECT_TRUE(uncut.row.told.empty());
    int met = 0;
    for (int call = 1;; ++call) {
        SCOPED_TRACE("the disk failing from call " + std::to_string(call));
        ASSERT_LT(call, 50);
        const RoadRow cut = runRoad(road, c.disk.error, call);
        if (!cut.row.met) break;
        ++met;
        EXPECT_FALSE(cut.row.told.empty());
        if (road.repeat) {
            EXPECT_EQ(cut.settingsFolder, uncut.settingsFolder);
        } else {
            // Each of the start's values is stored as in the uncut start, or told not stored and
            // absent.
            for (std::size_t i = 0; i < std::size(kStartValues); ++i) {
                bool told = false;
                for (const ui::ShownBox& box : cut.row.told)
                    told = told || box.prompt.rfind(kStartValues[i].notStored, 0) == 0;
                EXPECT_EQ(cut.startValues[i], told ? "<ei>" : uncut.startValues[i])
                    << kStartValues[i].key;
            }
        }
    }
    EXPECT_GT(met, 2);
}

std::vector<RoadCase> roadCases() {
    std::vector<RoadCase> cases;
    for (std::size_t road = 0; road < roads().size(); ++road) {
        for (const DiskError& disk : testing_support::kDiskErrors) cases.push_back({road, disk});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Errors, SavedSettingRoadFailingDisk, testing::ValuesIn(roadCases()),
                         [](const auto& info) {
                             return std::string(roads()[info.param.road].name) + "_" +
                                    info.param.disk.name;
                         });

}  // namespace app::saved_setting_roads_testing
