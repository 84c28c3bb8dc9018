/*
 * Finds the letter a caption underlines and matches it against a key pressed with Alt, both
 * upper-cased; 0 stands for "no letter" throughout and matches no key.
 */
#include "ui/access_keys.h"

#include "platform/text.h"
#include "ui/buttons.h"
#include "ui/key_codes.h"
#include "ui/keyboard_layout.h"
#include "ui/label.h"

namespace ui {

char accessKeyOf(std::string_view caption) {
    // Stops one short of the end, so a closing "&" underlines nothing and at + 1 stays inside the
    // text.
    for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
        if (caption[at] != '&') continue;
        if (caption[at + 1] == '&') {
            // Steps over the pair's second "&", which would otherwise start a match: "A&&B&C"
            // gives 'C'.
            ++at;
            continue;
        }
        // A blank after "&" ends the whole search: "A & &B" gives 0.
        if (caption[at + 1] == ' ') return 0;
        return platform::upperCase(caption.substr(at + 1, 1))[0];
    }
    return 0;
}

std::string captionOf(const Control& control) {
    switch (control.kind()) {
        case ControlKind::CommandButton:
            return static_cast<const CommandButton&>(control).caption();
        case ControlKind::CheckBox:
            return static_cast<const CheckBox&>(control).caption();
        case ControlKind::OptionButton:
            return static_cast<const OptionButton&>(control).caption();
        case ControlKind::Label:
            return static_cast<const Label&>(control).caption();
        case ControlKind::Frame:
            return static_cast<const Frame&>(control).caption();
        default:
            return {};
    }
}

bool pressesAccessKey(int keyCode, int shift, char key) {
    if (key == 0 || (shift & kAltMask) == 0 || (shift & kCtrlMask) != 0) return false;
    // The letter as the key types it without Alt: Alt+Shift+T presses "&T" as Alt+T does.
    const std::optional<char> typed = charForKey(keyCode, 0);
    return typed && platform::upperCase(std::string(1, *typed))[0] == key;
}

}  // namespace ui
