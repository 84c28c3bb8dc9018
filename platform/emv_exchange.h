#pragma once
// The exchange between the till and its EMV terminal program EmvCard.Exe, one program run per
// transaction. The till starts the program with the one argument "--request" and writes the
// members it set, in the order it set them, to the program's standard input, one line each:
//
//     TerminalSetting=/srv/terminal/        a text, without CR or LF
//     AmountInCents=1232                    a 32-bit whole number
//     FlagB=True                            True or False
//     RunTransaction=1                      the kind, always the last line; the input then ends
//
// The program answers on its standard output with items, each a line "<name> <length>" ended by
// LF, then <length> bytes of Windows text, then LF:
//
//     PrintText       text to print at once (the component's event 9), as often as it likes
//     CardReference   the card reference of an approved payment
//     ResultText      the result code of an approved payment ("C1" or other)
//     ReceiptText     the receipt text of an approved payment or refund
//     RunTransaction  "True" or "False": the answer, the last item; the program then ends
//
// Output that ends before the answer, or that does not read as items, is a failed call.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The argument that makes the terminal program take a request from its standard input.
inline constexpr const char* kEmvRequestArgument = "--request";

// One request line "name=value" (CR and LF in the value become blanks).
std::string emvRequestLine(std::string_view name, std::string_view value);

// One answer item, its header, bytes and ending LF.
std::string emvAnswerItem(std::string_view name, std::string_view value);

struct EmvAnswerItem {
    std::string name;
    std::string value;
};

// Reads the next item from the front of `pending` and removes it. nullopt when the item is not
// whole yet; `unreadable` is set when the front is no item at all.
std::optional<EmvAnswerItem> takeEmvAnswerItem(std::string& pending, bool& unreadable);

}  // namespace platform
