#pragma once
// The one argument the till gives its companions: a fixed number of digits followed directly by
// the program folder ("001017/opt/kassa/").

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace companions {

struct CompanionArgument {
    std::string digits;
    std::string folder;  // Windows-1252, ending with "/"
};

// Nothing when the argument does not begin with `digitCount` digits or names no folder.
std::optional<CompanionArgument> parseCompanionArgument(std::string_view argument,
                                                        std::size_t digitCount);

// The text file `name` of the folder, found without regard to the case of the name.
std::string fileInFolder(const CompanionArgument& argument, const std::string& name);

}  // namespace companions
