#pragma once
// The search window as the core and the subsystems below the search see it: the search window
// cfhae belongs to the search, which is built above them, and offers these through
// SearchWindowView.

namespace ui {
class ListControl;
}  // namespace ui

namespace core {

struct Till;

class SearchWindowView {
  public:
    // One of the window's lists took the focus and is not closed yet: to other windows, a search
    // is open.
    virtual bool browsingList() const = 0;
    // A pick from the register list haen is in progress: the window loaded and the list shown,
    // having taken the focus.
    virtual bool registerPickInProgress() const = 0;
    // The limit list haex.
    virtual ui::ListControl& limitRows() = 0;

  protected:
    ~SearchWindowView() = default;
};

// The search window as its view when the run has created it, loaded or not; null otherwise.
SearchWindowView* searchWindowView(const Till& till);

}  // namespace core
