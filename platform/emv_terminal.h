#pragma once
// The EMV card terminal component that the sale window carries (cfmyy.EmvCard1): the till sets
// its members, runs one transaction and reads what the terminal answered. The members are those
// of the component's late-bound interface, named and numbered by their dispatch ids; the
// component hands out text to print by its event 9 while a transaction runs.
//
// On this platform the component is EmvTerminalProgram, which runs the terminal program
// EmvCard.Exe once per transaction (platform/emv_exchange.h); the tests put a recording terminal
// of their own in its place.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

enum class EmvMember : uint32_t {
    FlagA = 0x68030001,
    FlagB = 0x68030002,
    RefundReference = 0x68030003,
    AmountInCents = 0x68030004,
    TerminalSetting = 0x68030005,
    CardReference = 0x68030007,
    ResultText = 0x68030008,
    ReceiptText = 0x68030009,
    RunTransaction = 0x6003000A,
};

// The index of the component's event that hands over text to print.
inline constexpr int kEmvPrintTextEvent = 9;

// The member's name, as the exchange with the terminal program writes it.
const char* emvMemberName(EmvMember member);

// What a member is set to: a Boolean, a 32-bit whole number or a text.
using EmvValue = std::variant<bool, int32_t, std::string>;

// The value as the exchange writes it: "True" or "False", the number, the text.
std::string emvValueText(const EmvValue& value);

// What the till does while a transaction runs on its window thread.
struct EmvCallEvents {
    // Lets pending window events run; called every few milliseconds of the wait.
    std::function<void()> runEvents;
    // The component's event 9, raised at once, inside the call.
    std::function<void(const std::string& text)> printText;
    // Asked when the terminal has not answered within `patience`: true waits another period,
    // false ends the call as failed.
    std::function<bool()> waitOn;
    std::chrono::milliseconds patience{60'000};
};

class EmvTerminal {
  public:
    virtual ~EmvTerminal() = default;
    // Sets a property.
    virtual void put(EmvMember member, const EmvValue& value) = 0;
    // Reads a property the last transaction answered ("" when it gave none).
    virtual std::string get(EmvMember member) const = 0;
    // RunTransaction with the kind (1 purchase, 2 cash withdrawal or deposit, 3 refund); true when
    // the terminal approved it. Every failure, of the terminal or of the program, is false.
    virtual bool runTransaction(int16_t& kind, const EmvCallEvents& events) = 0;
};

// The terminal program EmvCard.Exe of the folder the TerminalSetting names ("/" ended or not), or
// of `programFolder` when the setting is an address; found without regard to case. Each
// transaction starts it without a shell, hands it the members set since the last transaction and
// reads its print events and answer while the window events run. A program that cannot be found
// or started, ends without an answer or answers unreadably fails the call; one stopped at the
// user's word is ended with whatever it started, and no process of it is left behind.
class EmvTerminalProgram : public EmvTerminal {
  public:
    explicit EmvTerminalProgram(std::string programFolder)
        : programFolder_(std::move(programFolder)) {}

    void put(EmvMember member, const EmvValue& value) override;
    std::string get(EmvMember member) const override;
    bool runTransaction(int16_t& kind, const EmvCallEvents& events) override;

  private:
    // The program to run for the terminal setting; "" when there is none.
    std::string programPath() const;

    std::string programFolder_;
    std::string terminalSetting_;
    std::vector<std::pair<EmvMember, EmvValue>> members_;
    std::map<EmvMember, std::string> answer_;
};

// The file EmvCard.Exe in `folder` (with or without a final "/" or "\"), found without regard to
// case; "" when the folder holds none.
std::string findEmvCardProgram(const std::string& folder);

// Whether the terminal setting names a folder: a drive ("C:..."), a network path ("\\...") or,
// on this platform, an absolute path ("/...").
bool isEmvFolderSetting(const std::string& setting);

}  // namespace platform
