#pragma once
// What the list box and the combo box share: the rows with their item data, the current row
// (ListIndex, -1 for none) and the row added last (NewIndex). Setting ListIndex from code fires
// Click when the row changes; a row chosen by the mouse fires Click every time. Adding or
// removing rows keeps the current row on the same item (removing the current row leaves none)
// without firing Click.

#include <cstdint>
#include <string>

#include "ui/control.h"
#include "ui/list_items.h"

namespace ui {

class ListControl : public Control {
  public:
    // Whether new rows go to their sorted place (list_items.h); a design property, set before
    // rows are added.
    bool sorted() const { return items_.sorted(); }
    void setSorted(bool sorted) { items_.setSorted(sorted); }

    // Adds a row at index (0 to ListCount), or at its sorted place or the end when index is -1.
    void addItem(std::string text, int index = -1);
    void removeItem(int index);
    void clear();
    int listCount() const { return items_.count(); }
    // The text of a row; "" when there is no such row (so List(ListIndex) of an empty list).
    std::string list(int index) const;
    void setList(int index, std::string text);
    int32_t itemData(int index) const { return items_.at(index).itemData; }
    void setItemData(int index, int32_t data);
    // Where the last added row went (-1 before any, and after Clear).
    int newIndex() const { return newIndex_; }
    int listIndex() const { return listIndex_; }
    // -1 to ListCount-1 (std::out_of_range otherwise).
    void setListIndex(int index);
    const ListItems& items() const { return items_; }

    // Filling a long list: rows added through it go where addItem(text) would put them, and the
    // window system hears of them once, when it ends, not once a row.
    class Filling {
      public:
        explicit Filling(ListControl& list) : list_(list) {}
        ~Filling() {
            if (added_) list_.changed(Property::List);
        }
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;
        void add(std::string text) {
            list_.placeRow(std::move(text), -1);
            added_ = true;
        }

      private:
        ListControl& list_;
        bool added_ = false;
    };

  protected:
    ListControl(Form& form, std::string name, int index, ControlKind kind);

    bool takesFocus() const override { return true; }
    void resetOwn() override;
    // The current row moved (from code or by the user), before Click fires.
    virtual void currentRowMoved() {}
    // How many rows a page key moves.
    virtual int pageRows() const { return 1; }
    // Moves the current row without Click and without currentRowMoved().
    void setCurrentRowQuietly(int index);
    // A row chosen by the user: becomes current; Click fires even when it was current already.
    void chooseByUser(int index);
    // Up, Down, Page Up, Page Down, Home and End move the current row; true when the key is one.
    bool moveByKey(int keyCode);
    // A typed character moves to the next row that starts with it.
    void jumpToCharacter(char character);

    ListItems items_;

  private:
    // Puts a row in place and keeps the current row on its item, telling no one.
    void placeRow(std::string text, int index);

    int listIndex_ = -1;
    int newIndex_ = -1;
};

}  // namespace ui
