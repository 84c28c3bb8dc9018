#pragma once
// The files that programs outside the system drop into the data folder for the login to take, a
// record a line (products, customers, suppliers), taken many lines to a write bracket. A bracket
// ends after a few tens of milliseconds, so that other tills waiting to write get their turn in
// between.
//
// Each bracket also records in a progress file beside the import file ("tuo-tie.txt":
// "tuo-tie.kes") how many lines are taken, with the length and digest of the part of the file
// those lines make and what the import tells at its end, so that the progress is all or nothing
// with the lines: a till that dies midway leaves the file and the progress of its last committed
// bracket, and the next run goes on from there, taking no line twice and losing none. A file that
// grew since (the feed program added lines) goes on after its taken part. A file whose taken part
// is not the same any more (another file came under the same name) is not followed, nor taken
// again from its start: it is named to the user and kept, with its progress. Each bracket checks
// that the lines it took are the file's as it is on disk, and the bracket that takes the last
// line removes the progress file and gives the import file its done name at its commit only when
// the file is as the run read it, whole.
//
// Every bracket reads the progress anew, so that two tills logging in at once share the lines of
// one file instead of taking them twice; the till that takes the last line tells what the import
// found.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core {

struct Till;

// At most this many lines go into one bracket.
inline constexpr int kImportLinesPerBracket = 1000;

// What an import carries from bracket to bracket, in its progress file, for what it tells at its
// end.
struct ImportProgress {
    std::size_t taken = 0;  // lines taken from the file's start, header lines included
    int64_t stored = 0;
    std::vector<std::string> refused;  // each a line of text, as the import names it
};

// An import file as a run read it.
struct ImportFile {
    std::string path;
    std::string donePath;
    std::string content;
    std::vector<std::string> lines;
};

// Whether a plain file of its own stands at the import file's name `path`. Anything else there (a
// folder, a pipe, a socket, a device, a link, a file with a second name) is no feed to take: it is
// set aside and named, `state` saying what was not updated, and false, as when nothing is there.
bool importFileThere(Till& till, const std::string& path, const std::string& state);

// The file at `path` (its name found without regard to case), read whole, taking the name
// `donePath` when its last line is taken; nullopt when it is not there or cannot be read (then it
// is named in a box and stays for the next login).
std::optional<ImportFile> readImportFile(Till& till, const std::string& path,
                                         const std::string& donePath);

// Where the progress of the file is kept: the done name's with the extension ".kes".
std::string importProgressPath(const ImportFile& file);

// What a run of an import came to.
struct ImportRun {
    // The progress at the end when this run took the last line; nullopt when another till took
    // it first, the file was changed under the run (the next login takes what is there then), its
    // taken part changed (then named in a box) or a bracket was not stored.
    std::optional<ImportProgress> done;
    // False when a bracket could not be stored: the user was told what of the file is taken and
    // that the rest waits in it for the next login, and the run stopped there.
    bool stored = true;
};

// Takes the file's lines not yet taken, in brackets of its own (the caller holds none), each
// told as what the disk holds when a file fails: `takeLine` runs inside a bracket for each line by
// its number from 1, in order, and counts into the progress what it stored or refused.
ImportRun takeImportLines(
    Till& till, const ImportFile& file,
    const std::function<void(std::size_t number, ImportProgress& progress)>& takeLine,
    int linesPerBracket = kImportLinesPerBracket);

}  // namespace core
