#pragma once
// The work names under which a file is written whole before it takes its own name ("~", ".uusi",
// ".KESKEN~"). They lie beside the file, where anyone who can write the folder can lay anything at
// them. What stands at a work name that is no plain file with that one name (a folder, a pipe, a
// socket, a device, a symbolic link, a file with a second name) is no work of the program's: it is
// moved aside as it is, never written through, followed or removed, and the write goes on, so
// that nothing laid at a work name keeps a file from being written.

#include <optional>
#include <string>

#include "platform/system_error_text.h"

namespace platform {

// What stood at a work name and where it went.
struct WorkNameCleared {
    std::string work;
    NotPlainFile found = NotPlainFile::Other;
    std::string aside;
};

// The first of `path` + `suffix`, then with 2, 3 ... after it, that no entry of any kind holds
// (in any case of its letters).
std::string firstFreeName(const std::string& path, const std::string& suffix);

// Before a work file is written at `work`: an entry there that is no plain file with this one
// name is given the first free name of `work` + ".VIALLINEN", ".VIALLINEN2" ... and its folder
// flushed. Nothing for a plain file or for none. Throws FileError when it cannot be moved.
std::optional<WorkNameCleared> clearWorkName(const std::string& work);

// A work name left by a write that was cut short (a kill, a power cut), at a time when no write
// through it can be under way: a plain file of its own there (a new content that never took its
// file's name) is removed and its folder flushed; anything else there goes aside as clearWorkName
// moves it, and is returned for the caller to tell. Nothing for none. Throws FileError when what
// stands there can be neither removed nor moved, or the removal could not be made sure on the disk.
std::optional<WorkNameCleared> removeLeftWorkName(const std::string& work);

// The user's words (Windows-1252): what stood at the work name, where it went, and that the work
// went on.
std::string clearedText(const WorkNameCleared& cleared);

}  // namespace platform
