#include "tests/support/file_calls.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "tests/support/disk_image.h"

extern "C" {
ssize_t __real_pwrite(int fd, const void* bytes, size_t count, off_t offset);
int __real_ftruncate(int fd, off_t length);
int __real_rename(const char* from, const char* to);
int __real_link(const char* from, const char* to);
int __real_unlink(const char* path);
int __real_open(const char* path, int flags, ...);
int __real_close(int fd);
int __real_openat(int folder, const char* path, int flags, ...);
int __real_renameat(int fromFolder, const char* from, int toFolder, const char* to);
int __real_linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags);
int __real_unlinkat(int folder, const char* path, int flags);
}

namespace testing_support {
namespace {

enum class Fault { None, Kill, Tear, FillDisk, FailOnce, Observe };

// The layer's state is the process's own: a forked child arms it without touching its parent.
struct Layer {
    Fault fault = Fault::None;
    int changesLeft = 0;  // until the armed change
    int armedChange = 0;  // the change number the fault was armed at
    bool held = false;    // no change counts until countChangesFromHere
    bool diskFull = false;

    // While observing, every change is shown to the observer before it is made (and a write also
    // halfway through), then made.
    // A count started anew by countChangesFromHere counts on from 1, as an armed cut's would; the
    // most changes (and flushes) any count reached is the number of cuts worth trying.
    std::function<void(int, bool)> observer;
    int observedChanges = 0;
    int mostObservedChanges = 0;
    // While observing flushes, each is shown with what a power cut there leaves (disk's image).
    std::function<void(int, const DiskTree&)> flushObserver;
    int observedFlushes = 0;
    int mostObservedFlushes = 0;

    bool recording = false;
    std::string folder;
    // A second folder whose files are recorded as well; empty for none.
    std::string alsoFolder;
    std::vector<std::string> events;
    struct Tracked {
        std::string name;
        std::optional<std::size_t> openEvent;  // while the open is the last event taken
        bool flushOnly = false;
    };
    std::map<int, Tracked> tracked;  // by descriptor

    std::string refusedDelete;  // a file name, upper case; empty: none
    std::string readOnlyUnder;  // a folder ending in "/"; empty: none

    std::optional<DiskImage> disk;  // while a power cut (or a kill at a flush) is armed
    bool powerCut = true;           // false: the kill keeps every write
    int flushesLeft = 0;            // until the power cut
    int failingFlushesLeft = 0;     // until the flush that fails; 0: none
    std::string failingUnder;       // only flushes of files and folders under it count
    bool flushFailed = false;
    bool changeFailed = false;

    int failingDiskError = 0;      // 0: no failing disk armed
    int failingDiskCallsLeft = 0;  // until the calls begin to fail; 0 once they have
    std::string failingDiskUnder;  // only calls on what lies under it count; empty: all
    bool failingDiskReached = false;

