#pragma once
// What the disk holds of a folder tree, as a power cut would leave it: each file as it was at its
// last flush (or when the image was started), each folder's names as they were at the folder's
// last flush. The file-call layer feeds it the calls it sees; for the power cuts of file_calls.h.

#include <sys/types.h>

#include <map>
#include <string>
#include <utility>

namespace testing_support {

// A folder tree by the paths inside it: each file with its bytes, each folder by its path ending
// in "/" with none.
using DiskTree = std::map<std::string, std::string>;

// Puts the tree under `root` (ending in "/") as `tree` says, nothing else kept.
void putTree(const std::string& root, const DiskTree& tree);

class DiskImage {
  public:
    // Takes the tree under `root` as it is now as lasting.
    explicit DiskImage(const std::string& root);

    // A file just created through the descriptor: new, whatever earlier file had its number.
    void created(int fd);
    // Before a name goes (a delete or a rename over it): a file left without a name is forgotten,
    // so that a new file given its number is not taken for it.
    void beforeNameGoes(const char* path);
    // A flush through the descriptor: the file's bytes, or the folder's names, now last.
    void flushed(int fd);
    // Puts the tree on the disk back to what lasts: every change not flushed is lost.
    void restore() const;
    // What lasts, as restore would put it.
    DiskTree lasting() const;

  private:
    struct Name {
        bool folder = false;
        int file = 0;  // the file it names
    };
    using Names = std::map<std::string, Name>;

    int fileOf(dev_t device, ino_t inode);
    Names namesIn(const std::string& folder);
    void addLasting(const std::string& folder, const std::string& inside, DiskTree& tree) const;

    std::string root_;  // real path, ending in "/"
    std::map<std::pair<dev_t, ino_t>, int> files_;
    int nextFile_ = 1;
    std::map<int, std::string> lasting_;    // bytes of each file as last flushed
    std::map<std::string, Names> folders_;  // names of each folder as last flushed
};

}  // namespace testing_support
