#pragma once
// Flushes made side by side. On a network share each flush is a round trip to the server: a
// commit that flushed its files one after another would hold the writer lock for as many round
// trips as it changed files, where a group waits about as long as its slowest flush.
//
// Each flush of a group is numbered on the calling thread, in the order it was added, before any
// of them is made (noxwin_flush_numbered below): a layer between the program and the system that
// counts flushes (the tests' failing disks and power cuts) meets the group's n-th flush as the
// same file on every run, whichever thread reaches the system first.

#include <string>
#include <vector>

#include "platform/file.h"

namespace platform {

class FlushGroup {
  public:
    // A file flushed through its open descriptor, as File::sync; it stays open until run ends.
    void add(const File& file);
    // A file or a folder by its name, as flushFile and flushFolder: opened when the group runs.
    void addFile(const std::string& path);
    void addFolder(const std::string& path);

    // Makes every flush added, each other than the first on a thread of its own, and returns
    // once all have ended; then the first failure in the order added is thrown (FileError): a
    // flush that failed fails the group, whatever the others did. A name that cannot be opened
    // ends the numbering: the flushes numbered before it are still made, and its failure comes
    // after theirs. The group is empty again afterwards.
    void run();

  private:
    struct Member {
        const File* open = nullptr;  // else the name's
        std::string path;
        bool folder = false;
    };
    std::vector<Member> members_;
};

}  // namespace platform

// The place where a flush of a group is numbered: called on the calling thread for each flush,
// in the order added, before any is made. The program has nothing to do there; a layer under the
// file calls (tests/support/file_calls.h) is wrapped in at it at link time.
extern "C" void noxwin_flush_numbered(int descriptor);
