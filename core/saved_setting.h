#pragma once
// Writing one registry value where a failure must not stop the till: the user is told that the
// setting was not saved, and the work goes on.

#include <string>

namespace core {

struct Till;

// false (after a message box) when the registry cannot be written.
bool saveSetting(Till& till, const std::string& section, const std::string& key,
                 const std::string& value);

}  // namespace core
