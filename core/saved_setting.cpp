#include "core/saved_setting.h"

#include <stdexcept>

#include "core/till.h"
#include "ui/message_box.h"

namespace core {

bool saveSetting(Till& till, const std::string& section, const std::string& key,
                 const std::string& value) {
    try {
        till.registry.set(section, key, value);
        return true;
    } catch (const std::runtime_error& error) {
        till.boxes.show(error.what(), ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
        return false;
    }
}

}  // namespace core
