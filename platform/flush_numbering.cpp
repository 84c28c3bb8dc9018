#include "platform/flush_group.h"

// In a file of its own, built outside the unity batches: the group's calls to it stay calls to
// another object, which is what a layer wrapped in at link time takes the place of.
extern "C" void noxwin_flush_numbered(int) {}
