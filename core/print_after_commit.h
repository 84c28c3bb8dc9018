#pragma once
// A document printed after the change it belongs to is stored (a sale's receipt and card part,
// a day's settlement slip, a goods receipt's vouchers, an invoice): a print that fails then must
// not read as if the change were lost, or the user makes it again. The road that prints after its
// commit names, for as long as it prints, what the commit stored and how the document is had
// again; every message of a print that failed says both, after what was not done.

#include <string>

namespace core {

struct Till;

// What stands stored behind the documents printed now, and how the user has them again.
struct StoredBehindPrint {
    std::string stored;
    std::string remedy;
    // What to do when the cash drawer did not open for the stored change.
    std::string drawerRemedy;
};

// While it lives, the prints of `till` are of a stored change: `stored` says what it is ("Tosite
// 000004 on tallennettu."), `remedy` what to do for a document that did not print. An inner
// scope holds until it ends; the outer comes back then. `drawerRemedy` says what to do when the
// cash drawer that belongs to the change did not open; without it the drawer is opened by hand.
class PrintAfterCommit {
  public:
    PrintAfterCommit(Till& till, std::string stored, std::string remedy,
                     std::string drawerRemedy = {});
    ~PrintAfterCommit();
    PrintAfterCommit(const PrintAfterCommit&) = delete;
    PrintAfterCommit& operator=(const PrintAfterCommit&) = delete;

  private:
    Till& till_;
    StoredBehindPrint outer_;
};

// The lines a print failure's message ends with (each line begun with CR LF): what is stored
// and what to do, when the print is of a stored change; else that the document is not printed
// and may be printed again once the cause is mended.
std::string afterPrintFailure(const Till& till);
// The same for a cash drawer that did not open: what is stored, that only the drawer stayed shut,
// and how it is opened.
std::string afterDrawerFailure(const Till& till);

}  // namespace core
