#include "core/import_line.h"

#include <string>

#include "core/till.h"
#include "platform/code_pages.h"
#include "platform/text.h"

namespace core {

ImportLineSplit splitImportLine(Till& till, std::string_view line) {
    const std::size_t maxFields = till.importFields.size() - 1;
    for (std::string& field : till.importFields) field.clear();
    std::size_t count = 0;
    bool leftOut = false;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t')) {
        if (count == maxFields) {
            leftOut = true;
            break;
        }
        ++count;
        till.importFields[count] = platform::dosToAnsi(platform::trimRight(line.substr(0, tab)));
        line.remove_prefix(tab + 1);
    }
    till.importFields[0] = std::to_string(count);
    return leftOut ? ImportLineSplit::FieldsLeftOut : ImportLineSplit::Whole;
}

}  // namespace core
