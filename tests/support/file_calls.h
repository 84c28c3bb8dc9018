#pragma once
// A test layer under platform/file.h: the system calls by which the program opens, changes,
// flushes and closes files pass through here before they reach the system. A test executable gets
// it by linking the library test_file_calls, which wraps the calls at link time; left alone, it
// passes every call through unchanged.
//
// Changes are the calls that alter a file or a folder: pwrite, ftruncate, rename, link and
// unlink.
// Flushes (fsync, and sync_file_range, which begins one) are seen but not passed on: a killed
// process's writes stay in the system's cache; a power cut is made by the layer itself, from the
// flushes it has seen. A test can cut the program short at its n-th change, as a kill or a power
// cut would, and can record which files were opened, flushed and closed, in order. A flush the
// program begins before it waits for it (sync_file_range, then fsync: the flushes of a group made
// side by side, platform/flush_group.h) is counted, failed, cut at and recorded where it is begun,
// on the calling thread in the program's order, before any of its group is waited for: the n-th
// flush is the same file on every run. Its fsync, on whichever thread, is told what was decided
// then: a flush that fails once fails there; a failing disk refuses the beginning itself, as every
// call from its n-th on. A power cut at a group's n-th flush leaves those begun before it flushed
// and the rest not. The system may end the group's flushes in any order, so a real cut can leave
// any of them done; the program's commit makes every such state worth no more than the one cut
// here: the journal holding all their old bytes is on the disk before the first of them is changed,
// and the commit mark is written only after all have ended, so a cut anywhere in the group is
// rolled back the same way.
//
//     for (int n = 1;; ++n) {
//         const bool cut = runCutShortAt(n, CutShort::Torn, [&] { saveSomething(); });
//         ... the next start finds the data set usable ...
//         if (!cut) break;  // the save went through whole
//     }

#include <functional>
#include <string>
#include <vector>

#include "tests/support/disk_image.h"

namespace testing_support {

enum class CutShort {
    Killed,  // the process dies just before the change
    Torn,    // the first half of the change's bytes reach the file, then the process dies
};

// Runs `work` in a child process that is cut short at its n-th change (counted from 1). The child
// inherits the open files with their locks, so the calling process should hold none. True
// when the child died there; false when `work` returned before making n changes. A child that
// fails otherwise (an exception, another signal) fails the calling test and counts as finished.
bool runCutShortAt(int change, CutShort how, const std::function<void()>& work);

// Runs `work` once in a child process that shows every change to `observe` (in the child) just
// before making it, as runCutShortAt's kill there would leave things, and a write also halfway
// through (torn), as its tear would; then makes it and goes on. The number of cuts worth trying,
// counted as runCutShortAt counts changes: after countChangesFromHere the count starts anew, so
// `observe` may see a change number again, and the first it saw is where the cut at n falls.
int observeEveryChange(const std::function<void()>& work,
                       const std::function<void(int change, bool torn)>& observe);

// The same for flushes: `observe` sees each flush just before it is made, with what a power cut
// there leaves of the tree under `root` (as cutPowerAt's cut at that flush would put it), and once
// more after the work's end (one past its last flush); the number of flushes.
int observeEveryFlush(const std::string& root, const std::function<void()>& work,
                      const std::function<void(int flush, const DiskTree& lasting)>& observe);

// Inside the work of runCutShortAt: the changes made so far are not counted, the n-th change is
// counted from here. So a test can first bring the program where it wants it (a start and a
// login) and cut short only the operation that follows.
void countChangesFromHere();
// Inside the work of runCutShortAt: no change counts, and none is cut short, until
// countChangesFromHere; for work whose preparation makes a varying number of changes.
void holdChangeCount();

// While alive, the n-th change from now writes only the first half of its bytes, and that change
// and every later write fail as on a full disk (ENOSPC).
class DiskFullFrom {
  public:
    explicit DiskFullFrom(int change);
    ~DiskFullFrom();
    DiskFullFrom(const DiskFullFrom&) = delete;
    DiskFullFrom& operator=(const DiskFullFrom&) = delete;
    // Whether the n-th change was made, and the disk is full.
    bool reached() const;
};

// While alive, a file of this name (in any folder, without regard to case) cannot be deleted, as
// a file held open by another program on a shared folder: the delete fails and the file stays.
class RefusedDelete {
  public:
    explicit RefusedDelete(const std::string& name);
    ~RefusedDelete();
    RefusedDelete(const RefusedDelete&) = delete;
    RefusedDelete& operator=(const RefusedDelete&) = delete;
};

// While alive, the files of a folder (its path as the program names it, ending in "/"; not those
// of its subfolders) can be read but not opened for writing, made, renamed or deleted, as on a
// share mounted read-only: each such call fails with EROFS.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(const std::string& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
};