    int refusalError = 0;        // 0: no refusal armed
    int refusalChangesLeft = 0;  // until the refusals begin; 0 once they have
    std::string refusedUnder;    // the folder whose files are refused
    bool refusedAny = false;
};

Layer& layer() {
    static Layer state;
    return state;
}

[[noreturn]] void die() {
    ::raise(SIGKILL);
    ::_exit(99);  // not reached
}

// Counts a change and says what becomes of it.
Fault nextChange() {
    Layer& l = layer();
    if (l.observer && !l.held) {
        l.mostObservedChanges = std::max(l.mostObservedChanges, ++l.observedChanges);
        l.observer(l.observedChanges, false);
        return Fault::Observe;
    }
    if (l.fault == Fault::None || l.held || --l.changesLeft > 0) return Fault::None;
    const Fault fault = l.fault;
    l.fault = Fault::None;
    if (fault == Fault::Kill) die();
    if (fault == Fault::FillDisk) l.diskFull = true;
    if (fault == Fault::FailOnce) l.changeFailed = true;
    return fault;
}

// A change other than a write: cut short, it either happens whole or not at all. False when it
// is to fail.
bool countChange() {
    const Fault fault = nextChange();
    if (fault == Fault::Tear) die();
    if (fault == Fault::FailOnce) {
        errno = EIO;
        return false;
    }
    return true;
}

// Whether the descriptor's file or folder lies under `folder` (every one when it is empty).
bool flushedUnder(int fd, const std::string& folder) {
    if (folder.empty()) return true;
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t size = ::readlink(link.c_str(), path, sizeof path);
    return size > 0 && (std::string(path, static_cast<std::size_t>(size)) + "/")
                               .compare(0, folder.size(), folder) == 0;
}

// Whether the system's path `path` lies under `folder` (every one when it is empty).
bool pathUnder(const std::string& path, const std::string& folder) {
    return folder.empty() || (path + "/").compare(0, folder.size(), folder) == 0;
}

std::string descriptorPath(int fd) {
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t size = ::readlink(link.c_str(), path, sizeof path);
    return size > 0 ? std::string(path, static_cast<std::size_t>(size)) : std::string();
}

std::string systemPath(const std::string& path);

// Counts a call of the failing disk on `path` (as the system names it; computed only when a
// failing disk is armed) and says whether it fails, errno set.
bool failingDiskCall(const std::function<std::string()>& path) {
    Layer& l = layer();
    if (l.failingDiskError == 0 || l.held) return false;
    if (!l.failingDiskUnder.empty() && !pathUnder(path(), l.failingDiskUnder)) return false;
    if (l.failingDiskCallsLeft > 0 && --l.failingDiskCallsLeft > 0) return false;
    l.failingDiskCallsLeft = 0;
    l.failingDiskReached = true;
    errno = l.failingDiskError;
    return true;
}

bool failingDiskCallOn(int fd) {
    return failingDiskCall([fd] { return descriptorPath(fd); });
}

bool failingDiskCallAt(const char* path) {
    return failingDiskCall([path] { return systemPath(path); });
}

bool refusing() {
    const Layer& l = layer();
    return l.refusalError != 0 && l.refusalChangesLeft == 0;
}

bool refuse() {
    layer().refusedAny = true;
    errno = layer().refusalError;
    return true;
}

// Counts a change for a refusal armed and says whether the change to the file or folder at `path`
// (as the system names it) is refused.
bool refusedChangeOf(const std::string& path) {
    Layer& l = layer();
    if (l.refusalError == 0) return false;
    if (l.refusalChangesLeft > 0 && !l.held) --l.refusalChangesLeft;
    return refusing() && path.compare(0, l.refusedUnder.size(), l.refusedUnder) == 0 && refuse();
}

// The path with its folder as the system names it, as a descriptor's path reads.
std::string systemPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    char resolved[PATH_MAX];
    if (::realpath(folder.c_str(), resolved) == nullptr) return path;
    return std::string(resolved) + "/" + path.substr(slash == std::string::npos ? 0 : slash + 1);
}

bool refusedChangeOfPath(const char* path) {
    return refusedChangeOf(layer().refusalError == 0 ? std::string() : systemPath(path));
}

bool refusedChangeOf(int fd) {
    if (layer().refusalError == 0) return false;
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t size = ::readlink(link.c_str(), path, sizeof path);
    return refusedChangeOf(size > 0 ? std::string(path, static_cast<std::size_t>(size)) : "");
}

bool refusedOpen(const char* path, int flags) {
    const Layer& l = layer();
    if (!refusing() || systemPath(path).compare(0, l.refusedUnder.size(), l.refusedUnder) != 0)
        return false;
    const bool writes = (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
    return (writes || l.refusalError == ENOENT) && refuse();
}

std::string nameIn(const std::string& folder, const char* path) {
    const std::string full(path);
    if (full.size() <= folder.size() || full.compare(0, folder.size(), folder) != 0) return {};
    const std::string name = full.substr(folder.size());
    return name.find('/') == std::string::npos ? name : std::string();
}

// The whole path of a name the *at calls take in the folder of a descriptor, as the plain calls
// would be given it.
std::string pathAt(int folder, const char* name) {
    if (folder == AT_FDCWD || name[0] == '/') return name;
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(folder);
    const ssize_t size = ::readlink(link.c_str(), path, sizeof path);
    if (size <= 0) return name;
    return std::string(path, static_cast<std::size_t>(size)) + "/" + name;
}

// Whether a change of `path` is refused as on a read-only share (EROFS).
bool readOnlyPath(const char* path) {
    const std::string& folder = layer().readOnlyUnder;
    if (folder.empty() || nameIn(folder, path).empty()) return false;
    errno = EROFS;
    return true;
}

// Runs `work` in a child process that a fault armed by `arm` stops: true when it was killed there,
// false when it ran to its end. The labels name the fault's point in what the child reports of an
// error and in what the test reports of a child that failed otherwise.
bool runInStoppedChild(const std::string& stderrLabel, const std::string& childLabel,
                       const std::function<void()>& arm, const std::function<void()>& work,
                       const std::function<void()>& afterWork = {}) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        int status = 0;
        try {
            arm();
            work();
            if (afterWork) afterWork();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: %s\n", stderrLabel.c_str(), error.what());
            status = 3;
        } catch (...) {
            std::fprintf(stderr, "%s: an exception of another kind\n", stderrLabel.c_str());
            status = 3;
        }
        ::_exit(status);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("waitpid failed");
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the child " << childLabel << " failed otherwise (status " << status << ")";
    return false;
}

}  // namespace

