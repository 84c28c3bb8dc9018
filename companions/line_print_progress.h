#pragma once
// What the line-printer companion has handed on of a hand-over it prints, recorded beside it as
// `<hand-over>.KESKEN`, so that a companion killed halfway leaves the next one what it needs to
// print the rest once: for a device, how many of the file's bytes the device took (noted each
// time it took more); for a print queue, the queue's newest job before the raw job went, so that
// a job taken after all is found there and not printed again. The record names the length of the
// file it speaks of: a file changed since is not cut by a record of its earlier form.

#include <cstddef>
#include <optional>
#include <string>

namespace companions {

struct LinePrintProgress {
    std::size_t length = 0;  // the hand-over file's length when the record was made
    // To a device: the bytes it took. To a queue: its name and its newest job before.
    std::size_t taken = 0;
    std::optional<std::string> queue;
    int lastJob = 0;
};

std::string progressPath(const std::string& handOver);
// nullopt when there is none or it cannot be read as one.
std::optional<LinePrintProgress> readProgress(const std::string& handOver);
// Written whole under a work name that then takes its name; the first record of a hand-over
// (`flushed`) is on the disk before anything goes. false when it could not be written: nothing
// may then go, as a kill would leave the next companion nothing to go by.
bool writeProgress(const std::string& handOver, const LinePrintProgress& progress, bool flushed);
void dropProgress(const std::string& handOver);

}  // namespace companions
