#pragma once
// The user's own folder on this machine for what the program keeps apart from every data folder:
// $XDG_STATE_HOME, else ~/.local/state, and in it "Daskivorn Oy". A file there is trusted only as
// far as the user's own: the folders the program makes there are 0700, and what is found there
// is taken only when it is the user's own, neither a link nor open to other users' writes, so
// that nothing another user could have written is read as the program's.
//
// Paths are the program's texts (Windows-1252), folders end with "/".

#include <optional>
#include <string>

namespace platform {

// "<state home>/Daskivorn Oy/"; empty when neither $XDG_STATE_HOME (an absolute path) nor $HOME
// is set, so that the user has no such folder.
std::string userStateFolder();

// Makes `folder` and every folder missing on its way, each 0700 and flushed into the folder
// above it; `folder` and the folders on its way inside the user's state folder are made 0700
// when they stood already. Throws FileError when a folder
// cannot be made, or when `folder` is not the user's own.
void makeOwnFolder(const std::string& folder);

// Makes the user's own `path` readable and writable (a folder: usable) by the user alone, 0600 or
// 0700, whatever the umask made it. Throws FileError.
void keepToOwner(const std::string& path, bool folder);

// Why the entry at `path` is not the user's own `folder` (or plain file, when `folder` is false):
// a link, another kind of entry, another user's, or writable by other users. Nothing when it is
// the user's own or is not there.
std::optional<std::string> notOwnFinding(const std::string& path, bool folder);

// A plain file of the user's own read whole: opened without following a link and without
// blocking (a FIFO there does not hold the till), then checked to be the user's own plain file.
struct OwnFileRead {
    bool present = false;
    std::string bytes;
    // Why the file was not read as the user's own; empty when it was.
    std::string notOwn;
};
// Throws FileError when the file is there but cannot be read.
OwnFileRead readOwnFile(const std::string& path);

}  // namespace platform
