/*
 * Draws, checks and reads the text that tells one data set from another, and stores it in the data
 * folder. Reading has three outcomes: no file, a whole identity, or a finding in Finnish that says
 * why the entry cannot be used. madeDataSetIdentity acts on that reading inside the write bracket:
 * it returns the identity found, throws on a finding, and writes a new file only when there is
 * none. Writing and checking share the same layout constants, so they must change together.
 */
#include "core/data_set_identity.h"

#include <cerrno>
#include <optional>
#include <random>

#include "core/text_lines.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/text.h"

namespace core {

using namespace platform::literals;

namespace {

constexpr std::string_view kName = "DALMO.TUNNUS";
constexpr std::string_view kLayout = "NOXWIN TIETOJOUKKO 1\r\ntunnus=";
constexpr std::string_view kLineEnd = "\r\n";
// The one length accepted: 29 bytes of layout, 16 of identity and 2 of line end make 47.
constexpr int64_t kFileLength =
    static_cast<int64_t>(kLayout.size() + kDataSetIdentityLength + kLineEnd.size());

// Draws from the same 36 signs that isDataSetIdentity accepts; a sign added here alone would make
// the file unreadable as an identity.
std::string newIdentity() {
    static constexpr std::string_view kSigns = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::random_device source;
    std::string identity;
    for (std::size_t n = 0; n < kDataSetIdentityLength; ++n)
        identity += kSigns[source() % kSigns.size()];
    return identity;
}

// The identity the bytes hold, or nothing when they are not of its layout.
std::optional<std::string> identityIn(std::string_view bytes) {
    // The exact length comes first: with it, substr below cannot run short, and nothing can stand
    // between the identity and the line end.
    if (static_cast<int64_t>(bytes.size()) != kFileLength || !bytes.starts_with(kLayout) ||
        !bytes.ends_with(kLineEnd))
        return std::nullopt;
    const std::string_view identity = bytes.substr(kLayout.size(), kDataSetIdentityLength);
    if (!isDataSetIdentity(identity)) return std::nullopt;
    return std::string(identity);
}

std::string damagedText(const std::string& path, const std::string& finding) {
    return "Tietojoukon tunnus "_w + path + " ei kelpaa: " + finding +
           ". Kassa ei tee uutta tunnusta sen tilalle, koska maksupäätteen kirjaukset on "
           "tallennettu tunnuksen mukaan: maksupäätteellä ei voi maksaa ennen kuin se on "
           "korjattu. Palauta tiedosto varmuuskopiosta; jos sitä ei ole, poista tiedosto, jolloin "
           "kassa tekee uuden tunnuksen ja vanhalla tunnuksella tehdyt kirjaukset näkyvät toisen "
           "tietojoukon kirjauksina."_w;
}

}  // namespace

std::string dataSetIdentityPath(const Till& till) {
    return platform::resolvePath(till.dataFolder + std::string(kName));
}

bool isDataSetIdentity(std::string_view text) {
    if (text.size() != kDataSetIdentityLength) return false;
    for (const char c : text) {
        if ((c < '0' || c > '9') && (c < 'A' || c > 'Z')) return false;
    }
    return true;
}

DataSetIdentity readDataSetIdentity(const Till& till) {
    const std::string path = dataSetIdentityPath(till);
    // Asked before the length and the opening, so that an entry that is no plain file is named and
    // never opened.
    if (const std::optional<platform::NotPlainFile> found = platform::notPlainFileAt(path))
        return {"", "sen paikalla on "_w + platform::notPlainFileName(*found)};
    const int64_t length = platform::fileLength(path);
    // Both texts empty means there is no identity, which madeDataSetIdentity takes as leave to
    // make one.
    if (length < 0) return {};
    if (platform::hasOtherNamesAt(path))
        return {"", "sen paikalla on "_w +
                        platform::notPlainFileName(platform::NotPlainFile::HardLinked)};
    if (length != kFileLength) return {"", "sen pituus ei ole tunnuksen"};
    const std::string bytes = platform::File::openSharedRead(path).readAll();
    if (const std::optional<std::string> identity = identityIn(bytes)) return {*identity, ""};
    return {"", "sen sisältö ei ole tietojoukon tunnus"_w};
}

std::string madeDataSetIdentity(Till& till) {
    // Looked at again inside the bracket: another till may have made it meanwhile.
    WriteModeScope bracket(till);
    const DataSetIdentity found = readDataSetIdentity(till);
    // A finding comes with an empty identity too, so it is tested first; otherwise the branch
    // below would write over the entry.
    if (!found.damaged.empty()) {
        const std::string path = dataSetIdentityPath(till);
        throw platform::FileError(
            damagedText(path, found.damaged),
            platform::OpenFailure{platform::OpenFailure::Kind::NotRegularFile, EINVAL, path});
    }
    std::string identity = found.identity;
    if (identity.empty()) {
        identity = newIdentity();
        replaceTextFile(till, dataSetIdentityPath(till),
                        std::string(kLayout) + identity + std::string(kLineEnd));
    }
    bracket.commit();
    return identity;
}

}  // namespace core
