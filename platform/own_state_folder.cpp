/*
 * Works out the per-user state folder, creates it for its owner alone, and judges whether a folder
 * or file belongs to the effective user. notOwnFinding and readOwnFile share the rule in
 * ownEntryFinding: the first applies it to a path looked up with lstat, the second to a file
 * already open. A finding is a Finnish sentence fragment, which makeOwnFolder appends to its error
 * and readOwnFile hands back in its result.
 */
#include "platform/own_state_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/text.h"

namespace platform {

namespace {

// Either bit is enough for a finding: mode 0775 is refused for its group bit, while 0755 passes.
constexpr mode_t kOthersMayWrite = S_IWGRP | S_IWOTH;

[[noreturn]] void failOwnFolderStep(int error, FileStep step, const std::string& path) {
    const auto kind = error == ENOENT                     ? OpenFailure::Kind::Missing
                      : error == EACCES || error == EPERM ? OpenFailure::Kind::NoPermission
                                                          : OpenFailure::Kind::Other;
    throw FileError(systemErrorText(error, step, path), OpenFailure{kind, error, path});
}

// A lone "/" is kept, as cutting it would leave an empty path. The cut matters to lstat, which
// follows a link when the path ends in a slash and would then not report the link itself.
std::string ownPathWithoutSlash(const std::string& path) {
    return path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
}

// The first rule broken is the one named. The link test serves lstat results; readOwnFile meets a
// link earlier, as ELOOP from open.
std::optional<std::string> ownEntryFinding(const struct stat& info, bool folder) {
    if (S_ISLNK(info.st_mode)) return w("se on symbolinen linkki");
    if (folder && !S_ISDIR(info.st_mode)) return w("se ei ole kansio");
    if (!folder && !S_ISREG(info.st_mode)) return w("se ei ole tavallinen tiedosto");
    if (info.st_uid != ::geteuid()) {
        return w("se on käyttäjän ") + std::to_string(info.st_uid) + w(", ei kassan käyttäjän ") +
               std::to_string(::geteuid());
    }
    if ((info.st_mode & kOthersMayWrite) != 0) {
        return w("muutkin käyttäjät voivat kirjoittaa siihen");
    }
    return std::nullopt;
}

// A native file descriptor, closed with its owner.
class OwnFileDescriptor {
  public:
    explicit OwnFileDescriptor(int fd) : fd_(fd) {}
    OwnFileDescriptor(const OwnFileDescriptor&) = delete;
    OwnFileDescriptor& operator=(const OwnFileDescriptor&) = delete;
    ~OwnFileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

// Every folder missing on the way to `path`, made 0700 and flushed into the folder above it.
void makeMissingFolders(const std::string& path) {
    struct stat info {};
    // The recursion ends at the nearest folder that exists. A link counts as existing even when
    // its target is gone.
    if (::lstat(nativePath(path).c_str(), &info) == 0) return;
    const std::size_t slash = path.find_last_of('/');
    // Parents come first, as mkdir makes one level only: with just /a present, /a/b/c makes /a/b
    // and then /a/b/c.
    if (slash != std::string::npos && slash > 0) makeMissingFolders(path.substr(0, slash));
    if (::mkdir(nativePath(path).c_str(), S_IRWXU) != 0) {
        // Another process may have made it since the lstat above.
        if (errno == EEXIST) return;
        failOwnFolderStep(errno, FileStep::Create, path);
    }
    // The umask can take bits away from mkdir's mode, so the mode is set once more.
    keepToOwner(path, true);
    if (slash != std::string::npos) flushFolder(path.substr(0, slash + 1));
}

}  // namespace

std::string userStateFolder() {
    std::string home;
    // A relative value is passed over, not resolved against the current folder. With neither
    // variable absolute the result is empty.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && *state == '/') {
        home = state;
    } else if (const char* user = std::getenv("HOME"); user != nullptr && *user == '/') {
        home = std::string(user) + "/.local/state";
    } else {
        return {};
    }
    if (home.back() != '/') home += '/';
    return toWindows1252(home) + "Daskivorn Oy/";
}

void makeOwnFolder(const std::string& folder) {
    const std::string path = ownPathWithoutSlash(folder);
    makeMissingFolders(path);
    // Comes before the loop below, so a refused folder stops the call before existing folders have
    // their modes changed.
    if (const std::optional<std::string> finding = notOwnFinding(path, true)) {
        throw FileError(w("Kansio ") + path + w(" ei kelpaa kassan omaksi kansioksi: ") + *finding,
                        OpenFailure{OpenFailure::Kind::NoPermission, EPERM, path});
    }
    // One made by an earlier version, or by hand, may let others read or pass through it: the
    // program's own folders on the way are the user's alone too.
    const std::string own = ownPathWithoutSlash(userStateFolder());
    // The walk starts at the program's own folder when the path begins with it, else at the path
    // itself, so the folders above keep their modes. For own folder /h/X and path /h/X/a/b the
    // steps are /h/X, /h/X/a and /h/X/a/b.
    std::size_t end = own.empty() || !path.starts_with(own) ? path.size() : own.size();
    for (;;) {
        const std::string step = path.substr(0, end);
        struct stat info {};
        if (::lstat(nativePath(step).c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
            info.st_uid == ::geteuid())
            keepToOwner(step, true);
        if (end >= path.size()) break;
        end = path.find('/', end + 1);
        if (end == std::string::npos) end = path.size();
    }
}

void keepToOwner(const std::string& path, bool folder) {
    // A folder needs the execute bit to be entered, hence 0700 against 0600 for a file.
    const mode_t mode = folder ? S_IRWXU : (S_IRUSR | S_IWUSR);
    if (::fchmodat(AT_FDCWD, nativePath(ownPathWithoutSlash(path)).c_str(), mode, 0) != 0)
        failOwnFolderStep(errno, FileStep::Write, path);
}

std::optional<std::string> notOwnFinding(const std::string& path, bool folder) {
    struct stat info {};
    // A path that cannot be looked up gives no finding either, so nullopt does not show that the
    // entry exists.
    if (::lstat(nativePath(ownPathWithoutSlash(path)).c_str(), &info) != 0) return std::nullopt;
    return ownEntryFinding(info, folder);
}

OwnFileRead readOwnFile(const std::string& path) {
    OwnFileRead read;
    // O_NOFOLLOW makes a link at the end of the path fail with ELOOP, and O_NONBLOCK keeps the
    // open from waiting for a writer when the entry is a FIFO, which the check below then turns
    // down.
    const OwnFileDescriptor file(
        ::open(nativePath(path).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        const int error = errno;
        if (error == ENOENT) return read;
        read.present = true;
        if (error == ELOOP) {
            read.notOwn = w("se on symbolinen linkki");
            return read;
        }
        failOwnFolderStep(error, FileStep::Open, path);
    }
    read.present = true;
    struct stat info {};
    // Asks the open descriptor, not the path, so the entry judged is the one read below even if
    // the name has since passed to another file.
    if (::fstat(file.get(), &info) != 0) failOwnFolderStep(errno, FileStep::Read, path);
    if (const std::optional<std::string> finding = ownEntryFinding(info, false)) {
        read.notOwn = *finding;
        return read;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failOwnFolderStep(errno, FileStep::Read, path);
        if (got == 0) break;
        read.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return read;
}

}  // namespace platform
