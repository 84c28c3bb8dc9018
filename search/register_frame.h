#pragma once
// What the register windows (products, personnel, cards) share, written once: the window placed
// over the main window's work area, the frame of the record's fields on the left with the code
// field first and the arrow label of its list beside it, the receipt pane piFrame on the right,
// the help line along the bottom, and the code field's entering, leaving, help line and list.
// Each window keeps its controls and adds its own fields and keys around these steps.

#include <cstdint>
#include <optional>
#include <string_view>

#include "search/list_callers.h"
#include "ui/controls.h"

namespace core {
class EntryFields;
struct Till;
enum class CodeFieldState;
}  // namespace core

namespace search {

// The help lines of the code field: while the record's fields are locked, for a record that
// has a name, and for a new one.
struct CodeFieldHelp {
    int16_t locked = 0;
    int16_t existing = 0;
    int16_t fresh = 0;
};

struct RegisterFrameParts {
    ui::Form& window;
    ui::Frame& fieldsFrame;
    ui::TextBox& code;
    ui::TextBox& name;
    ui::Label& arrow;
    ui::Frame& receiptFrame;
    ui::Frame& helpFrame;
    ui::Label& helpLine;
};

class RegisterFrame {
  public:
    RegisterFrame(core::Till& till, core::EntryFields& fields, RegisterFrameParts parts,
                  CodeFieldHelp help)
        : till_(till), fields_(fields), parts_(parts), help_(help) {}

    // On loading: the window over the main window's work area, its frame caption in the
    // installation's colour.
    void placeWindow() const;
    // The design the register windows share, the goods receipt's with its supplier too: attached
    // to the main window, Tab walking no field (a record is saved only by Enter's road, after its
    // checks), no minimise or maximise button.
    static void designWindow(ui::Form& window);
    // The arrow label of the code field's list: ">" in black on light cyan, shown only while the
    // code field has the focus.
    void designArrow() const;
    // The frame, the receipt pane beside it and the help line below both, `frameHeight` high.
    void placeFrames(int frameHeight) const;
    // The receipt picture of the pane: a printout in Courier New 9.75 that the user never clicks.
    static void designReceiptPicture(ui::PictureBox& picture);

    // The code field entered: back from a pick in the list the record shown stays, once; else
    // the record's fields are locked. The field turns white on black and the first key typed
    // replaces the code.
    void enterCode() const;
    // The code field's help line, by whether the fields are unlocked and the record has a name.
    void showCodeHelp(core::CodeFieldState state) const;
    // The code field left: black on white, no first key to replace, the arrow hidden.
    void leaveCode() const;

    // The register list of `kind` opened from the code field, with the code typed so far.
    void openCodeList(std::string_view kind, RegisterListCaller caller,
                      std::optional<int> shift) const;
    // The list's caller as the code field opens it: the code field, its arrow and the receipt
    // pane (captioned `caption`) wear the marks, and Esc gives the code field back as it was.
    RegisterListCaller codeListCaller(const char* caption) const;

  private:
    core::Till& till_;
    core::EntryFields& fields_;
    RegisterFrameParts parts_;
    CodeFieldHelp help_;
};

}  // namespace search
