/*
 * Judges a till id by its characters alone.
 */
#include "core/till_id.h"

#include <algorithm>

#include "platform/code_pages.h"

namespace core {

bool isTillId(std::string_view id) {
    // An empty id must stop here, as all_of would accept it.
    if (id.size() != 2 || id == "  ") return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return platform::isWindows1252Text(c) && c != '/' && c != '<' && c != '>';
    });
}

}  // namespace core