bool runCutShortAt(int change, CutShort how, const std::function<void()>& work) {
    const std::string at = "cut short at change " + std::to_string(change);
    return runInStoppedChild(
        at, at,
        [&] {
            layer().fault = how == CutShort::Killed ? Fault::Kill : Fault::Tear;
            layer().changesLeft = layer().armedChange = change;
        },
        work);
}

namespace {

// Runs `work` in a child that counts what `arm` observes, and returns the count the child left in
// `count` at the work's end (after `atEnd`).
int countInChild(const std::string& label, const std::function<void()>& arm,
                 const std::function<void()>& work, const std::function<void()>& atEnd,
                 const int& count) {
    // The child's count comes back through a page both processes share.
    void* const shared =
        ::mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) throw std::runtime_error("mmap failed");
    int* const counted = static_cast<int*>(shared);
    *counted = -1;
    runInStoppedChild(label, label, arm, work, [&] {
        if (atEnd) atEnd();
        *counted = count;
    });
    const int result = *counted;
    ::munmap(shared, sizeof(int));
    if (result < 0) throw std::runtime_error("the " + label + " child did not finish its work");
    return result;
}

}  // namespace

int observeEveryChange(const std::function<void()>& work,
                       const std::function<void(int change, bool torn)>& observe) {
    return countInChild(
        "observed", [&] { layer().observer = observe; }, work, {}, layer().mostObservedChanges);
}

int observeEveryFlush(const std::string& root, const std::function<void()>& work,
                      const std::function<void(int flush, const DiskTree& lasting)>& observe) {
    return countInChild(
        "observed",
        [&] {
            layer().disk.emplace(root);
            layer().flushObserver = observe;
        },
        work, [&] { observe(layer().mostObservedFlushes + 1, layer().disk->lasting()); },
        layer().mostObservedFlushes);
}

namespace {

// Runs `work` in a child that dies at its n-th flush: with only what reached the disk under
// `root` when the power is cut, else as killed, with every write kept.
bool dieAtFlush(int flush, const std::string& root, bool powerCut,
                const std::function<void()>& work) {
    return runInStoppedChild(
        "power cut at flush " + std::to_string(flush), "stopped at flush " + std::to_string(flush),
        [&] {
            layer().disk.emplace(root);
            layer().flushesLeft = layer().armedChange = flush;
            layer().powerCut = powerCut;
        },
        work,
        [&] {
            // Past the work's last flush: what it left unflushed is lost all the same.
            if (powerCut) layer().disk->restore();
        });
}

}  // namespace

bool cutPowerAt(int flush, const std::string& root, const std::function<void()>& work) {
    return dieAtFlush(flush, root, true, work);
}

bool killAtFlush(int flush, const std::string& root, const std::function<void()>& work) {
    return dieAtFlush(flush, root, false, work);
}

void countChangesFromHere() {
    Layer& l = layer();
    l.observedChanges = 0;
    l.observedFlushes = 0;
    if (l.fault != Fault::None) l.changesLeft = l.armedChange;
    if (l.disk) l.flushesLeft = l.armedChange;
    l.held = false;
}

FailingFlush::FailingFlush(int flush, const std::string& under) {
    layer().failingFlushesLeft = flush;
    layer().failingUnder = under;
    layer().flushFailed = false;
}

FailingFlush::~FailingFlush() {
    layer().failingFlushesLeft = 0;
    layer().flushFailed = false;
}

bool FailingFlush::failed() const {
    return layer().flushFailed;
}

FailingDiskFrom::FailingDiskFrom(int call, int error, const std::string& under) {
    Layer& l = layer();
    l.failingDiskError = error;
    l.failingDiskCallsLeft = call;
    l.failingDiskUnder = under;
    l.failingDiskReached = false;
}

