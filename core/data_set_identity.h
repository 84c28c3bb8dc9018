#pragma once
// The data set's own identity: drawn once and kept in the data folder as DALMO.TUNNUS, so that
// what a till keeps of the data set outside it (the card terminal's call record in the user's own
// folder) stays the data set's whatever path the folder is reached by, renamed, moved with the
// program or restored to another disk. The records every till shares keep their layout: the
// identity is a file of its own, made by the first till that needs it (its first call on the card
// terminal) inside the write bracket, so that two tills never make two.
//
// The data folder is anyone's: the file is taken only as a plain file of exactly its layout, a
// first line "NOXWIN TIETOJOUKKO 1" and "tunnus=" with 16 digits or capital letters. Anything
// else at its name is named and never replaced, for a new identity would leave what was kept
// under the old one (an open charge) as another data set's.

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

struct Till;

inline constexpr std::size_t kDataSetIdentityLength = 16;

// The identity file of the till's data folder, as it stands (its name found without regard to
// case).
std::string dataSetIdentityPath(const Till& till);

// What stands at the identity's name: none, a whole identity, or why it is not one.
struct DataSetIdentity {
    std::string identity;  // 16 digits or capital letters; empty when none or damaged
    std::string damaged;   // why the entry at the name is no identity, in Finnish; empty if it is
};
// Only reads. Throws platform::FileError when a plain file there cannot be read.
DataSetIdentity readDataSetIdentity(const Till& till);

// The identity, made when the data set has none, written whole and flushed with its folder.
// Throws platform::FileError (its message in Finnish) when it cannot be made or the entry at its
// name is no identity.
std::string madeDataSetIdentity(Till& till);

// Whether a text is an identity's form: 16 digits or capital letters.
bool isDataSetIdentity(std::string_view text);

}  // namespace core
