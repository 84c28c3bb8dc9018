#pragma once
// Flushes made side by side. On a network share each flush is a round trip to the server: a
// commit that flushed its files one after another would hold the writer lock for as many round
// trips as it changed files, where a group waits about as long as its slowest flush.
//
// A group's flushes are begun on the calling thread, one after another in the order added: each
// file's writing out is asked for (File::beginFlush) without waiting, so that every file's pages
// are on their way at once (on a network share its writes are sent together), and only then is
// each waited for, on a thread of its own. Begun in that order, the n-th flush of a group is the
// same file on every run, whichever thread ends first: a layer between the program and the system
// that counts flushes (the tests' failing disks and power cuts) counts each where it is begun.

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

    // Begins every flush added, in the order added, then waits for each, each other than the
    // first on a thread of its own, and returns once all have ended; then the first failure in the
    // order added is thrown (FileError): a flush that failed fails the group, whatever the others
    // did. A name that cannot be opened, or a flush the system refuses to begin, ends the
    // beginning: the flushes begun before it are still waited for, and its failure comes after
    // theirs. No thread outlives the call. The group is empty again afterwards.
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
