#pragma once
// A till's receipt printer as a device file ("Portti" LPT1 of section "Kuitit", the file named
// for LPT1 in section "Laitteet"), with no rest time and a form feed after each text, so that a
// test reads back the texts the printer received, in order, as their lines.

#include <string>
#include <utility>
#include <vector>

#include "core/till.h"
#include "platform/file.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

// What the receipt printer receives to open the cash drawer.
inline const std::string kKick{"\x1bp\x00\x19\xfa", 5};

class ReceiptDevice {
  public:
    ReceiptDevice(core::Till& till, std::string path) : path_(std::move(path)) {
        till.registry.set("Kuitit", "Portti", "LPT1");
        till.registry.set("Kuitit", "Viive", "0");
        till.registry.set("Kuitit", "Leikkuri", "012");
        till.registry.set("Laitteet", "LPT1", path_);
        writeBytes(path_, "");
    }

    std::string bytes() const { return readBytes(path_); }
    // Each text the printer received, as its lines.
    std::vector<std::vector<std::string>> texts() const { return textsOf(bytes()); }
    // The same of bytes that a printer received by another route.
    static std::vector<std::vector<std::string>> textsOf(const std::string& all) {
        std::vector<std::vector<std::string>> printed;
        for (std::size_t at = 0; at < all.size();) {
            const std::size_t end = all.find('\x0c', at);
            const std::string text = all.substr(at, end - at);
            std::vector<std::string> lines;
            for (std::size_t line = 0; line < text.size();) {
                const std::size_t lineEnd = text.find("\r\n", line);
                lines.push_back(text.substr(line, lineEnd - line));
                line = lineEnd == std::string::npos ? text.size() : lineEnd + 2;
            }
            printed.push_back(lines);
            at = end == std::string::npos ? all.size() : end + 1;
        }
        return printed;
    }

  private:
    std::string path_;
};

}  // namespace testing_support
