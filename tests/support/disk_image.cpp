/*
 * Tracks what of a folder tree has been flushed, apart from what the live tree holds. Two maps
 * split the record: a folder's names lead to file numbers, and the numbers lead to bytes, so a
 * rename and a write become lasting independently. The constructor fills both, a flush replaces
 * one entry, and lasting() joins them again from the root down. The numbers stay right only if
 * created() runs once the file exists and beforeNameGoes() while the old name still does.
 */
#include "tests/support/disk_image.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "tests/support/temp_folder.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// The path a descriptor has now, as the system names it.
std::string pathOfDescriptor(int fd) {
    char buffer[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t size = ::readlink(link.c_str(), buffer, sizeof buffer);
    return size > 0 ? std::string(buffer, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace

// The canonical form matches the paths /proc gives for descriptors, which flushed() compares with
// root_.
DiskImage::DiskImage(const std::string& root) : root_(fs::canonical(root).string() + "/") {
    std::vector<std::string> pending{root_};
    while (!pending.empty()) {
        const std::string folder = pending.back();
        pending.pop_back();
        Names& names = folders_[folder] = namesIn(folder);
        for (const auto& [name, entry] : names) {
            if (entry.folder) {
                pending.push_back(folder + name + "/");
            } else {
                lasting_[entry.file] = readBytes(folder + name);
            }
        }
    }
}

int DiskImage::fileOf(dev_t device, ino_t inode) {
    // A known inode keeps its number: the first file gets 1, asking again gives 1, and the next
    // new file gets 2.
    const auto [found, added] = files_.try_emplace({device, inode}, nextFile_);
    if (added) ++nextFile_;
    return found->second;
}

DiskImage::Names DiskImage::namesIn(const std::string& folder) {
    Names names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        struct stat info {};
        // lstat does not follow links, so a symbolic link matches neither kind below and is left
        // out.
        if (::lstat(entry.path().c_str(), &info) != 0) continue;
        const std::string name = entry.path().filename().string();
        if (S_ISDIR(info.st_mode)) {
            names[name] = {true, 0};
        } else if (S_ISREG(info.st_mode)) {
            names[name] = {false, fileOf(info.st_dev, info.st_ino)};
        }
    }
    return names;
}

void DiskImage::created(int fd) {
    struct stat info {};
    // Assigning replaces the number of a reused inode; the fresh one has no entry in lasting_, so
    // the file counts as empty until its own flush.
    if (::fstat(fd, &info) == 0) files_[{info.st_dev, info.st_ino}] = nextFile_++;
}

void DiskImage::beforeNameGoes(const char* path) {
    struct stat info {};
    // With other links left the file lives on and keeps its number. Its bytes in lasting_ stay
    // either way, as a folder's flushed names may still lead to them.
    if (::lstat(path, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1)
        files_.erase({info.st_dev, info.st_ino});
}

void DiskImage::flushed(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return;
    const std::string path = pathOfDescriptor(fd);
    if (S_ISDIR(info.st_mode)) {
        // The slash lets the root itself match: /tmp/t becomes /tmp/t/, equal to root_.
        const std::string folder = path + "/";
        if (folder.compare(0, root_.size(), root_) == 0) folders_[folder] = namesIn(folder);
    } else if (S_ISREG(info.st_mode) && path.compare(0, root_.size(), root_) == 0) {
        lasting_[fileOf(info.st_dev, info.st_ino)] =
            readBytes("/proc/self/fd/" + std::to_string(fd));
    }
}

void DiskImage::restore() const {
    putTree(root_, lasting());
}

DiskTree DiskImage::lasting() const {
    DiskTree tree;
    addLasting(root_, "", tree);
    return tree;
}

void DiskImage::addLasting(const std::string& folder, const std::string& inside,
                           DiskTree& tree) const {
    const auto names = folders_.find(folder);
    // A folder whose names never reached the disk is there empty.
    if (names == folders_.end()) return;
    for (const auto& [name, entry] : names->second) {
        if (entry.folder) {
            // Naming the key is enough to enter the folder, with empty bytes.
            tree[inside + name + "/"];
            addLasting(folder + name + "/", inside + name + "/", tree);
            continue;
        }
        // A file whose bytes never reached the disk is there empty.
        const auto bytes = lasting_.find(entry.file);
        tree[inside + name] = bytes != lasting_.end() ? bytes->second : std::string();
    }
}

void putTree(const std::string& root, const DiskTree& tree) {
    for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
    // A folder's path sorts before the paths inside it.
    for (const auto& [path, bytes] : tree) {
        if (path.ends_with('/')) {
            fs::create_directory(root + path);
            continue;
        }
        std::ofstream out(root + path, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) throw std::runtime_error("the disk image could not be written: " + root + path);
    }
}

}  // namespace testing_support
