#pragma once
// The list box: rows shown in a scrolled list, or hidden and used as a table of the window.
// Arrow and page keys move the current row (firing Click); a typed character jumps to the next
// row starting with it, as the classic list does (windows that do not want it swallow the
// characters). TopIndex follows the current row so that it stays in view.

#include <string>

#include "ui/list_control.h"

namespace ui {

inline constexpr int kMultiSelectNone = 0;
inline constexpr int kMultiSelectSimple = 1;    // a click toggles a row
inline constexpr int kMultiSelectExtended = 2;  // a click selects one row

class ListBox : public ListControl {
  public:
    ListBox(Form& form, std::string name, int index = -1);

    int multiSelect() const { return multiSelect_; }
    void setMultiSelect(int mode) { multiSelect_ = mode; }
    // Whether a row is selected: the current row of a single-selection list, the marked rows of
    // a multi-selection list. Setting it on a single-selection list moves the current row.
    bool selected(int index) const;
    void setSelected(int index, bool selected);
    int selCount() const;

    // The first row in view, and how many rows the list's height shows.
    int topIndex() const { return topIndex_; }
    void setTopIndex(int index);
    int visibleRows() const;

    // The current row's text ("" when none).
    std::string text() const { return list(listIndex()); }

  protected:
    void resetOwn() override;
    void currentRowMoved() override;
    int pageRows() const override { return visibleRows(); }
    bool defaultKeyDown(int keyCode, int shift) override;
    void defaultKeyPress(char character) override;

  private:
    friend class Application;
    // A mouse click on a row.
    void clickRow(int row);

    int multiSelect_ = kMultiSelectNone;
    int topIndex_ = 0;
};

}  // namespace ui
