#pragma once
// The kinds of entry that anyone who can write the shared folder can put at a name the program
// takes for a file: each is planted by the tests at the program's names, to find that none of them
// hangs a till, locks it out or leads its writes anywhere.

#include <string>
#include <vector>

namespace testing_support {

enum class PlantedKind { Fifo, Socket, Device, Folder, Link, HardLink };

// Every kind this machine lets a test make (a device node only where the test may make one).
std::vector<PlantedKind> plantableKinds();
// For a case's trace: "a FIFO", "a socket" ...
std::string describe(PlantedKind kind);
// The words the program's messages name the kind with (Windows-1252).
std::string toldAs(PlantedKind kind);
// Puts an entry of `kind` at `path`. A link and a hard link lead to `outside`, an existing file
// (on the same file system as `path` for a hard link). Throws std::runtime_error when it cannot.
void plant(PlantedKind kind, const std::string& path, const std::string& outside);
// The kind of entry at `path` as its S_IFMT bits, a link as a link (never followed); 0 for none.
unsigned kindAt(const std::string& path);

}  // namespace testing_support
