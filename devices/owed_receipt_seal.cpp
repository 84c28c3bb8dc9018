/*
 * Keeps a small file of MD5 digests that decides whether a mark's bytes are still owed a print.
 * Sealing replaces the file outright, settling rewrites the same digests under the other heading,
 * and unsealing deletes it. Both queries go through readSeal, which turns every doubt about the
 * folder, the file or its layout into a finding, and then compare digests. Nothing is kept in
 * memory between calls, so each one judges the file as it stands.
 */
#include "devices/owed_receipt_seal.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/mark_reader.h"
#include "core/md5_digest.h"
#include "core/till.h"
#include "core/till_state_folder.h"
#include "platform/file.h"
#include "platform/own_state_folder.h"
#include "platform/text.h"

namespace devices {

using namespace platform::literals;

namespace {

constexpr std::string_view kSealHeading = "SINETTI\r\n";
// The mark's receipt is settled, but the mark could not go.
constexpr std::string_view kSettledHeading = "HOIDETTU\r\n";
// An MD5 digest is 16 bytes, written as two hexadecimal digits each.
constexpr std::size_t kSealDigestLength = 32;
// The mark as written, and as it is once its card part is in the spool.
constexpr std::size_t kMostSealedMarks = 2;

constexpr std::string_view kSealPurpose = "kuitit";

std::string sealFolder(const core::Till& till) {
    return core::tillStateFolder(till, kSealPurpose);
}

std::string sealName(const core::Till& till, SealedMark of) {
    return "DALMO." + till.storeRecord.tillId.str() + (of == SealedMark::Receipt ? "S" : "U");
}

struct Seal {
    bool settled = false;
    std::vector<std::string> digests;
};

std::string encodeSeal(const Seal& seal) {
    std::string bytes(seal.settled ? kSettledHeading : kSealHeading);
    for (const std::string& digest : seal.digests) core::putMarkValue(bytes, "merkinta", digest);
    return bytes;
}

// The seal's bytes read; nullopt for bytes not of its layout.
std::optional<Seal> decodeSeal(std::string_view bytes) {
    Seal seal;
    seal.settled = bytes.starts_with(kSettledHeading);
    const std::string_view heading = seal.settled ? kSettledHeading : kSealHeading;
    if (!bytes.starts_with(heading)) return std::nullopt;
    bytes.remove_prefix(heading.size());
    constexpr std::string_view kField = "merkinta=";
    // 9 + 32 + 2 = 43 bytes a line, so an owed seal of two marks is 9 + 86 = 95 bytes with its
    // heading.
    constexpr std::size_t kLine = kField.size() + kSealDigestLength + 2;
    std::vector<std::string> digests;
    while (!bytes.empty()) {
        // The length is tested before the substr calls, which would throw or come up short on a
        // cut line. The count is tested first of all, so a third line is refused even when well
        // formed.
        if (digests.size() == kMostSealedMarks || bytes.size() < kLine ||
            !bytes.starts_with(kField) || bytes.substr(kLine - 2, 2) != "\r\n")
            return std::nullopt;
        // Upper-case hexadecimal digits, as md5Hex gives them.
        const std::string_view digest = bytes.substr(kField.size(), kSealDigestLength);
        // Small letters are refused because holds compares the digests as plain text.
        if (digest.find_first_not_of("0123456789ABCDEF") != std::string_view::npos)
            return std::nullopt;
        digests.emplace_back(digest);
        bytes.remove_prefix(kLine);
    }
    if (digests.empty()) return std::nullopt;
    seal.digests = std::move(digests);
    return seal;
}

void writeSeal(core::Till& till, const Seal& seal, SealedMark of) {
    core::writeTillStateFile(till, kSealPurpose, sealName(till, of), encodeSeal(seal));
}

// The seal as it stands; none, with why, as a finding that follows "Kuitin tulostusmerkintä ",
// when there is none or what stands at its name is not the till's own seal.
struct SealFound {
    // Set exactly when `why` is empty, so callers need test only this.
    std::optional<Seal> seal;
    std::string why;
};

std::string notAwaited() {
    return "ei ole kassan tulostettavaksi jättämä: sen kuitti on jo tulostettu, tai sen on "
           "kirjoittanut muu kuin tämä kassa"_w;
}

SealFound readSeal(const core::Till& till, SealedMark of) {
    const std::string path = owedReceiptSealPath(till, of);
    if (path.empty())
        return {std::nullopt, notAwaited() + " (kassan käyttäjällä ei ole omaa kansiota)"_w};
    // The folder is judged before the file in it: a file's own rights prove little where others
    // can replace it.
    if (const std::optional<std::string> finding = platform::notOwnFinding(sealFolder(till), true))
        return {std::nullopt, "ei ole todennettavissa kassan omaksi: sinetin kansio "_w +
                                  sealFolder(till) + ": " + *finding};
    platform::OwnFileRead read;
    try {
        read = platform::readOwnFile(path);
    } catch (const platform::FileError& error) {
        // A failed read counts as no seal, so the mark is neither owed nor settled and the caller
        // gets the reason as text.
        return {std::nullopt, "ei ole todennettavissa kassan omaksi: "_w + error.what()};
    }
    if (!read.present) return {std::nullopt, notAwaited()};
    if (!read.notOwn.empty())
        return {std::nullopt,
                "ei ole todennettavissa kassan omaksi: sinetti "_w + path + ": " + read.notOwn};
    std::optional<Seal> seal = decodeSeal(read.bytes);
    if (!seal)
        return {std::nullopt,
                "ei ole todennettavissa kassan omaksi: sinetti "_w + path + " on vioittunut"_w};
    return {std::move(seal), ""};
}

// The digest covers the whole mark, so even a line end added after it makes the mark a stranger.
bool holds(const Seal& seal, std::string_view bytes) {
    const std::string digest = core::md5Hex(bytes);
    return std::find(seal.digests.begin(), seal.digests.end(), digest) != seal.digests.end();
}

}  // namespace

std::string owedReceiptSealPath(const core::Till& till, SealedMark of) {
    const std::string folder = sealFolder(till);
    // The name is appended directly, so the folder's path must end in its separator. An empty
    // folder must stay an empty path, or the bare name would point into the current directory.
    return folder.empty() ? std::string() : folder + sealName(till, of);
}

void sealOwedReceipt(core::Till& till, const std::vector<std::string>& marks, SealedMark of) {
    Seal seal;
    for (const std::string& mark : marks) {
        std::string digest = core::md5Hex(mark);
        // Equal marks give one line: A, B, B is stored as A, B. The marks must come to one or two
        // different digests, since decodeSeal refuses a seal with none or with three.
        if (std::find(seal.digests.begin(), seal.digests.end(), digest) == seal.digests.end())
            seal.digests.push_back(std::move(digest));
    }
    writeSeal(till, seal, of);
}

void settleOwedReceiptSeal(core::Till& till, SealedMark of) {
    SealFound found = readSeal(till, of);
    // Without a readable seal there are no digests to carry over, and what stands at its name is
    // left untouched.
    if (!found.seal || found.seal->settled) return;
    found.seal->settled = true;
    writeSeal(till, *found.seal, of);
}

void unsealOwedReceipt(const core::Till& till, SealedMark of) {
    const std::string path = owedReceiptSealPath(till, of);
    // Gone only once the folder says so: a power cut must not bring back the seal of a mark
    // whose receipt printed.
    if (!path.empty()) core::deleteMarkFile(path, sealFolder(till));
}

std::optional<std::string> unsealedMark(const core::Till& till, std::string_view bytes,
                                        SealedMark of) {
    const SealFound found = readSeal(till, of);
    if (!found.seal) return found.why;
    // A settled seal still holds the digest but no longer owes the print, so it answers as if the
    // mark were unknown. A caller that wants to tell the two apart asks settledMark.
    if (found.seal->settled || !holds(*found.seal, bytes)) return notAwaited();
    return std::nullopt;
}

bool settledMark(const core::Till& till, std::string_view bytes, SealedMark of) {
    const SealFound found = readSeal(till, of);
    // A seal that cannot be read gives false, and its reason is dropped here; unsealedMark reports
    // it.
    return found.seal && found.seal->settled && holds(*found.seal, bytes);
}

}  // namespace devices
