#pragma once
// How the till hands a spool to the line-printer companion (DAL02.EXE) so that one device is
// written by one process at a time and every document prints once, in order. The till renames the
// spool to a hand-over file of its own before it starts the companion: the till never writes it
// again, and a later document goes into a new spool. The name carries the spool's name, the port
// and a number that orders it after every hand-over of the port still waiting in the folder.
// Each companion takes the port's lock file, prints every waiting hand-over of its port up to its
// own, oldest first, and removes only what it printed or kept; one started while another prints
// waits for the lock.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file.h"

namespace platform {

struct LinePrintHandOver {
    std::string name;   // "DALMO.KPA.LPT1.0000000003"
    std::string spool;  // "DALMO.KPA"
    std::string port;   // the port as its names carry it
    uint64_t number = 0;
};

// The port as the hand-over names and the lock file carry it: trimmed, upper case, and every
// character but letters and digits as "_".
std::string linePrintPortTag(const std::string& port);
// The hand-over name of a spool for a port with a number.
std::string linePrintHandOverName(const std::string& spool, const std::string& port,
                                  uint64_t number);
// The name read back; nullopt for a name that is not a hand-over.
std::optional<LinePrintHandOver> parseLinePrintHandOver(const std::string& name);
// The hand-overs of the port waiting in the folder (ending with "/"), oldest first.
std::vector<LinePrintHandOver> waitingHandOvers(const std::string& folder, const std::string& port);
// The next free hand-over name of the spool for the port, after every one waiting.
std::string nextHandOverName(const std::string& folder, const std::string& spool,
                             const std::string& port);
// The lock file of the port in the folder, which a companion holds while it writes the port.
std::string linePrintLockPath(const std::string& folder, const std::string& port);

// The port's lock, held while it lives; the system lets it go when the holder ends however it
// ends. Taking it waits for the companion that holds it: that one's every write has a time limit.
class LinePortLock {
  public:
    // Opens the lock file as every file of the program folder is opened (platform/file.h): a
    // pipe, a device, a folder or a link at its name is named in the FileError thrown, never
    // waited on. nullopt when the lock cannot be taken.
    static std::optional<LinePortLock> acquire(const std::string& lockFile);

  private:
    explicit LinePortLock(File file) : file_(std::move(file)) {}
    File file_;
};

}  // namespace platform
