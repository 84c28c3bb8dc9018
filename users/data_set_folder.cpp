#include "users/data_set_folder.h"

#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/text.h"
#include "users/data_set_name.h"

namespace users {

bool isDataSetFolder(const std::string& programFolder, const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    if (platform::upperCase(dataSetName(name)) == "BACKUP") return false;
    const std::string folder = programFolder + name;
    if (platform::notPlainFileAt(folder) != platform::NotPlainFile::Folder) return false;
    // The program's own data set folder is one whatever it holds yet: a shop may lay the first
    // product feed there before the first start.
    if (platform::upperCase(name) == "DATASET") return true;
    // A data set that lost its system file is still one: its login tells what is missing.
    if (!platform::listFolder(folder, "DALMO.*").empty()) return true;
    return name.find('.') == std::string::npos && platform::folderIsEmpty(folder);
}

}  // namespace users
