#pragma once
// The write-mode bracket held for the length of a block. Its change is stored only by commit(),
// called where the change is whole; a block left any other way (an exception, an early return, a
// break) stores nothing of it. The bracket is always left, so that a failed step never keeps the
// other tills out of the data files, and leaving it never throws.
//
// Brackets nest: an inner commit() only ends the inner block, the outermost one stores the whole
// change. An inner bracket left by an exception leaves the taking back to the block around it,
// which the exception passes through or which decides what to do about it; an inner bracket left
// without commit() and without an exception (half its change written) makes the outermost
// commit() take everything back and throw UnfinishedChange.

#include <stdexcept>

namespace core {

struct Till;

// A change left half made by an inner bracket: nothing of the whole change was stored.
class UnfinishedChange : public std::logic_error {
  public:
    UnfinishedChange();
};

// Leaves one level of a bracket that a failure ends: the outermost takes the change back (a
// rollback that fails closes the files and leaves the journal for the next bracket or start); an
// inner one leaves that to the block around it, which the failure passes through. Never throws.
void leaveBracketAfterFailure(Till& till) noexcept;

class WriteModeScope {
  public:
    explicit WriteModeScope(Till& till);
    // Left without commit(): the outermost bracket takes its change back (a rollback that fails
    // leaves the journal for the next bracket or start, which takes it back then).
    ~WriteModeScope();
    WriteModeScope(const WriteModeScope&) = delete;
    WriteModeScope& operator=(const WriteModeScope&) = delete;

    // Stores the change (the outermost bracket) or ends the inner block. A failure is thrown
    // here, in the caller's normal flow, with the bracket already left: nothing stored unless
    // the error says the commit point was passed (see leaveWriteMode).
    void commit();
    // Ends the bracket, however deep, without its changes (see abandonWriteMode).
    void abandon();

  private:
    Till& till_;
    int exceptionsAtStart_ = 0;
    bool open_ = true;
};

}  // namespace core
