/*
 * Turns a folder path into a display name, so "shops/KAUPPA//" gives "Kauppa".
 */
#include "users/data_set_name.h"

#include "platform/text.h"

namespace users {

std::string dataSetName(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    const std::size_t slash = folder.find_last_of('/');
    const std::string_view last =
        slash == std::string_view::npos ? folder : folder.substr(slash + 1);
    // An empty path, or one of slashes alone, ends here with an empty name.
    if (last.empty()) return {};
    return platform::upperCase(last.substr(0, 1)) + platform::lowerCase(last.substr(1));
}

}  // namespace users
