/*
 * Handles what follows a purge already stored, so a failure here is told as a missing extra and
 * not as a failed purge.
 */
#include "admin/purge_retry.h"

#include "admin/print_after_stored_change.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"

namespace admin {

using namespace platform::literals;

bool retryAfterPurge(core::Till& till, const std::string& missing, std::string reason,
                     const std::function<void()>& step) {
    // The question comes before step is run, so reason must already hold the failure that led
    // here.
    while (retryAskedAfterStored(till, "Vanhat tiedot on poistettu"_w, missing, reason)) {
        try {
            step();
            // Only a FileError leads back to the question; other exceptions leave the function.
            return true;
        } catch (const platform::FileError& error) {
            reason = error.what();
        }
    }
    return false;
}

void printPurgeTable(core::Till& till, ui::ListBox& table) {
    printAfterStoredChange(
        till, table,
        {"Vanhat tiedot on poistettu"_w,
         "poiston taulukkoa ei tulostettu (Peruuta jättää sen tulostamatta)"_w,
         "sen taulukon tulostusta ei saatu merkittyä muille kassoille (taulukkoa ei tulosteta "
         "uudelleen)"_w,
         "poiston taulukko"});
}

}  // namespace admin
