/*
 * Lays the application's settings out as text lines drawn like a registry tree. settingsTreeLines
 * writes the fixed branch down to the first section, then that section's values, then each later
 * section under a connector of its own. Value rows are made in one place, treeValueLine, which
 * keeps them to one line of limited width.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "reports/special_listings.h"

namespace reports {

namespace {

constexpr std::size_t kBranchIndent = 35;
constexpr std::size_t kTreeLineWidth = 98;
constexpr int16_t kValueNameWidth = 17;
constexpr std::array kLaterSections = {"Kuitit", "Tilit", "Printteri", "Muuntotaulu", "Argox"};

// The registry key that holds the settings of applications: the folder above the application's
// own settings folder.
std::string applicationsKeyName(const platform::Registry& registry) {
    return platform::toWindows1252(registry.file().parent_path().parent_path().filename().string());
}

std::string treeValueLine(const std::string& name, std::string data) {
    // Works on its own copy of the data: line breaks become spaces so that one value stays one
    // row.
    std::replace(data.begin(), data.end(), '\r', ' ');
    std::replace(data.begin(), data.end(), '\n', ' ');
    std::string line = std::string(kBranchIndent, ' ') + "|____________ " +
                       core::padRight(name, kValueNameWidth) + "= " + data;
    // Long data loses its end here; the name and the tree drawing stand before it.
    if (line.size() > kTreeLineWidth) line.resize(kTreeLineWidth);
    return line;
}

void addTreeValues(std::vector<std::string>& lines, const platform::Registry& registry,
                   const std::string& section) {
    for (const auto& [name, data] : registry.section(section))
        lines.push_back(treeValueLine(name, data));
}

}  // namespace

std::vector<std::string> settingsTreeLines(const platform::Registry& registry) {
    std::vector<std::string> lines = {
        "HKEY_CURRENT_USER", "|_ Software", "   |_ " + applicationsKeyName(registry),
        "      |_ Daskivorn Oy", "         |________________________ Asiakas"};
    addTreeValues(lines, registry, "Asiakas");
    for (const std::string section : kLaterSections) {
        lines.push_back(std::string(kBranchIndent, ' ') + "|");
        // Connector and name are written before the values are read, so a section that yields none
        // still shows its heading.
        lines.push_back(std::string(kBranchIndent, ' ') + section);
        addTreeValues(lines, registry, section);
    }
    return lines;
}

}  // namespace reports
