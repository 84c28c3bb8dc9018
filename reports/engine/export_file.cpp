#include "reports/engine/export_file.h"

#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace reports::engine {

using namespace platform::literals;

bool ExportFile::put(core::Till& till) const {
    const std::string target = platform::resolvePath(path_);
    try {
        core::replaceTextFile(target, content_);
        platform::flushFolder(target.substr(0, target.find_last_of('/') + 1));
        return true;
    } catch (const platform::FileError& error) {
        // What the failed write left under its own name is no export: the old file stands.
        platform::deleteFile(target + ".uusi");
        till.boxes.show("Tiedostoa "_w + path_ + " ei voitu kirjoittaa ("_w + error.what() +
                            "). Aiempi tiedosto on ennallaan."_w,
                        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
        return false;
    }
}

}  // namespace reports::engine