FailingDiskFrom::~FailingDiskFrom() {
    layer().failingDiskError = 0;
    layer().failingDiskReached = false;
}

bool FailingDiskFrom::reached() const {
    return layer().failingDiskReached;
}

void holdChangeCount() {
    layer().held = true;
}

DiskFullFrom::DiskFullFrom(int change) {
    layer().fault = Fault::FillDisk;
    layer().changesLeft = change;
    layer().diskFull = false;
}

FailingChange::FailingChange(int change) {
    layer().fault = Fault::FailOnce;
    layer().changesLeft = change;
    layer().changeFailed = false;
}

FailingChange::~FailingChange() {
    layer().fault = Fault::None;
    layer().changeFailed = false;
}

bool FailingChange::failed() const {
    return layer().changeFailed;
}

RefusedChangesFrom::RefusedChangesFrom(int change, int error, const std::string& folder) {
    char resolved[PATH_MAX];
    if (::realpath(folder.c_str(), resolved) == nullptr)
        throw std::runtime_error("no folder " + folder);
    layer().refusalError = error;
    layer().refusalChangesLeft = change;
    layer().refusedUnder = std::string(resolved) + "/";
    layer().refusedAny = false;
}

RefusedChangesFrom::~RefusedChangesFrom() {
    layer().refusalError = 0;
    layer().refusedAny = false;
}

bool RefusedChangesFrom::refused() const {
    return layer().refusedAny;
}

bool DiskFullFrom::reached() const {
    return layer().diskFull;
}

DiskFullFrom::~DiskFullFrom() {
    layer().fault = Fault::None;
    layer().diskFull = false;
}

namespace {
std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const std::string& folder) {
    layer().readOnlyUnder = folder;
}

ReadOnlyFolder::~ReadOnlyFolder() {
    layer().readOnlyUnder.clear();
}

namespace {

template <class Fault, class Met, class... Arguments>
std::function<bool()> armed(Met met, Arguments... arguments) {
    auto fault = std::make_shared<std::optional<Fault>>(std::in_place, arguments...);
    return [fault, met] {
        const bool wasMet = fault->has_value() && met(**fault);
        fault->reset();
        return wasMet;
    };
}

}  // namespace

std::function<bool()> armFailingChange(int change) {
    return armed<FailingChange>([](const FailingChange& f) { return f.failed(); }, change);
}

std::function<bool()> armFailingFlush(int flush, const std::string& under) {
    return armed<FailingFlush>([](const FailingFlush& f) { return f.failed(); }, flush, under);
}

std::function<bool()> armFailingDisk(int call, int error, const std::string& under) {
    return armed<FailingDiskFrom>([](const FailingDiskFrom& f) { return f.reached(); }, call, error,
                                  under);
}

std::function<bool()> armRefusedChanges(int change, int error, const std::string& folder) {
    return armed<RefusedChangesFrom>([](const RefusedChangesFrom& f) { return f.refused(); },
                                     change, error, folder);
}

RefusedDelete::RefusedDelete(const std::string& name) {
    layer().refusedDelete = upper(name);
}

RefusedDelete::~RefusedDelete() {
    layer().refusedDelete.clear();
}

FileCallRecorder::FileCallRecorder(const std::string& folder, const std::string& also) {
    Layer& l = layer();
    l.recording = true;
    l.folder = folder;
    l.alsoFolder = also;
    l.events.clear();
    l.tracked.clear();
}

FileCallRecorder::~FileCallRecorder() {
    Layer& l = layer();
    l.recording = false;
    l.events.clear();
    l.tracked.clear();
}

std::vector<std::string> FileCallRecorder::take() {
    Layer& l = layer();
    std::vector<std::string> taken;
    taken.swap(l.events);
    // A file opened before the take and flushed after it is no longer "opened only to flush".
    for (auto& [fd, file] : l.tracked) file.openEvent.reset();
    return taken;
}

}  // namespace testing_support

using testing_support::layer;

