/*
 * Composes the path of a till's own folder from the state folder, a purpose, the till's identity
 * and a digest of its data folder, and writes files there. tillStateFolder only builds the name;
 * writeTillStateFile makes the folder, and a FileError from making it or from the writing leaves
 * as an OwnFolderError.
 */
#include "core/till_state_folder.h"

#include <cerrno>
#include <cstddef>

#include "core/md5_digest.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/canonical_folder.h"
#include "platform/file.h"
#include "platform/own_state_folder.h"
#include "platform/text.h"

namespace core {

using namespace platform::literals;

namespace {

// A part of the folder's name: with another length the till would look in a new folder and not
// find the files it wrote before.
constexpr std::size_t kDigestDigits = 16;

}  // namespace

std::string tillPart(const Till& till) {
    std::string part = till.storeRecord.tillId.str();
    for (char& c : part) {
        const bool plain =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        // Replaced one for one, so the length stays: "K-1" gives "K_1". No slash or dot can reach
        // the path from the identity.
        if (!plain) c = '_';
    }
    return part;
}

std::string canonicalDataFolder(const Till& till) {
    return platform::canonicalFolder(till.dataFolder);
}

std::string tillStateFolder(const Till& till, std::string_view purpose) {
    const std::string state = platform::userStateFolder();
    // Without this check the path would begin at the purpose and be relative to the working
    // folder.
    if (state.empty()) return {};
    const std::string digest = md5Hex(canonicalDataFolder(till)).substr(0, kDigestDigits);
    return state + std::string(purpose) + "/" + tillPart(till) + "-" + digest + "/";
}

void writeTillStateFile(const Till& till, std::string_view purpose, const std::string& name,
                        std::string_view content) {
    const std::string folder = tillStateFolder(till, purpose);
    if (folder.empty()) {
        // Thrown outside the try, so the text is not wrapped a second time below.
        throw OwnFolderError(
            "Kassan käyttäjällä ei ole omaa kansiota (HOME tai XDG_STATE_HOME puuttuu)"_w,
            platform::OpenFailure{platform::OpenFailure::Kind::Missing, ENOENT, ""});
    }
    try {
        platform::makeOwnFolder(folder);
        replaceOwnTextFile(till, folder + name, content);
    } catch (const platform::FileError& error) {
        throw OwnFolderError("Kassan käyttäjän oman kansion tiedostoa "_w + folder + name +
                                 " ei voitu kirjoittaa: " + error.what(),
                             error.failure());
    }
}

}  // namespace core
