#pragma once
// What the user reads when the system refuses a call on a file. The system's own error texts are
// English and name no file, so every system error that reaches a box is put into words here: the
// file, what could not be done with it, and the cause in Finnish.

#include <string>
#include <string_view>

namespace platform {

// What was being done with the file when the system refused it.
enum class FileStep { Open, Read, Write, Create, Delete, Rename, Lock };

// "Tiedostoon /data/AdeEko.txt ei voi kirjoittaa: levy on täynnä" (Windows-1252). `error` is an
// errno value. A full disk, a missing permission, a missing file or folder and a file in use are
// told in words; any other error is told as a failure of the operating system with its number,
// which the shop's support can look up. 0 names the file and the step alone.
std::string systemErrorText(int error, FileStep step, std::string_view path);
// The step on `path` refused because `folder`, a folder on its way, is a symbolic link.
std::string linkedFolderText(FileStep step, std::string_view path, std::string_view folder);

// What stands at a file's name in place of a plain file of its own: anyone who can write the
// shared folder may have put it there, and no retry makes it a file.
enum class NotPlainFile { Folder, Pipe, Socket, Device, Link, Other, HardLinked };
// What stands there in words: "kansio", "nimetty putki (FIFO)" ... (Windows-1252).
std::string notPlainFileName(NotPlainFile found);
// The step on `path` refused for what stands there, with what the user can do about it.
std::string notPlainFileText(FileStep step, std::string_view path, NotPlainFile found);

}  // namespace platform
