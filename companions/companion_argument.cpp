/*
 * Splits a companion program's single argument into its digits and folder, and resolves file names
 * inside that folder.
 */
#include "companions/companion_argument.h"

#include <algorithm>

#include "platform/file.h"

namespace companions {

std::optional<CompanionArgument> parseCompanionArgument(std::string_view argument,
                                                        std::size_t digitCount) {
    // An argument of exactly digitCount characters is refused too, since nothing is left for the
    // folder.
    if (argument.size() <= digitCount) return std::nullopt;
    const std::string_view digits = argument.substr(0, digitCount);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::string folder(argument.substr(digitCount));
    // fileInFolder joins by plain concatenation, so "/opt/kassa" must become "/opt/kassa/" here.
    if (!folder.ends_with('/')) folder += '/';
    return CompanionArgument{std::string(digits), folder};
}

std::string fileInFolder(const CompanionArgument& argument, const std::string& name) {
    return platform::resolvePath(argument.folder + name);
}

}  // namespace companions
