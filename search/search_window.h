#pragma once
// The search window cfhae: the one modal window in which every register field of the module
// windows lists a register and gets a key back. It holds three lists of the same size at its top
// left corner, hidden until filled, in a fixed-pitch font: haen, the register list (sorted), haex,
// the limit list of the report and campaign windows (in the order filled), and haey, the report
// pick list. It has a fixed border and no control box: only a pick or Esc in a list closes it.
//
// The window keeps whether a list has the focus, the sign for other windows that a search is open,
// and the index of the limit box that opened the limit list. Which window opened
// the list it knows only by what that window passed at the opening (search/list_callers.h).

#include <optional>
#include <string>

#include "core/search_window_view.h"
#include "platform/text.h"
#include "search/calling_field.h"
#include "search/list_callers.h"
#include "ui/controls.h"

namespace core {
struct Till;
}

namespace search {

class SearchWindow : public ui::Form, public core::SearchWindowView {
  public:
    SearchWindow(ui::Application& app, core::Till& till);

    ui::ListBox haen{*this, "haen"};
    ui::ListBox haex{*this, "haex"};
    // The index of the limit box whose limit list haex holds; nullopt while no box claims it.
    int limitBoxIndex() const { return servedLimitBox.value_or(0); }
    std::optional<int> servedLimitBox;
    ui::ListBox haey{*this, "haey"};

    // The window that opened the list, kept until the next opening: a register list's or a limit
    // list's. Filling fills the limit list haex after a limit list's opening, else haen.
    void openedFrom(RegisterListCaller caller);
    void openedFrom(LimitListCaller caller);
    const RegisterListCaller& registerCaller() const { return registerCaller_; }
    const LimitListCaller& limitCaller() const { return limitCaller_; }
    bool opensLimitList() const { return limitList_; }

    // Puts the window at the same place over the main window: 6360 twips right of its left edge
    // and 1600 below its top, over the receipt picture of the module window from the picture's
    // first line on; a window widened for a limit list grows to the left from there.
    void placeOverMainWindow();
    // Widens the window and the limit list to the list's longest row, never below their own
    // width, keeping the window's right edge where it stands: a limit row ends in the item's key
    // and its mark, which must not fall off the edge. A register list keeps its own width.
    void fitToRows(ui::ListBox& list);
    // Message 122 for a list of more than 29 999 rows, which is slow to browse.
    void warnOfLongList(const ui::ListBox& list);
    // Closes the register list: takes the calling window's decoration away (arrow label, field
    // colours, enlarged frame, receipt frame caption; the caller's closed in their place),
    // empties the search text and kind, hides the window and empties the list. The focus stays
    // where the caller puts it.
    void poistun();
    // Closes the limit list: the calling window takes the marks and loses the decoration, and its
    // limit box that opened the list gets the focus back; the list is emptied.
    void poistux();
    // Closes the report pick list haey: the calling field's marks taken off, the search text and
    // kind emptied, the window hidden and the list emptied.
    void closePickList(const CallingField& calling);
    // The marks on the calling window as a list takes the focus, and their taking off
    // (calling_field.h): this window keeps the receipt frames' own captions meanwhile.
    void markCallingField(const CallingField& calling) {
        search::markCallingField(calling, keptCaptions_);
    }
    void unmarkCallingField(const CallingField& calling) const {
        search::unmarkCallingField(calling, keptCaptions_);
    }

    // A list took the focus; cleared as the list closes.
    bool browsingList() const override { return listFocused_; }
    void setListFocused(bool focused) { listFocused_ = focused; }
    // The register list haen took the focus; cleared as it closes.
    bool registerListFocused() const { return registerListFocused_; }
    void setRegisterListFocused(bool focused) { registerListFocused_ = focused; }
    bool registerPickInProgress() const override;
    ui::ListControl& limitRows() override;

  protected:
    void design() override;

  private:
    core::Till& till_;
    RegisterListCaller registerCaller_;
    LimitListCaller limitCaller_;
    bool limitList_ = false;
    bool listFocused_ = false;
    bool registerListFocused_ = false;
    KeptFrameCaptions keptCaptions_;
};

// The run's search window, loaded on first use. std::logic_error for a till without windows.
SearchWindow& searchWindow(core::Till& till);
// Its limit list haex, and its report pick list haey, which the report window fills and serves.
ui::ListBox& limitListBox(core::Till& till);
// The limit box that claims the limit list (the window made for it), none once it is let go (a
// window not made has none), and the box claiming it now.
void claimLimitList(core::Till& till, int box);
void releaseLimitList(const core::Till& till);
std::optional<int> limitListClaimedBy(const core::Till& till);
ui::ListBox& reportPickList(core::Till& till);

}  // namespace search
