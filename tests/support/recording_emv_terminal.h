#pragma once
// An EMV terminal component that records every member set and transaction run, in order, and
// answers as the test says: approved or not, with the reference, result and receipt given, after
// raising the print events given. Header-only.
//
//     auto terminal = std::make_shared<RecordingEmvTerminal>();
//     till.cards.emvTerminal = terminal;
//     terminal->approves("REF1", "C1", "KORTTIKUITTI");

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/emv_terminal.h"

namespace testing_support {

class RecordingEmvTerminal : public platform::EmvTerminal {
  public:
    // "Name=value" per member set and "RunTransaction=kind" per call, in order.
    std::vector<std::string> calls;
    bool approve = false;
    std::vector<std::string> printEvents;
    std::map<platform::EmvMember, std::string> answers;
    // Called inside the transaction, after the print events: what the till looks like meanwhile.
    std::function<void()> duringCall;

    void approves(const std::string& reference, const std::string& result,
                  const std::string& receipt) {
        approve = true;
        answers = {{platform::EmvMember::CardReference, reference},
                   {platform::EmvMember::ResultText, result},
                   {platform::EmvMember::ReceiptText, receipt}};
    }

    void put(platform::EmvMember member, const platform::EmvValue& value) override {
        calls.push_back(std::string(platform::emvMemberName(member)) + "=" +
                        platform::emvValueText(value));
    }
    std::string get(platform::EmvMember member) const override {
        if (!approve) return "";
        const auto found = answers.find(member);
        return found == answers.end() ? std::string() : found->second;
    }
    bool runTransaction(int16_t& kind, const platform::EmvCallEvents& events) override {
        calls.push_back("RunTransaction=" + std::to_string(kind));
        for (const std::string& text : printEvents) events.printText(text);
        if (duringCall) duringCall();
        return approve;
    }
};

}  // namespace testing_support
