/*
 * Turns the files that a purge's steps touch into short texts, and later holds the same files
 * against them. takePurgeProof fills each step's before, and a replacement's after, while the work
 * files still lie beside their targets; unprovenPurgeStep reads the files again and puts the first
 * mismatch into words. Whole files are compared by length and digest, writes by the bytes they
 * cover. The files themselves are the only state and are only read here, so an answer holds as
 * long as nobody else changes them.
 */
#include "core/purge_step_proof.h"

#include <openssl/evp.h>

#include <array>
#include <charconv>
#include <memory>

#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/text.h"

namespace core {

using namespace platform::literals;
using platform::FileError;
using platform::OpenFailure;

namespace {

// Cannot be confused with an existing file's state, which has a colon in it: an empty file gives
// "0:" and a digest, not this.
constexpr const char* kNoFile = "-";
// A SHA-256 digest is 32 bytes, each written as two digits.
constexpr std::size_t kDigestDigits = 64;

// Folder and name are joined as they stand, so the folder must already end in its separator.
std::string stepPath(const std::string& folder, const std::string& name) {
    return platform::resolvePath(folder + name);
}

// What stood at the name when it was found to be no plain file (it may have gone since).
FileError notPlainFailure(const std::string& path) {
    const platform::NotPlainFile found =
        platform::notPlainFileAt(path).value_or(platform::NotPlainFile::Other);
    return FileError(platform::notPlainFileText(platform::FileStep::Read, path, found),
                     OpenFailure{OpenFailure::Kind::NotRegularFile, 0, path});
}

std::string upperHexOf(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(count * 2);
    for (std::size_t n = 0; n < count; ++n) {
        // The high four bits come first: the byte 0x4B becomes "4B".
        hex += kDigits[bytes[n] >> 4];
        hex += kDigits[bytes[n] & 15];
    }
    return hex;
}

// The bytes from `offset` that a write of `length` bytes covers ("" past the end or with no
// file); nullopt when no plain file stands there.
std::optional<std::string> bytesCovered(const std::string& path, int64_t offset,
                                        std::size_t length) {
    if (platform::notPlainFileAt(path)) return std::nullopt;
    if (!platform::fileExists(path)) return std::string();
    std::string bytes(length, '\0');
    // Cut to what was really read: a write of 4 bytes at offset 10 of a 12-byte file covers 2
    // bytes, and the other 2 would lengthen it.
    bytes.resize(platform::peekFile(path, offset, bytes));
    return bytes;
}

// Whether each byte a write covers holds what the run read there or what it wrote: a write cut
// short (a kill, a power cut) leaves any mix of the two, never a third byte, and never makes the
// file shorter than it was.
bool eachByteReadOrWritten(const std::string& there, const PurgeSwitchStep& step) {
    // With before "AB" and bytes "XYZ", the contents "XB" and "ABZ" pass; "A" fails here as too
    // short, and "ABQ" fails in the loop on its third byte.
    if (there.size() < step.before.size()) return false;
    for (std::size_t n = 0; n < there.size(); ++n) {
        // Past the end of before, only the written byte will do. Indexing step.bytes is in range
        // because bytesCovered returns no more bytes than the write has.
        const bool read = n < step.before.size() && there[n] == step.before[n];
        if (!read && there[n] != step.bytes[n]) return false;
    }
    return true;
}

// Gives words where notPlainFailure gives an error: when a left list is checked, this is a finding
// for setting the list aside, not a failed read.
std::string notPlainFinding(const std::string& name, const std::string& path) {
    const auto found = platform::notPlainFileAt(path);
    return "nimellä "_w + name + " on " +
           platform::notPlainFileName(found.value_or(platform::NotPlainFile::Other)) +
           ", ei tiedosto";
}

std::optional<std::string> unprovenReplacement(const std::string& folder,
                                               const PurgeSwitchStep& step) {
    const std::string path = stepPath(folder, step.name);
    const std::string workPath = stepPath(folder, step.from);
    const std::optional<std::string> now = purgeFileState(path);
    if (!now) return notPlainFinding(step.name, path);
    const std::optional<std::string> work = purgeFileState(workPath);
    if (!work) return notPlainFinding(step.from, workPath);
    // The rename uses up the work file, so its absence is borne out only by a target that already
    // holds the new contents. A target still in its old state fails too, as nothing is left to
    // replace it with.
    if (*work == kNoFile) {
        if (*now == step.after) return std::nullopt;
        return "tiedosto "_w + step.name +
               " ei ole se, jonka poisto luki, eikä se, jonka se teki"_w;
    }
    if (*work != step.after) return "työtiedosto "_w + step.from + " ei ole se, jonka poisto teki";
    // With the work file still waiting, the rename has yet to be made, so the target must be as
    // the run read it; "-" matches "-" when the replacement brings in a new file.
    if (*now != step.before)
        return "tiedosto "_w + step.name + " ei ole enää se, jonka poisto luki"_w;
    return std::nullopt;
}

std::optional<std::string> unprovenStep(const std::string& folder, const PurgeSwitchStep& step) {
    const std::string path = stepPath(folder, step.name);
    switch (step.kind) {
        case PurgeSwitchStep::Kind::Replace:
            return unprovenReplacement(folder, step);
        case PurgeSwitchStep::Kind::Delete: {
            const std::optional<std::string> now = purgeFileState(path);
            if (!now) return notPlainFinding(step.name, path);
            // A missing file counts as a deletion already carried out, whatever state was recorded
            // for it.
            if (*now == kNoFile || *now == step.before) return std::nullopt;
            return "tiedosto "_w + step.name + " ei ole enää se, jonka poisto luki"_w;
        }
        case PurgeSwitchStep::Kind::Write: {
            const std::optional<std::string> there =
                bytesCovered(path, step.offset, step.bytes.size());
            if (!there) return notPlainFinding(step.name, path);
            if (eachByteReadOrWritten(*there, step)) return std::nullopt;
            return "tiedostossa " + step.name + " ei ole kohdassa " + std::to_string(step.offset) +
                   " sitä, minkä poisto luki, eikä sitä, minkä se kirjoitti"_w;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> purgeFileState(const std::string& path) {
    if (platform::notPlainFileAt(path)) return std::nullopt;
    if (!platform::fileExists(path)) return std::string(kNoFile);
    // The context is freed on each way out, the throws included.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          &EVP_MD_CTX_free);
    const auto failed = [&path] {
        return FileError("Tiedoston " + path + " tarkistussummaa ei saatu laskettua",
                         OpenFailure{OpenFailure::Kind::Other, 0, path});
    };
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) throw failed();
    std::string buffer(1 << 20, '\0');
    int64_t length = 0;
    for (;;) {
        // Length doubles as the offset of the next read, so the length and the digest describe the
        // same bytes.
        const std::size_t read = platform::peekFile(path, length, buffer);
        if (EVP_DigestUpdate(context.get(), buffer.data(), read) != 1) throw failed();
        length += static_cast<int64_t>(read);
        // A short read marks the end. A file of exactly one buffer's size takes a second read,
        // which yields 0 bytes and leaves the digest unchanged.
        if (read < buffer.size()) break;
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digestLength = 0;
    if (EVP_DigestFinal_ex(context.get(), digest.data(), &digestLength) != 1) throw failed();
    return std::to_string(length) + ':' + upperHexOf(digest.data(), digestLength);
}

bool isPurgeFileState(const std::string& text) {
    if (text == kNoFile) return true;
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || text.size() - colon - 1 != kDigestDigits)
        return false;
    int64_t length = 0;
    const char* end = text.data() + colon;
    const auto [at, error] = std::from_chars(text.data(), end, length);
    // The number must reach right up to the colon: "12x:" stops early, a value too large for 64
    // bits gives an error, and a minus sign, which from_chars accepts, is caught by the last test.
    if (error != std::errc() || at != end || length < 0) return false;
    for (std::size_t n = colon + 1; n < text.size(); ++n) {
        // States are compared as plain text, so lower-case digits, which upperHexOf never writes,
        // are refused.
        const char c = text[n];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

// A throw leaves the earlier steps already filled in; commit therefore passes a copy of its list.
void takePurgeProof(const std::string& folder, std::vector<PurgeSwitchStep>& steps) {
    for (PurgeSwitchStep& step : steps) {
        const std::string path = stepPath(folder, step.name);
        if (step.kind == PurgeSwitchStep::Kind::Write) {
            const std::optional<std::string> there =
                bytesCovered(path, step.offset, step.bytes.size());
            if (!there) throw notPlainFailure(path);
            // May be shorter than step.bytes, or empty, when the write reaches past the file's
            // end.
            step.before = *there;
            continue;
        }
        const std::optional<std::string> now = purgeFileState(path);
        if (!now) throw notPlainFailure(path);
        step.before = *now;
        if (step.kind != PurgeSwitchStep::Kind::Replace) continue;
        const std::string workPath = stepPath(folder, step.from);
        const std::optional<std::string> work = purgeFileState(workPath);
        if (!work) throw notPlainFailure(workPath);
        // Without this, after would become "-", a state the switch list's reader refuses for a
        // replacement.
        if (*work == kNoFile) {
            throw FileError("Poiston työtiedostoa "_w + workPath + " ei löydy"_w,
                            OpenFailure{OpenFailure::Kind::Missing, 0, workPath});
        }
        step.after = *work;
    }
}

std::optional<std::string> unprovenPurgeStep(const std::string& folder,
                                             const std::vector<PurgeSwitchStep>& steps) {
    for (const PurgeSwitchStep& step : steps) {
        if (std::optional<std::string> finding = unprovenStep(folder, step)) return finding;
    }
    return std::nullopt;
}

}  // namespace core
