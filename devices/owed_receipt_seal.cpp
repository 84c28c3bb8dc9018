#include "devices/owed_receipt_seal.h"

#include <cstddef>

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
constexpr std::size_t kSealDigestLength = 32;
// The mark as written, and as it is once its card part is in the spool.
constexpr std::size_t kMostSealedMarks = 2;

constexpr std::string_view kSealPurpose = "kuitit";

std::string sealFolder(const core::Till& till) {
    return core::tillStateFolder(till, kSealPurpose);
}

std::string sealName(const core::Till& till) {
    return "DALMO." + till.storeRecord.tillId.str() + "S";
}

std::string encodeSeal(const std::vector<std::string>& marks) {
    std::string bytes(kSealHeading);
    for (const std::string& mark : marks) core::putMarkValue(bytes, "merkinta", core::md5Hex(mark));
    return bytes;
}

// The digests the seal holds; nullopt for bytes not of its layout.
std::optional<std::vector<std::string>> decodeSeal(std::string_view bytes) {
    if (!bytes.starts_with(kSealHeading)) return std::nullopt;
    bytes.remove_prefix(kSealHeading.size());
    constexpr std::string_view kField = "merkinta=";
    constexpr std::size_t kLine = kField.size() + kSealDigestLength + 2;
    std::vector<std::string> digests;
    while (!bytes.empty()) {
        if (digests.size() == kMostSealedMarks || bytes.size() < kLine ||
            !bytes.starts_with(kField) || bytes.substr(kLine - 2, 2) != "\r\n")
            return std::nullopt;
        // Upper-case hexadecimal digits, as md5Hex gives them.
        const std::string_view digest = bytes.substr(kField.size(), kSealDigestLength);
        if (digest.find_first_not_of("0123456789ABCDEF") != std::string_view::npos)
            return std::nullopt;
        digests.emplace_back(digest);
        bytes.remove_prefix(kLine);
    }
    if (digests.empty()) return std::nullopt;
    return digests;
}

}  // namespace

std::string owedReceiptSealPath(const core::Till& till) {
    const std::string folder = sealFolder(till);
    return folder.empty() ? std::string() : folder + sealName(till);
}

void sealOwedReceipt(core::Till& till, const std::vector<std::string>& marks) {
    core::writeTillStateFile(till, kSealPurpose, sealName(till), encodeSeal(marks));
}

void unsealOwedReceipt(const core::Till& till) {
    const std::string path = owedReceiptSealPath(till);
    // Gone only once the folder says so: a power cut must not bring back the seal of a mark
    // whose receipt printed.
    if (!path.empty()) core::deleteMarkFile(path, sealFolder(till));
}

std::optional<std::string> unsealedMark(const core::Till& till, std::string_view bytes) {
    const std::string notAwaited =
        "ei ole kassan tulostettavaksi jättämä: sen kuitti on jo tulostettu, tai sen on "
        "kirjoittanut muu kuin tämä kassa"_w;
    const std::string path = owedReceiptSealPath(till);
    if (path.empty()) return notAwaited + " (kassan käyttäjällä ei ole omaa kansiota)"_w;
    if (const std::optional<std::string> finding = platform::notOwnFinding(sealFolder(till), true))
        return "ei ole todennettavissa kassan omaksi: sinetin kansio "_w + sealFolder(till) + ": " +
               *finding;
    platform::OwnFileRead read;
    try {
        read = platform::readOwnFile(path);
    } catch (const platform::FileError& error) {
        return "ei ole todennettavissa kassan omaksi: "_w + error.what();
    }
    if (!read.present) return notAwaited;
    if (!read.notOwn.empty())
        return "ei ole todennettavissa kassan omaksi: sinetti "_w + path + ": " + read.notOwn;
    const std::optional<std::vector<std::string>> digests = decodeSeal(read.bytes);
    if (!digests)
        return "ei ole todennettavissa kassan omaksi: sinetti "_w + path + " on vioittunut"_w;
    const std::string digest = core::md5Hex(bytes);
    for (const std::string& sealed : *digests) {
        if (sealed == digest) return std::nullopt;
    }
    return notAwaited;
}

}  // namespace devices
