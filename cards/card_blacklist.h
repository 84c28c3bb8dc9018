#pragma once
// The card blacklist: at login the banks' blacklist files are taken into it, behind the progress
// window cdsal, and the two status lines of the login window (till.users.blacklistStatusLines) tell
// how current it is.
//
// STAND-IN until the payment cards are built: records its call ("importCardBlacklist") in
// Till::standInCalls, takes no file and leaves the status lines as they are, as the import does
// when it has nothing to report.

namespace core {
struct Till;
}  // namespace core

namespace cards {

void importCardBlacklist(core::Till& till);

}  // namespace cards
