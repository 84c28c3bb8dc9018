#include "core/import_line.h"

#include <string>

#include "platform/code_pages.h"
#include "platform/text.h"

namespace core {

ImportLine splitImportLine(std::string_view line) {
    ImportLine split;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t')) {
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

}  // namespace core