extern "C" {

ssize_t __wrap_pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    using testing_support::Fault;
    if (testing_support::failingDiskCallOn(fd)) return -1;
    if (testing_support::refusedChangeOf(fd)) return -1;
    if (layer().diskFull) {
        errno = ENOSPC;
        return -1;
    }
    switch (testing_support::nextChange()) {
        case Fault::Tear:
            __real_pwrite(fd, bytes, count / 2, offset);
            testing_support::die();
        case Fault::FillDisk:
            if (count / 2 > 0) return __real_pwrite(fd, bytes, count / 2, offset);
            errno = ENOSPC;
            return -1;
        case Fault::FailOnce:
            errno = EIO;
            return -1;
        case Fault::Observe: {
            testing_support::Layer& l = testing_support::layer();
            if (__real_pwrite(fd, bytes, count / 2, offset) < 0) return -1;
            l.observer(l.observedChanges, true);
            return __real_pwrite(fd, bytes, count, offset);
        }
        default:
            return __real_pwrite(fd, bytes, count, offset);
    }
}

int __wrap_ftruncate(int fd, off_t length) {
    if (testing_support::failingDiskCallOn(fd)) return -1;
    if (testing_support::refusedChangeOf(fd)) return -1;
    if (!testing_support::countChange()) return -1;
    return __real_ftruncate(fd, length);
}

}  // extern "C"

namespace testing_support {
namespace {

// The layer's part of each call, on the call's whole paths, around the system's own call.
int renamed(const char* from, const char* to, const std::function<int()>& real) {
    if (readOnlyPath(from) || readOnlyPath(to)) return -1;
    if (failingDiskCallAt(to)) return -1;
    if (refusedChangeOfPath(from)) return -1;
    if (!countChange()) return -1;
    if (layer().disk) layer().disk->beforeNameGoes(to);
    return real();
}

int linked(const char* to, const std::function<int()>& real) {
    if (readOnlyPath(to)) return -1;
    if (failingDiskCallAt(to)) return -1;
    if (refusedChangeOfPath(to)) return -1;
    if (!countChange()) return -1;
    return real();
}

int unlinked(const char* path, const std::function<int()>& real) {
    if (readOnlyPath(path)) return -1;
    if (failingDiskCallAt(path)) return -1;
    if (refusedChangeOfPath(path)) return -1;
    const std::string& refused = layer().refusedDelete;
    if (!refused.empty()) {
        std::string name(path);
        name = name.substr(name.find_last_of('/') + 1);
        if (testing_support::upper(name) == refused) {
            errno = EBUSY;
            return -1;
        }
    }
    if (!countChange()) return -1;
    if (layer().disk) layer().disk->beforeNameGoes(path);
    return real();
}

int opened(const char* path, int flags, const std::function<int()>& real) {
    const bool writing = (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
    if (writing && readOnlyPath(path)) return -1;
    auto& l = layer();
    struct stat before {};
    const bool creating = l.disk && (flags & O_CREAT) != 0 && ::stat(path, &before) != 0;
    if (refusedOpen(path, flags)) return -1;
    const int fd = real();
    if (fd >= 0 && creating) l.disk->created(fd);
    if (fd >= 0 && l.recording) {
        std::string name = nameIn(l.folder, path);
        if (name.empty() && !l.alsoFolder.empty()) name = nameIn(l.alsoFolder, path);
        if (!name.empty()) {
            const bool readOnly = (flags & O_ACCMODE) == O_RDONLY;
            l.events.push_back("open " + name + (readOnly ? " r" : " rw"));
            l.tracked[fd] = {name, l.events.size() - 1};
        }
    }
    return fd;
}

mode_t modeOf(int flags, va_list arguments) {
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE)
        return static_cast<mode_t>(va_arg(arguments, int));
    return 0;
}

}  // namespace
}  // namespace testing_support

