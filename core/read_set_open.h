#pragma once
// The data files readable for a while between a login and a module, when the till has let them
// go (the login screen and the menu hold none): what the start checks against the journal (a
// mark left by the last run, a terminal call left open) reads the journal as it stands, and the
// files are let go again after.

#include "core/till.h"

namespace core {

class ReadSetOpen {
  public:
    // Reopens the read set when the till has let its files go; nothing when they are open.
    explicit ReadSetOpen(Till& till);
    ~ReadSetOpen();
    ReadSetOpen(const ReadSetOpen&) = delete;
    ReadSetOpen& operator=(const ReadSetOpen&) = delete;

  private:
    Till& till_;
    bool reopened_;
};

}  // namespace core