// While alive, the n-th change from now fails as a lost connection to the data folder would (EIO)
// and leaves its file untouched; the changes after it go through.
class FailingChange {
  public:
    explicit FailingChange(int change);
    ~FailingChange();
    FailingChange(const FailingChange&) = delete;
    FailingChange& operator=(const FailingChange&) = delete;
    // Whether that change was made and failed.
    bool failed() const;
};

// While alive, from the n-th change from now on, every change of a file or folder under `folder`
// fails with `error` and leaves it untouched, and so does
// every opening of a file there for writing: a data folder made read only (EROFS), one whose
// rights were taken away (EACCES). With ENOENT the folder is gone: its files cannot be opened at
// all, for reading neither.
class RefusedChangesFrom {
  public:
    RefusedChangesFrom(int change, int error, const std::string& folder);
    ~RefusedChangesFrom();
    RefusedChangesFrom(const RefusedChangesFrom&) = delete;
    RefusedChangesFrom& operator=(const RefusedChangesFrom&) = delete;
    // Whether any call was refused.
    bool refused() const;
};

// Runs `work` in a child process that a power cut stops at its n-th flush (counted from 1, of
// files and folders alike): just before that flush the tree under `root` is put back to what the
// disk holds (each file's bytes as at its last flush, each folder's names as at its last flush,
// all as they were when the child began until then), and the child dies. When `work` returns
// before its n-th flush, the power is cut just after it. True when the cut came before the end,
// so that a later flush is worth trying. holdChangeCount and countChangesFromHere hold and start
// the count of flushes as well. The calling process should hold no file of the tree open.
bool cutPowerAt(int flush, const std::string& root, const std::function<void()>& work);

// The same, but the child is killed at the flush, every write kept; for the states between the
// write brackets of an operation.
bool killAtFlush(int flush, const std::string& root, const std::function<void()>& work);

// While alive, the n-th flush from now (files and folders alike, those under the folder `under`
// alone when it is given, as the system names it, ending in "/") fails as on a failing disk (EIO).
class FailingFlush {
  public:
    explicit FailingFlush(int flush, const std::string& under = {});
    ~FailingFlush();
    FailingFlush(const FailingFlush&) = delete;
    FailingFlush& operator=(const FailingFlush&) = delete;
    // Whether that flush was made and failed.
    bool failed() const;
};

// While alive, from the n-th call on (counted from now, from 1) of those that change or flush a
// file or a folder (a write, a truncation, a flush, a rename, a link or a delete), every such call
// fails with `error` and leaves its file untouched, as a disk that keeps failing: EIO, ENOSPC,
// EDQUOT, or EROFS once a file system has stopped its journal after a disk error. A flush that
// fails leaves what was written where the system's readers see it, as on such a disk. With
// `under` (a folder as the system names it, ending in "/") only the calls on what lies there
// count and fail. Opening and reading go on.
class FailingDiskFrom {
  public:
    FailingDiskFrom(int call, int error, const std::string& under = {});
    ~FailingDiskFrom();
    FailingDiskFrom(const FailingDiskFrom&) = delete;
    FailingDiskFrom& operator=(const FailingDiskFrom&) = delete;
    // Whether any call failed.
    bool reached() const;
};

// A fault armed now for the step a test runs next; the call returned ends it (as room is made or
// the folder comes back) and says whether the fault was met.
std::function<bool()> armFailingChange(int change);
std::function<bool()> armFailingFlush(int flush, const std::string& under = {});
std::function<bool()> armRefusedChanges(int change, int error, const std::string& folder);
std::function<bool()> armFailingDisk(int call, int error, const std::string& under = {});

// While alive, records the calls on files of one folder as "open NAME r" (read only) or
// "open NAME rw", "flush NAME" and "close NAME", NAME as the file is named in the folder. A file
// opened only to be flushed shows as its flush alone. The calls on files of a second folder
// `also` are recorded the same way. One recorder at a time.
class FileCallRecorder {
  public:
    explicit FileCallRecorder(const std::string& folder, const std::string& also = {});
    ~FileCallRecorder();
    FileCallRecorder(const FileCallRecorder&) = delete;
    FileCallRecorder& operator=(const FileCallRecorder&) = delete;

    // The calls recorded since the recorder started or last taken.
    std::vector<std::string> take();
};

}  // namespace testing_support
