#pragma once
// What a companion has handed on of a file it prints, recorded so that a companion killed
// halfway leaves the next one what it needs to print the rest once: for a device, how many of the
// file's bytes the device took (noted each time it took more); for a print queue, the queue's
// newest job before the raw job went, so that a job taken after all is found there and not
// printed again. The record names the length and the digest of the very bytes it speaks of: a
// file changed since is not cut by a record of another form.
//
// A record makes the next companion drop bytes, or the whole file, without a question, so it lies
// where only this user writes: in the user's own state folder (platform/own_state_folder.h), in
// "tulostus/<digest of the file's folder>/", as "<file>.KESKEN". The file's folder may be shared
// (till 01's work folder is the data folder, which every user of every till writes).
//
// Records lay beside their files before, and a user without a state folder keeps them there
// still. Anything found there proves nothing, since anyone who writes that folder could have laid
// it: it is set aside as `.VIALLINEN`, never opened, and the user is told that the file prints
// whole, its head perhaps a second time; a head printed twice is better told than a document lost.
// So is a record of the own place that the companion did not write (cut, damaged, not a plain
// file of the user's own, a file with other names) or that names other bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace companions {

struct LinePrintProgress {
    // The file's length and digest when the record was made.
    std::size_t length = 0;
    std::string digest;
    // To a device: the bytes it took, and once the file is to be cut to the rest it did not take,
    // the digest of that rest (empty until then). To a queue: its name and its newest job before.
    std::size_t taken = 0;
    std::string restDigest;
    std::optional<std::string> queue;
    int lastJob = 0;
};

// A record of `bytes`, nothing of them handed on yet.
LinePrintProgress progressOf(std::string_view bytes);

struct ProgressPlace {
    // The record's folder, ending with "/", and its path.
    std::string folder;
    std::string path;
    // Whether only this user writes there.
    bool own = false;
};

// Where the record of `file` is written: the user's own place, or beside the file when the user
// has no state folder.
ProgressPlace progressPlace(const std::string& file);

// The record at `place`, read without following a link and without waiting on a pipe: nothing
// when none is there; `damage` says why what is there is not one the companion wrote.
struct ProgressRead {
    std::optional<LinePrintProgress> progress;
    std::string damage;
};
ProgressRead readProgress(const ProgressPlace& place);

// What an earlier companion recorded of `file`, whose bytes are now `bytes`: only a record of the
// user's own place made for these very bytes. Everything else found is set aside and told (see
// above); a record of the rest the file was since cut to goes without a word, its work done.
std::optional<LinePrintProgress> earlierProgress(const std::string& file, std::string_view bytes);

// Written whole under a work name that then takes its name, readable by the user alone; the first
// record of a file (`flushed`) is on the disk before anything goes. false when it could not be
// written: nothing may then go, as a kill would leave the next companion nothing to go by.
bool writeProgress(const std::string& file, const LinePrintProgress& progress, bool flushed);
void dropProgress(const std::string& file);

}  // namespace companions
