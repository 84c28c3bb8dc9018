/*
 * Resolves a folder through its native path and converts the result back to Windows-1252 text.
 */
#include "platform/canonical_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/file.h"
#include "platform/text.h"

namespace platform {

std::string canonicalFolder(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path native(nativePath(folder));
    std::filesystem::path canonical =
        std::filesystem::weakly_canonical(std::filesystem::absolute(native, error), error);
    if (error) canonical = native;
    std::string text = toWindows1252(canonical.string());
    // The empty test comes first because back() on an empty string is undefined; "/" gains no
    // second slash.
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

}  // namespace platform
