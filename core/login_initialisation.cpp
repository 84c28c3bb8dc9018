#include "core/login_initialisation.h"

#include <cstdio>
#include <locale>
#include <stdexcept>

#include "core/customer_display.h"
#include "core/data_upgrade.h"
#include "core/first_records.h"
#include "core/menu_window.h"
#include "core/new_data_set.h"
#include "core/record_files.h"
#include "core/saved_setting.h"
#include "core/settings_import.h"
#include "core/startup_check.h"
#include "core/system_records.h"
#include "core/till.h"
#include "core/till_id.h"
#include "core/till_marker.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace core {

using namespace platform::literals;

namespace {

char localeDecimalSeparator() {
    try {
        return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    } catch (const std::runtime_error&) {
        // No usable locale in the environment.
        return '.';
    }
}

// Holds no more than one record of the given length, whole or torn.
bool holdsAtMostOne(const Till& till, int slot, std::size_t recordLength) {
    return till.files.at(slot).size() <= static_cast<int64_t>(recordLength);
}

// DALMO.000 is written last when a data set is made: until it holds every system record, the
// data set is not finished.
bool isFinished(const Till& till) {
    return recordCount(till.files.at(kSystemSlot), ControlRecord::kSize) >= kSystemRecordCount;
}

// An unfinished data set is made (again) only where the other files hold no more than a creation
// cut short leaves: at most the main user, its index entry and the first journal record. More
// beside a short DALMO.000 means the system records were lost; a new set of them would pair the
// defaults (till "01", number series from 0) with the old data.
bool mayCreateDataSet(Till& till) {
    if (holdsAtMostOne(till, kItemIndexSlot, IndexEntryRecord::kSize) &&
        holdsAtMostOne(till, kItemSlot, users::PersonRecord::kSize) &&
        holdsAtMostOne(till, kJournalSlot, LogRecord::kSize) &&
        till.files.at(kItemHistorySlot).size() == 0 && till.files.at(kKeySlot).size() == 0)
        return true;
    till.boxes.show(
        "Tietokannan järjestelmätietueet puuttuvat: DALMO.000 on tyhjä tai vajaa, vaikka "
        "kansiossa "_w +
            till.workFolder +
            " on muita tietoja.\nKirjautuminen keskeytetään. Palauta tietokanta "
            "varmistuksesta."_w,
        ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
    return false;
}

// The data folder by the till id and the stored data path; empty (after a message) when the path
// names a folder that cannot be the data folder.
std::string decideDataFolder(Till& till) {
    const std::string dataPath = till.storeRecord.dataPath.trimmed();
    if (dataPath.empty() || till.storeRecord.tillId.str() == "01") return till.workFolder;
    std::string folder = dataPath;
    if (folder.back() != '/') folder += '/';
    if (platform::upperCase(folder) == platform::upperCase(till.workFolder)) return folder;
    if (platform::folderExists(folder) &&
        platform::fileLength(platform::resolvePath(folder + "DALMO.000")) > 0)
        return folder;
    till.boxes.show("Kassan tietopolun kansio "_w + folder +
                        " ei ole käytettävissä: kansiota ei löydy tai siinä ei ole tietokantaa "
                        "(DALMO.000).\nTarkista yhteys tietokansioon ja kassan tietopolku."_w,
                    ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
    return {};
}

// The till id names the files the till writes in the data folder and goes into every journal
// record: a damaged one is told before any of them is made.
bool tillIdSound(Till& till) {
    if (isTillId(till.storeRecord.tillId.view())) return true;
    till.boxes.show("Kassan tunnus on vioittunut tiedostossa "_w + till.workFolder +
                        "DALMO.000: siinä on merkki, joka ei voi olla kassan tunnuksessa, tai se "
                        "on tyhjä.\nKirjautuminen keskeytetään. Palauta tietokanta "
                        "varmistuksesta."_w,
                    ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
    return false;
}

}  // namespace

std::string versionText(double version) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", version);
    std::string shown(text);
    for (char& c : shown) {
        if (c == '.') c = localeDecimalSeparator();
    }
    return shown;
}

bool prepareDataSetAtLogin(Till& till) {
    till.files.closeAll();
    // Without a till id no till lock is taken, so the bracket opens the work folder's files only.
    till.storeRecord.tillId = "";
    till.dataFolder = till.workFolder;

    WriteModeScope bracket(till);
    importRegistrySettings(till);
    importAccountMapping(till);
    if (!isFinished(till)) {
        if (!mayCreateDataSet(till)) {
            // The settings taken over from the machine stay, as they would with a data set.
            bracket.commit();
            return false;
        }
        createDefaultDatabase(till);
    }
    readSystemRecords(till);
    if (!tillIdSound(till)) {
        till.storeRecord.tillId = "";
        bracket.commit();
        return false;
    }
    // A step the upgrade could not do yet keeps the data set from use; the steps before it stay.
    if (!upgradeData(till)) {
        bracket.commit();
        return false;
    }
    MenuWindow& menu = menuWindow(till);
    menu.versio.setCaption(versionText(kProgramVersion));
    bracket.commit();

    setCustomerDisplayText(till, CustomerDisplayOperation::Welcome, "");
    setCustomerDisplayText(till, CustomerDisplayOperation::Reset, "");

    const std::string dataFolder = decideDataFolder(till);
    if (dataFolder.empty()) return false;
    till.dataFolder = dataFolder;
    // Every till meets this, with a receipt printer or without, before it writes anything there.
    if (!firstRecordsSound(till)) return false;
    // Two tills on a mount that keeps the locks to each machine would not see each other's.
    if (!dataFolderMountAccepted(till, till.dataFolder, {till.storeRecord.tillId.str()}))
        return false;
    // The folder is in use whatever the settings file keeps: only the companions read it there.
    saveSetting(till, "Asiakas", "Datat", till.dataFolder,
                {"Tietokannan kansiota ei tallennettu kassan asetuksiin",
                 "Kassa käyttää kansiota "_w + till.dataFolder +
                     ", mutta lisäohjelmat voivat lukea asetuksista aiemman kansion. Kirjautuminen "
                     "jatkuu. Kansio tallennetaan uudelleen, kun kirjaudut seuraavan kerran: "
                     "vapauta levytilaa sitä ennen."_w,
                 "Tietokannan kansio on tallennettu"});

    writeTillMarker(till);
    till.settingsLoadedTime = 0;
    refreshSystemRecords(till);
    checkDatabaseAtStart(till);
    return true;
}

}  // namespace core
