/*
 * Filters keystrokes for the party fields and settles whether a typed group may be used. The
 * filters change the key code in place: 0 swallows the key, and another value replaces the typed
 * character. They keep no state, so the caller passes the caret or the field's text as it stands
 * before the key takes effect.
 */
#include "customers/party_text_keys.h"

#include "core/key_register.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "ui/caret_lines.h"
#include "ui/controls.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace customers {

namespace {

constexpr std::size_t kPartyDiscountLength = 5;
constexpr std::size_t kPartyGroupLength = 25;
constexpr int kPartyCharDelete = 127;

}  // namespace

void filterPartyTextBlockChar(int& keyAscii, int caret) {
    switch (keyAscii) {
        case 0:
        case ui::kKeyTab:
        case '\n':
        case ui::kKeyEscape:
        case '<':
        case '>':
            keyAscii = 0;
            return;
        case ui::kKeyReturn:
            if (caret == 0) keyAscii = 0;
            return;
        default:
            return;
    }
}

bool movePartyTextBlockCaret(ui::TextBox& box, int step) {
    const int before = box.selStart();
    const int after = ui::caretLineMoved(box.text(), before, step);
    if (after == before) return false;
    box.setSelStart(after);
    return true;
}

void filterPartyDiscountOrGroupChar(int& keyAscii, const std::string& text, bool group,
                                    std::string_view typedAsTheyAre) {
    switch (keyAscii) {
        case 0:
        case ui::kKeyReturn:
        case ui::kKeyEscape:
        case ';':
        case '<':
        case '>':
            keyAscii = 0;
            return;
        case ui::kKeyBack:
        case kPartyCharDelete:
            return;
        default:
            break;
    }
    // The range check comes before the cast, since a code such as 321 would otherwise shrink to 65
    // and match "A". A listed character skips the upper-casing and the length checks below.
    if (keyAscii > 0 && keyAscii < 256 &&
        typedAsTheyAre.find(static_cast<char>(keyAscii)) != std::string_view::npos)
        return;
    if (keyAscii > '@') {
        // Going through unsigned char keeps codes above 127 positive where char is signed: 196
        // would otherwise become -60.
        keyAscii = static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
    }
    if (group) {
        // Blanks around the name do not count towards the limit here, while the discount below
        // counts its whole text.
        if (platform::trim(text).size() >= kPartyGroupLength) keyAscii = 0;
        return;
    }
    if (text.size() >= kPartyDiscountLength) {
        keyAscii = 0;
    } else if (keyAscii == ',' || keyAscii == '.') {
        keyAscii = '.';
    } else if (keyAscii < '0' || keyAscii > '9') {
        keyAscii = 0;
    }
}

bool partyGroupExistsOrCreated(core::Till& till, const std::string& groupKey,
                               const std::string& prompt, const std::string& title) {
    // The key begins with the type letter, so a length of one means that no name was typed.
    if (groupKey.size() <= 1 || core::findKeyIndexPosition(till, groupKey) > 0) return true;
    const int answer =
        till.boxes.show(prompt, ui::kYesNo + ui::kIconQuestion + ui::kDefaultButton2, title);
    if (answer != ui::kAnswerYes) return false;
    // The bracket opens after the answer, so write mode is not held by this function while the
    // question is on screen.
    core::WriteModeScope bracket(till);
    core::findOrCreateKeyRecord(till, groupKey);
    bracket.commit();
    return true;
}

}  // namespace customers
