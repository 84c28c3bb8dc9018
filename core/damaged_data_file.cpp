#include "core/damaged_data_file.h"

#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace core {

using namespace platform::literals;

DamagedDataFile setAsideDamaged(const std::string& path, const std::string& finding,
                                const std::string& state) {
    std::string aside = path + ".VIALLINEN";
    for (int n = 2; platform::fileExists(aside); ++n)
        aside = path + ".VIALLINEN" + std::to_string(n);
    platform::renameFile(path, aside);
    const auto slash = path.find_last_of('/');
    platform::flushFolder(slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
    return DamagedDataFile("Tietokansion tiedosto "_w + path + " on vioittunut: " + finding +
                           ". Siitä ei tehty mitään, vaan se siirrettiin nimelle "_w + aside +
                           ". " + state);
}

void tellDamagedDataFile(Till& till, const DamagedDataFile& damaged) {
    till.boxes.show(damaged.what(), ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

}  // namespace core
