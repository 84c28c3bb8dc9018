#pragma once
// Writing one registry value where a failure must not stop the till: the user is told what the
// settings file holds (the value not stored, or stored but not confirmed by the disk), the cause,
// and what to do, and the work goes on.

#include <string>

namespace core {

struct Till;

// What the value means to its user, in the words of the boxes.
struct SettingTexts {
    // The start of the box when the value is not stored ("Valittua myymälää ei tallennettu").
    std::string notStored;
    // What holds then and what to do ("Myymälä on käytössä nyt, mutta ...").
    std::string notStoredMeans;
    // The start of the box when the value is in place but the disk did not confirm it ("Valittu
    // myymälä on tallennettu").
    std::string stored;
};

enum class SettingSaved {
    Stored,
    // In the file, as every reader sees it, but not known to outlast a power cut.
    InPlace,
    NotStored,
};

// Saves the value, telling the user by a box when the write fails. With `retry` a box of a value
// not stored offers Retry, which writes the value again once the user has made room.
SettingSaved saveSetting(Till& till, const std::string& section, const std::string& key,
                         const std::string& value, const SettingTexts& texts, bool retry = false);

}  // namespace core
