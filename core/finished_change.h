#pragma once
// A stored change that a stopped run left unfinished, as its journal names it once a bracket or
// start has finished it: the stretches of the data folder's files it wrote. Whoever starts the
// program next names the change from them (what kind of change, which product or party), for the
// user who gave up at a box, or whose till stopped, may not know it was stored.

#include <cstdint>
#include <string>
#include <vector>

namespace core {

// `length` bytes from `from` of the data folder's file `file` ("DALMO.004"), written in place or
// appended by the change.
struct ChangedPlace {
    std::string file;
    int64_t from = 0;
    int64_t length = 0;
};

struct FinishedChange {
    std::vector<ChangedPlace> places;
};

}  // namespace core
