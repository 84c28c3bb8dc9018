#pragma once
// The upgrade of data stored by older versions of the program.
//
// STAND-IN until the data upgrade is built: an empty step that only records its call
// ("upgradeData", with the write-mode depth) in Till::standInCalls and changes nothing. The login
// initialisation already calls it where the upgrade will run: inside its write-mode bracket, right
// after the five system records have been read.

namespace core {

struct Till;

void upgradeData(Till& till);

}  // namespace core
