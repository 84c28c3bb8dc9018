// A setting saved while the disk of the settings file fails for good from any of its writes,
// flushes, renames or deletes on, until the first box, when room is made: the box says truly
// whether the value is in the file, with the cause and what to do; a value not stored leaves the
// file as it was and is stored by the save repeated (or by Retry where the box offers it); a value
// renamed into place whose folder flush failed is told as in place, never as not stored. Every row
// ends with the bytes of an uncut save and no work file left beside them.

#include "core/saved_setting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/till.h"
#include "platform/text.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using namespace platform::literals;
using testing_support::DiskError;
using testing_support::FailingDiskRow;

// The settings file before and after the save, as the file holds them byte for byte.
const std::string kBefore = "[Asiakas]\nPolku=/kassa/\n\n[Tilit]\nTilitysNumero=41\n\n";
const std::string kAfter = "[Asiakas]\nPolku=/kassa/\n\n[Tilit]\nTilitysNumero=42\n\n";

const SettingTexts kTexts{"Tilitysnumeroa ei tallennettu", "Tee näin."_w,
                          "Tilitysnumero on tallennettu"};

// What the system's error is called in the box.
std::string causeOf(int error) {
    return error == EIO     ? "virheen numero 5"
           : error == EROFS ? "levy on vain luettavissa"
                            : "levy on täynnä"_w;
}

struct SaveCase {
    DiskError disk;
    bool retry;
};

class SavedSettingFailingDisk : public testing::TestWithParam<SaveCase> {};

TEST_P(SavedSettingFailingDisk, IsToldTrulyAndStoredOnceRoomIsMade) {
    const SaveCase c = GetParam();
    testing_support::runFailingDiskTable([&](std::optional<int> call) {
        testing_support::TestTill t;
        const std::string file = t.folder->file("registry-01.ini");
        testing_support::writeBytes(file, kBefore);
        FailingDiskRow row;
        row.armAt(t, call, c.disk.error, t.folder->path());
        const SettingSaved saved = saveSetting(*t, "Tilit", "TilitysNumero", "42", kTexts, c.retry);
        row.end();
        if (c.retry) {
            // Each box offering Retry is told while nothing is stored.
            row.expectInUserWords(file);
            for (const ui::ShownBox& box : row.told) {
                if ((box.style & 0xF) == ui::kRetryCancel) {
                    EXPECT_EQ(box.prompt.rfind(kTexts.notStored, 0), 0u);
                }
            }
        } else {
            row.expectToldTruly(saved != SettingSaved::NotStored, kTexts.notStored, file);
        }
        for (const ui::ShownBox& box : row.told) {
            EXPECT_NE(box.prompt.find(causeOf(c.disk.error)), std::string::npos);
        }
        // What every reader of the file sees now.
        EXPECT_EQ(t->registry.get("Tilit", "TilitysNumero"),
                  saved == SettingSaved::NotStored ? "41" : "42");
        EXPECT_EQ(testing_support::readBytes(file),
                  saved == SettingSaved::NotStored ? kBefore : kAfter);
        if (saved == SettingSaved::InPlace) {
            EXPECT_EQ(row.told.size(), 1u);
            EXPECT_EQ(row.told.front().prompt.rfind(kTexts.stored, 0), 0u);
        }
        if (saved == SettingSaved::NotStored) {
            EXPECT_FALSE(c.retry);  // Retry, room made, stores it
            EXPECT_NE(row.told.back().prompt.find(kTexts.notStoredMeans), std::string::npos);
            // The user's own repeat, the disk mended.
            EXPECT_EQ(saveSetting(*t, "Tilit", "TilitysNumero", "42", kTexts, c.retry),
                      SettingSaved::Stored);
        }
        row.shown = {t->registry.get("Tilit", "TilitysNumero")};
        row.keep(t);
        return row;
    });
}

std::vector<SaveCase> saveCases() {
    std::vector<SaveCase> cases;
    for (const DiskError& disk : testing_support::kDiskErrors) {
        cases.push_back({disk, false});
        cases.push_back({disk, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Errors, SavedSettingFailingDisk, testing::ValuesIn(saveCases()),
                         [](const auto& info) {
                             return std::string(info.param.disk.name) +
                                    (info.param.retry ? "_Retry" : "_Ok");
                         });

}  // namespace
}  // namespace core
