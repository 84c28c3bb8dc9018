#include "products/serial_files.h"

#include "core/record_files.h"
#include "core/text_lines.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/product_file_name.h"

namespace products {

std::vector<std::string> readSerialStock(core::Till& till, std::string_view code) {
    const std::string path = productFilePath(till, code, "SER");
    std::vector<std::string> serials;
    if (!platform::fileExists(path)) return serials;
    for (const std::string& line :
         core::splitTextLines(platform::File::openSharedRead(path).readAll())) {
        std::string serial = platform::trim(line);
        if (!serial.empty()) serials.push_back(std::move(serial));
    }
    return serials;
}

void writeSerialStock(core::Till& till, std::string_view code,
                      const std::vector<std::string>& serials) {
    std::string content;
    for (const std::string& serial : serials) content += serial + "\r\n";
    core::replaceWithBracket(till, productFilePath(till, code, "SER"), content);
}

void appendSerialLog(core::Till& till, std::string_view code, std::string_view reference,
                     const std::vector<SerialMovement>& movements) {
    if (movements.empty()) return;
    std::string lines;
    for (const SerialMovement& movement : movements) {
        lines += std::string(reference) + '\t' + movement.sign + '\t' + movement.serial + "\r\n";
    }
    core::appendWithBracket(till, productFilePath(till, code, "LOG"), lines);
}

}  // namespace products
