#pragma once
// How a data set is named to the user: by its folder.

#include <string>
#include <string_view>

namespace users {

// The last part of a folder path (a trailing "/" ignored), first character upper case and the
// rest lower case: ".../DATASET/" gives "Dataset".
std::string dataSetName(std::string_view folder);

}  // namespace users
