#include "app/escaped_error_box.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "core/other_till_words.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace app {

using namespace platform::literals;

namespace {

constexpr const char* kUnexpected = "Ohjelmassa tapahtui odottamaton virhe";

// The cause in the user's words. The program's own runtime errors and file errors are written for
// the user; the library's and the program's internal ones (a caller's mistake) are not, and go to
// the error output for whoever looks into it.
std::string describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::FileError& fileError) {
        return fileError.what();
    } catch (const std::filesystem::filesystem_error& fileSystem) {
        std::cerr << "noxwin: " << fileSystem.what() << '\n';
        return "Tiedostoa "_w + platform::toWindows1252(fileSystem.path1().string()) +
               " ei voi käyttää (käyttöjärjestelmän virhe numero "_w +
               std::to_string(fileSystem.code().value()) + ")";
    } catch (const std::system_error& system) {
        std::cerr << "noxwin: " << system.what() << '\n';
        return "Käyttöjärjestelmä ilmoitti virheen numero "_w +
               std::to_string(system.code().value());
    } catch (const std::runtime_error& runtime) {
        return runtime.what();
    } catch (const std::exception& internal) {
        std::cerr << "noxwin: " << internal.what() << '\n';
        return kUnexpected;
    } catch (...) {
        return kUnexpected;
    }
}

// What became of the saves of the operation that the error ended.
std::string whatWasUndone(core::Till& till) {
    if (till.writeModeDepth == 0) {
        // Its brackets have ended: each one committed whole, or was taken back at its end (or,
        // where that failed, is taken back before the next change or start).
        return "Toiminto keskeytyi. Sen valmiiksi tallennetut muutokset ovat tallessa; kesken "
               "jääneet on peruttu tai perutaan ennen seuraavaa tallennusta."_w;
    }
    // A bracket the error left open would keep the other tills waiting and its half-made change
    // on the disk.
    try {
        core::abandonWriteMode(till);
    } catch (const platform::FileError& rollback) {
        return std::string(rollback.what()) +
               ".\r\nToiminto keskeytyi. Sen kesken jääneet tallennukset perutaan, kun "
               "tietokansioon voi taas kirjoittaa."_w;
    }
    return "Toiminto keskeytyi, ja sen kesken jääneet tallennukset on peruttu."_w;
}

// A bracket that failed at its end closed the files: the program goes on reading them. A folder
// that cannot be opened now (made read only, its rights taken, gone) is told with the error, not
// let out of the box that tells it; the files open again at their next use.
std::string reopenDataFiles(core::Till& till) {
    if (till.writeModeDepth > 0 || till.dataFolder.empty() ||
        till.files.isOpen(core::kJournalSlot)) {
        return {};
    }
    try {
        core::manageDataFiles(till, 0);
    } catch (const platform::FileError& error) {
        return std::string("\r\n") + error.what() + ".";
    }
    return {};
}

// What the user is to do: a file another till holds is let go once that till's work is done,
// which no mending here would hasten.
std::string whatToDo(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::FileError& fileError) {
        if (fileError.isSharingConflict()) {
            return " "_w + core::waitForOtherTill() +
                   " Yritä sitten uudelleen. Jos tiedosto pysyy varattuna, tarkista, mikä "
                   "kassa sitä käyttää."_w;
        }
    } catch (...) {
    }
    return " Korjaa syy ja yritä uudelleen."_w;
}

}  // namespace

bool tellEscapedError(core::Till& till, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const core::ProgramExit&) {
        return false;
    } catch (const core::WriteDeclined&) {
        // The user chose this in the box that named the cause.
        return true;
    } catch (...) {
    }
    const std::string undone = whatWasUndone(till);
    const std::string reopened = reopenDataFiles(till);
    if (till.app != nullptr) till.app->screen().setMousePointer(ui::kPointerDefault);
    till.boxes.show(describe(error) + ".\r\n" + undone + reopened + whatToDo(error),
                    ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
    return true;
}

}  // namespace app