namespace testing_support {
namespace {

// What a flush meets past a failing disk (0, or the error it fails with), counted as the n-th
// flush of the armed faults; a power cut here ends the process. Not passed on: what a killed
// process wrote stays in the system's cache, and only a power cut, which no test makes, would need
// it on the disk.
int countedFlush(int fd) {
    auto& l = layer();
    if (l.failingFlushesLeft > 0 && flushedUnder(fd, l.failingUnder) &&
        --l.failingFlushesLeft == 0) {
        l.flushFailed = true;
        return EIO;
    }
    if (l.disk && l.flushObserver) {
        if (!l.held) {
            l.mostObservedFlushes = std::max(l.mostObservedFlushes, ++l.observedFlushes);
            l.flushObserver(l.observedFlushes, l.disk->lasting());
        }
    } else if (l.disk) {
        if (!l.held && --l.flushesLeft == 0) {
            if (l.powerCut) l.disk->restore();
            die();
        }
        l.disk->flushed(fd);
    }
    if (l.recording) {
        if (const auto file = l.tracked.find(fd); file != l.tracked.end()) {
            // A file opened only to be flushed shows as its flush; a second flush of it is one
            // more event.
            if (!file->second.flushOnly && file->second.openEvent &&
                *file->second.openEvent + 1 == l.events.size()) {
                l.events.back() = "flush " + file->second.name;
                file->second.flushOnly = true;
            } else {
                l.events.push_back("flush " + file->second.name);
            }
        }
    }
    return 0;
}

// The verdicts of flushes begun, by descriptor, until the fsync that waits for each (on a thread
// of its own) takes it; a descriptor closed takes its own along.
std::mutex begunLock;
std::map<int, int> begun;

// A flush begun: counted now, in the program's order. A failing disk refuses the beginning itself,
// as it refuses every call from its n-th on.
int beginFlush(int fd) {
    if (failingDiskCallOn(fd)) return -1;
    const int verdict = countedFlush(fd);
    const std::lock_guard<std::mutex> hold(begunLock);
    begun[fd] = verdict;
    return 0;
}

std::optional<int> begunVerdict(int fd, bool forget = false) {
    const std::lock_guard<std::mutex> hold(begunLock);
    const auto found = begun.find(fd);
    if (found == begun.end()) return std::nullopt;
    const int verdict = found->second;
    begun.erase(found);
    return forget ? std::nullopt : std::optional<int>(verdict);
}

int fsyncResult(int error) {
    if (error == 0) return 0;
    errno = error;
    return -1;
}

}  // namespace
}  // namespace testing_support

extern "C" {

int __wrap_rename(const char* from, const char* to) {
    return testing_support::renamed(from, to, [&] { return __real_rename(from, to); });
}

int __wrap_renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    const std::string fromPath = testing_support::pathAt(fromFolder, from);
    const std::string toPath = testing_support::pathAt(toFolder, to);
    return testing_support::renamed(fromPath.c_str(), toPath.c_str(), [&] {
        return __real_renameat(fromFolder, from, toFolder, to);
    });
}

int __wrap_link(const char* from, const char* to) {
    return testing_support::linked(to, [&] { return __real_link(from, to); });
}

int __wrap_linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    const std::string toPath = testing_support::pathAt(toFolder, to);
    return testing_support::linked(
        toPath.c_str(), [&] { return __real_linkat(fromFolder, from, toFolder, to, flags); });
}

int __wrap_unlink(const char* path) {
    return testing_support::unlinked(path, [&] { return __real_unlink(path); });
}

int __wrap_unlinkat(int folder, const char* path, int flags) {
    const std::string whole = testing_support::pathAt(folder, path);
    return testing_support::unlinked(whole.c_str(),
                                     [&] { return __real_unlinkat(folder, path, flags); });
}

int __wrap_open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = testing_support::modeOf(flags, arguments);
    va_end(arguments);
    return testing_support::opened(path, flags, [&] { return __real_open(path, flags, mode); });
}

int __wrap_openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = testing_support::modeOf(flags, arguments);
    va_end(arguments);
    const std::string whole = testing_support::pathAt(folder, path);
    return testing_support::opened(whole.c_str(), flags,
                                   [&] { return __real_openat(folder, path, flags, mode); });
}

// A flush begun is only told what was decided when it was: a flush that fails once fails where
// the program waits for it, as a write the disk could not store shows there.
int __wrap_fsync(int fd) {
    if (const auto verdict = testing_support::begunVerdict(fd))
        return testing_support::fsyncResult(*verdict);
    if (testing_support::failingDiskCallOn(fd)) return -1;
    return testing_support::fsyncResult(testing_support::countedFlush(fd));
}

// The beginning of a flush that the program waits for later, maybe on another thread
// (platform/flush_group.h): the flush is counted here. Not passed on, as the flush is not.
int __wrap_sync_file_range(int fd, off_t, off_t, unsigned int) {
    return testing_support::beginFlush(fd);
}

int __wrap_close(int fd) {
    testing_support::begunVerdict(fd, true);
    auto& l = layer();
    if (const auto file = l.tracked.find(fd); file != l.tracked.end()) {
        if (l.recording && !file->second.flushOnly)
            l.events.push_back("close " + file->second.name);
        l.tracked.erase(file);
    }
    return __real_close(fd);
}

}  // extern "C"
