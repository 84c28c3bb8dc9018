#include "app/escaped_error_box.h"

#include <string>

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

std::string describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::FileError& fileError) {
        return fileError.what();
    } catch (const std::exception& other) {
        return "Ohjelmassa tapahtui odottamaton virhe: "_w + other.what();
    } catch (...) {
        return "Ohjelmassa tapahtui odottamaton virhe.";
    }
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
    // A bracket the error left open would keep the other tills waiting and its half-made change
    // on the disk.
    std::string undone = "Toiminto keskeytyi, ja sen kesken jääneet tallennukset on peruttu."_w;
    if (till.writeModeDepth > 0) {
        try {
            core::abandonWriteMode(till);
        } catch (const platform::FileError& rollback) {
            undone = std::string(rollback.what()) +
                     ".\r\nToiminto keskeytyi. Sen kesken jääneet tallennukset perutaan, kun "
                     "tietokansioon voi taas kirjoittaa."_w;
        }
    }
    // A bracket that failed at its end closed the files: the program goes on reading them.
    if (till.writeModeDepth == 0 && !till.dataFolder.empty() &&
        !till.files.isOpen(core::kJournalSlot)) {
        core::manageDataFiles(till, 0);
    }
    if (till.app != nullptr) till.app->screen().setMousePointer(ui::kPointerDefault);
    till.boxes.show(describe(error) + ".\r\n" + undone + " Korjaa syy ja yritä uudelleen."_w,
                    ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
    return true;
}

}  // namespace app
