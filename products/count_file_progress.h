#pragma once
// How far the import of an inventory count file has come: the number of its merged lines applied,
// kept beside it in the work folder ("laskenta.inv": "laskenta.ink") by each bracket of counts
// with the counts themselves, so that a till that dies midway goes on from the next line. The
// record names the count file it belongs to by its length and digest, so that another file put
// under the same name is never taken for the one the counts came from.
//
// The record is three lines: the merged lines applied, the count file's length in bytes and the
// MD5 digest of its bytes (32 upper-case hexadecimal digits).

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace products {

// A count file as the import read it.
struct CountFileIdentity {
    int64_t length = 0;
    std::string digest;
};

CountFileIdentity countFileIdentityOf(std::string_view content);

// The record's name beside the count file at `countFilePath`.
std::string countProgressPath(const std::string& countFilePath);

// The record's bytes for `applied` merged lines of the file.
std::string countProgressText(const CountFileIdentity& identity, int applied);

// No record: the file is taken from its start.
struct NoCountProgress {};
// The merged lines applied so far.
struct CountProgress {
    int applied = 0;
};
// A record that cannot be followed: what was found, as a clause the user reads after the
// record's path ("on kansio, ei tiedosto").
struct UntrustedCountProgress {
    std::string finding;
};
using FoundCountProgress = std::variant<NoCountProgress, CountProgress, UntrustedCountProgress>;

// What the record at `path` says of the count file of `identity`, whose merged lines number
// `mergedLines`. Anything but a plain file at the name, a record that cannot be read, one not
// laid out as above, one of another file, or one past the file's merged lines is untrusted.
FoundCountProgress findCountProgress(const std::string& path, const CountFileIdentity& identity,
                                     int mergedLines);

}  // namespace products
