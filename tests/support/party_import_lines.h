#pragma once
// Lines of the customer and supplier import files as a test writes them.

#include <string>
#include <vector>

namespace testing_support {

// The fields, `count` in all (the rest empty), each ended by a TAB, and the line by CR LF.
inline std::string partyImportLine(std::vector<std::string> fields, std::size_t count) {
    fields.resize(count);
    std::string line;
    for (const std::string& field : fields) line += field + "\t";
    return line + "\r\n";
}

}  // namespace testing_support
