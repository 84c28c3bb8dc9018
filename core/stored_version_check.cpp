#include "core/stored_version_check.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/data_upgrade.h"
#include "core/item_record_length.h"
#include "core/login_initialisation.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace core {

using namespace platform::literals;

namespace {

// The version below which the item records were 280 bytes long.
constexpr float kWideItemsVersion = 4.081f;
// The version from which the amounts are counted in euros, and the name the upgrade gave them.
constexpr float kEuroVersion = 5.099f;
constexpr std::string_view kEuroName = "euro";

// A length only the old 280-byte records make: whole records of that length and not of the
// current one. A length both make (every 89 old records are 70 current ones) proves nothing.
bool onlyOldRecords(int64_t length) {
    return length % kOldItemRecordLength == 0 && length % kItemRecordLength != 0;
}

std::string shown(float version) {
    return versionText(static_cast<double>(version));
}

// What the files say against the stored version, in Finnish; nothing when they agree with it.
std::optional<std::string> contradiction(const Till& till, float version) {
    if (!std::isfinite(version)) return "se ei ole luku"_w;
    if (version > kCurrentDataVersion)
        return "se on uudempi kuin ohjelman oma versio "_w + shown(kCurrentDataVersion);
    if (version < kOldestDataVersion)
        return "se on vanhempi kuin vanhin versio, josta tietokannan voi päivittää ("_w +
               shown(kOldestDataVersion) + ")";
    const int64_t items = till.files.at(kItemSlot).size();
    const int64_t versions = till.files.at(kItemHistorySlot).size();
    const bool oldItems =
        items > 0 && onlyOldRecords(items) && (versions == 0 || onlyOldRecords(versions));
    if (version < kWideItemsVersion && !oldItems)
        return "tuotetiedostot DALMO.002 ("_w + std::to_string(items) + " tavua) ja DALMO.003 (" +
               std::to_string(versions) +
               " tavua) eivät ole sen vanhan version 280 tavun tietueita"_w;
    if (version >= kWideItemsVersion && onlyOldRecords(items))
        return "tuotetiedostossa DALMO.002 ("_w + std::to_string(items) +
               " tavua) on vanhempien versioiden 280 tavun tietueita"_w;
    if (version < kEuroVersion && till.controlRecord.currencyName.view() == kEuroName)
        return "rahayksikkö on jo \"euro\", jonka vasta versio "_w + shown(kEuroVersion) +
               " otti käyttöön"_w;
    return std::nullopt;
}

}  // namespace

bool storedVersionBelievable(Till& till) {
    const float version = till.controlRecord.dataVersion;
    if (version == kCurrentDataVersion) return true;
    const std::optional<std::string> found = contradiction(till, version);
    if (!found) return true;
    const std::string named = std::isfinite(version) ? " " + shown(version) : std::string();
    till.boxes.show("Tietokannan versio"_w + named + " (DALMO.000) on vioittunut kansiossa " +
                        till.workFolder + ": " + *found +
                        ".\nKirjautuminen keskeytetään, eikä tietokantaan kirjoiteta mitään. "
                        "Sulje muut kassat ja ota yhteys tukeen: versio korjataan, tai tiedosto "
                        "palautetaan varmistuksesta."_w,
                    ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
    return false;
}

}  // namespace core
