/*
 * Indexes a folder's text files by upper-cased name and reads a product's file through that index,
 * so a file added after construction is not found.
 */
#include "reports/engine/product_text_files.h"

#include "platform/file.h"
#include "platform/text.h"

namespace reports::engine {

ProductTextFiles::ProductTextFiles(std::string folder) : folder_(std::move(folder)) {
    for (const std::string& name : platform::listFolder(folder_, "*.txt")) {
        // Of two names differing only in letter case, emplace keeps the one listed first.
        names_.emplace(platform::upperCase(name), name);
    }
}

std::optional<std::string> ProductTextFiles::read(const std::string& code) const {
    const std::string name = platform::trim(code);
    if (name.empty() || name.find_first_of("/\\:") != std::string::npos ||
        name.find("..") != std::string::npos) {
        return std::nullopt;
    }
    const auto found = names_.find(platform::upperCase(name + ".txt"));
    if (found == names_.end()) return std::nullopt;
    try {
        // The folder and name are joined directly, so the folder must end with its separator.
        return platform::File::openSharedRead(folder_ + found->second).readAll();
    } catch (const platform::FileError&) {
        // An unreadable description is no description: the product's notes stand in for it.
        return std::nullopt;
    }
}

}  // namespace reports::engine
