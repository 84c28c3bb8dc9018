#pragma once
// A print whose caller offers it again itself: while a document that cannot be written into its
// spool would be told by the printer layer, its caller could only add a second box that offers
// the Retry, and the first would tell the user to print it some other way. In such a scope the
// printer layer tells nothing of a spool it could not write, nor of a document written that it
// could not begin to hand over; it keeps the cause for the caller, and whether a document went
// into a spool at all, so that a Retry prints only what is missing.

#include <string>

namespace core {

struct Till;

// The printer layer's record of the spool writes in a PrintToldByCaller scope.
struct SpoolWritesToCaller {
    bool active = false;
    // A document went whole into its spool.
    bool written = false;
    // The system's cause of the last document that could not be written; empty when none.
    std::string notWritten;
    // A document written whose hand-over to the printer could not begin: it waits in the spool
    // `waitingIn` and goes out ahead of the next document printed there. Empty when none.
    std::string waitingIn;
    std::string notHandedOver;
};

// While it lives, the failed spool writes of `till` are its caller's to tell. Scopes do not
// nest: an inner one would take the outer's record.
class PrintToldByCaller {
  public:
    explicit PrintToldByCaller(Till& till);
    ~PrintToldByCaller();
    PrintToldByCaller(const PrintToldByCaller&) = delete;
    PrintToldByCaller& operator=(const PrintToldByCaller&) = delete;

    bool written() const;
    const std::string& notWritten() const;
    // The spool where a document written waits, its hand-over not begun (empty when none), and
    // why.
    const std::string& waitingIn() const;
    const std::string& notHandedOver() const;

  private:
    Till& till_;
};

// The printer layer's outcomes of a spool write and its hand-over: false from the two failures
// when no caller takes them, and the printer layer tells them itself.
void writtenToSpool(Till& till);
bool notWrittenToCaller(Till& till, const std::string& cause);
bool notHandedOverToCaller(Till& till, const std::string& spool, const std::string& cause);

}  // namespace core
