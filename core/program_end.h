#pragma once
// The one orderly end of the program (closing the till, a key in the Kassa window).

namespace core {

struct Till;

// Releases the writer lock and the data files of a write-mode bracket still open, tells the
// customer display that the till is closed and closes its port, closes every file and ends the
// program by throwing ProgramExit(0). Asks nothing and writes nothing to the journal.
[[noreturn]] void exitProgram(Till& till);

}  // namespace core
