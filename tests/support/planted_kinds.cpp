/*
 * Makes file system entries of each kind with the matching system call, and reads back what kind
 * stands at a path. A test takes its list from plantableKinds(), which leaves out the device node
 * where making one is refused, and passes each kind to plant(). The two naming functions turn a
 * kind into text: describe() for traces and for the error plant() throws, toldAs() for comparing
 * with the program's messages.
 */
#include "tests/support/planted_kinds.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "platform/text.h"
#include "tests/support/temp_folder.h"

namespace testing_support {
namespace {

void bindSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating null must fit too, hence >=: with Linux's 108-byte sun_path the longest path
    // accepted is 107 bytes.
    if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    // It is bind that creates the entry at the path; closing the descriptor afterwards leaves the
    // entry there.
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);
    // Checked only after the close, so that a failed bind does not leak the descriptor.
    if (bound != 0) throw std::runtime_error("bind failed at " + path);
}

// A node of the null device's numbers: reading it gives nothing, writing it loses the bytes.
bool makeDevice(const std::string& path) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
}

}  // namespace

std::vector<PlantedKind> plantableKinds() {
    std::vector<PlantedKind> kinds = {PlantedKind::Fifo, PlantedKind::Socket, PlantedKind::Folder,
                                      PlantedKind::Link, PlantedKind::HardLink};
    const TempFolder probe;
    // Whether device nodes are allowed is found by making one, since that depends on the
    // privileges the test runs with.
    if (makeDevice(probe.file("laite"))) kinds.push_back(PlantedKind::Device);
    return kinds;
}

std::string describe(PlantedKind kind) {
    switch (kind) {
        case PlantedKind::Fifo:
            return "a FIFO";
        case PlantedKind::Socket:
            return "a socket";
        case PlantedKind::Device:
            return "a device node";
        case PlantedKind::Folder:
            return "a folder";
        case PlantedKind::Link:
            return "a symbolic link";
        case PlantedKind::HardLink:
            return "a hard link";
    }
    return "?";
}

std::string toldAs(PlantedKind kind) {
    switch (kind) {
        case PlantedKind::Fifo:
            return "nimetty putki (FIFO)";
        case PlantedKind::Socket:
            return "pistoke (socket)";
        case PlantedKind::Device:
            return "laitetiedosto";
        case PlantedKind::Folder:
            return "kansio";
        case PlantedKind::Link:
            return "linkki toiseen paikkaan";
        case PlantedKind::HardLink:
            // The one wording with a letter outside ASCII, hence the conversion; the others have
            // the same bytes in UTF-8 and Windows-1252.
            return platform::w("muitakin nimiä (kova linkki)");
    }
    return "?";
}

// Nothing already at the path is replaced: each of these calls fails on an existing name, and that
// ends in the exception.
void plant(PlantedKind kind, const std::string& path, const std::string& outside) {
    bool made = false;
    switch (kind) {
        case PlantedKind::Fifo:
            made = ::mkfifo(path.c_str(), 0666) == 0;
            break;
        case PlantedKind::Socket:
            bindSocket(path);
            made = true;
            break;
        case PlantedKind::Device:
            made = makeDevice(path);
            break;
        case PlantedKind::Folder:
            made = ::mkdir(path.c_str(), 0777) == 0;
            break;
        case PlantedKind::Link:
            made = ::symlink(outside.c_str(), path.c_str()) == 0;
            break;
        case PlantedKind::HardLink:
            made = ::link(outside.c_str(), path.c_str()) == 0;
            break;
    }
    if (!made) throw std::runtime_error("could not plant " + describe(kind) + " at " + path);
}

unsigned kindAt(const std::string& path) {
    struct stat info {};
    // A hard link reports the type of the file it shares, so S_IFREG for an ordinary one.
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

}  // namespace testing_support
