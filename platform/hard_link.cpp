/*
 * Only the existing name goes through resolvePath; linkat then makes the new name and fails rather
 * than replace one already in use.
 */
#include "platform/hard_link.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/file.h"
#include "platform/link_free_path.h"

namespace platform {

bool linkFile(const std::string& from, const std::string& to) {
    const PathPlace fromPlace(resolvePath(from));
    const PathPlace toPlace(to);
    return fromPlace.reached() && toPlace.reached() &&
           ::linkat(fromPlace.folder(), fromPlace.name(), toPlace.folder(), toPlace.name(), 0) == 0;
}

}  // namespace platform
