/*
 * Chooses the advice for a failed change by the error's dynamic type, falling back to the caller's
 * own words.
 */
#include "core/other_till_words.h"

#include "core/till_state_folder.h"
#include "platform/file.h"
#include "platform/text.h"

namespace core {

using namespace platform::literals;

std::string waitForOtherTill() {
    return "Odota, että toinen kassa saa työnsä valmiiksi."_w;
}

std::string whatToDoAfter(const std::exception& error, const std::string& otherwise) {
    // The pointer cast gives null for another type instead of throwing; a FileError without a
    // sharing conflict goes on to the next check.
    const auto* const fileError = dynamic_cast<const platform::FileError*>(&error);
    if (fileError != nullptr && fileError->isSharingConflict())
        return waitForOtherTill() + " Yritä sitten uudelleen."_w;
    if (dynamic_cast<const OwnFolderError*>(&error) != nullptr)
        return "Tarkista, että kassan käyttäjän omassa kansiossa on tilaa ja että käyttäjä saa "
               "kirjoittaa siihen, ja yritä uudelleen."_w;
    return otherwise;
}

}  // namespace core
