/*
 * Cuts a line at its TABs into converted fields, finds the first field that is not text, and words
 * the refusals shown to the user. A refused line and the box that lists such lines share one
 * ending, and by that ending the box tells which reasons its heading must give.
 */
#include "core/import_line.h"

#include <algorithm>
#include <string>

#include "platform/code_pages.h"
#include "platform/text.h"

namespace core {

using namespace platform::literals;

namespace {

// The end of a refused line's name that says a field was not text.
std::string notTextEnding() {
    return "): merkki, joka ei ole tekstiä"_w;
}

}  // namespace

ImportLine splitImportLine(std::string_view line) {
    ImportLine split;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t')) {
        // The limit is tested only when a further TAB turns up, so 20 fields followed by loose
        // text still count as whole.
        if (split.count == kImportFieldLimit) {
            split.split = ImportLineSplit::FieldsLeftOut;
            break;
        }
        split.fields[split.count] = platform::dosToAnsi(platform::trimRight(line.substr(0, tab)));
        ++split.count;
        line.remove_prefix(tab + 1);
    }
    return split;
}

std::size_t fieldNotText(const ImportLine& line) {
    // Fields past the count are not looked at; the result counts from 1, which leaves 0 free for
    // "none".
    for (std::size_t n = 0; n < line.count; ++n) {
        if (!std::all_of(line.fields[n].begin(), line.fields[n].end(), platform::isWindows1252Text))
            return n + 1;
    }
    return 0;
}

std::string notTextRefusal(std::size_t number, std::size_t field) {
    return "rivi "_w + std::to_string(number) + " (kenttä "_w + std::to_string(field) +
           notTextEnding();
}

std::string refusedImportLinesText(const std::string& fileName,
                                   const std::vector<std::string>& refused) {
    // One line with this ending is enough for the heading to name both reasons.
    const bool notText = std::any_of(refused.begin(), refused.end(), [](const std::string& line) {
        return line.ends_with(notTextEnding());
    });
    std::string text = "Näitä tiedoston "_w + fileName +
                       (notText ? " rivejä ei tuotu, koska niiden luku ei mahdu kenttäänsä tai "
                                  "niissä on merkki, joka ei ole tekstiä:"_w
                                : " rivejä ei tuotu, koska niiden luku ei mahdu kenttäänsä:"_w);
    for (const std::string& line : refused) text += "\r\n" + line;
    return text;
}

}  // namespace core
