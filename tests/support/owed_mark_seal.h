#pragma once
// The seal of an owed mark as a table's row leaves it in the user's own state folder: none, the
// seal the stopped run left (the mark owed), or that seal saying the mark's print is settled; and
// the same seal under another till's name and folder. Header-only: the test support library does
// not link the program.

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace testing_support {

enum class Sealed { No, Owed, Settled };

// `left`: the seal's bytes as the stopped run left them, "SINETTI" and the marks' digests.
inline void putSeal(Sealed sealed, const std::string& sealPath, const std::string& left) {
    std::filesystem::remove(sealPath);
    if (sealed == Sealed::Owed) writeBytes(sealPath, left);
    if (sealed == Sealed::Settled) writeBytes(sealPath, "HOIDETTU\r\n" + left.substr(9));
}

// The mark `mark` at `markPath` with the seal `left` the stopped run left it with.
inline void putLeftMark(const std::string& markPath, const std::string& mark,
                        const std::string& sealPath, const std::string& left) {
    writeBytes(markPath, mark);
    writeBytes(sealPath, left);
}

// The seal `left` of till 01 at `sealPath` as till 02 would have it: its name ("DALMO.01S") and
// its folder ("01-<digest>") those of till 02.
inline void putOtherTillsSeal(const std::string& sealPath, const std::string& left) {
    std::string other = sealPath;
    const std::size_t name = other.rfind("DALMO.01");
    other.replace(name, 8, "DALMO.02");
    other.replace(other.rfind("/01-"), 4, "/02-");
    std::filesystem::create_directories(std::filesystem::path(other).parent_path());
    writeBytes(other, left);
}

}  // namespace testing_support
