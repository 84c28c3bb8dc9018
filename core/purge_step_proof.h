#pragma once
// What binds a purge's switch list to the run that wrote it: for every file a step changes, what
// the file held when the run read it and what the run made it. A list found in the data folder is
// carried out only while each of its files stands in one of those two states, so a list copied
// aside and put back later (after its purge, or while another purge builds its work files under
// the same names) finds what it names changed and changes nothing, and neither does one made up
// with steps whose files are not what it says.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/purge_switch.h"

namespace core {

// What the file at `path` holds as a proof names it: "-" for no file, else its length and the
// SHA-256 digest of its bytes, "<length>:<64 hexadecimal digits>". Nullopt when what stands at
// the name is no plain file (it proves nothing). Throws platform::FileError when it cannot be
// read.
std::optional<std::string> purgeFileState(const std::string& path);
// Whether `text` is a state purgeFileState can give.
bool isPurgeFileState(const std::string& text);

// Takes the proof of each step from the files of `folder` as the run leaves them just before its
// commit: the state of each file replaced or deleted, of each work file, and the bytes each write
// covers. Throws platform::FileError when a file cannot be read, or when a work file to be put in
// place is missing or no plain file.
void takePurgeProof(const std::string& folder, std::vector<PurgeSwitchStep>& steps);

// The first step whose files stand neither as the run read them nor as it made them (a write's
// bytes each as read or as written, as a write cut short leaves them), in the user's words
// ("tiedosto DALMO.004 ..."); nullopt when every step is borne out. Each file is taken to be
// changed by one step only. Throws platform::FileError when a file cannot be read.
std::optional<std::string> unprovenPurgeStep(const std::string& folder,
                                             const std::vector<PurgeSwitchStep>& steps);

}  // namespace core
