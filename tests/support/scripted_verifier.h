#pragma once
// A card verification component that answers as the test tells it and records, in order, every
// member set and every call, as "SettlementBank=31" and "Authorise 1". Installed in a till with
// "AutoVarma" set, so that the till takes it for its online authoriser: as the maker of the till's
// component, it makes for each authorisation a component that hands every call on to it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cards/cards_state.h"
#include "core/till.h"
#include "platform/card_verifier.h"

namespace testing_support {

class ScriptedVerifier : public platform::CardVerifier, public platform::CardVerifierMaker {
  public:
    std::unique_ptr<platform::CardVerifier> make() override {
        return std::make_unique<Component>(*this);
    }
    void set(platform::VerifierMember member, const std::string& value) override {
        calls.push_back(std::string(platform::verifierMemberName(member)) + "=" + value);
        members[member] = value;
    }
    std::string get(platform::VerifierMember member) override { return members[member]; }
    bool authorise(int16_t kind) override {
        calls.push_back("Authorise " + std::to_string(kind));
        if (whileAuthorising) whileAuthorising();
        if (!runs) return false;
        members[platform::VerifierMember::ResultCode] = result;
        members[platform::VerifierMember::AuthCode] = code;
        members[platform::VerifierMember::AuthReference] = reference;
        members[platform::VerifierMember::ResultMessage] = message;
        return true;
    }

    // Registers it with the till and sets "AutoVarma".
    void install(core::Till& till, const std::string& setting = "VARMENNUS") {
        till.registry.set("Asiakas", "AutoVarma", setting);
        till.cards.cardVerifierMaker = this;
    }

    // The answer of each authorisation; runs false: Authorise returns false, setting nothing.
    std::string result = "00";
    std::string code = "123455";
    std::string reference = "REF0001";
    std::string message;
    bool runs = true;
    std::function<void()> whileAuthorising;

    std::map<platform::VerifierMember, std::string> members;
    std::vector<std::string> calls;
    int authorisations() const {
        int count = 0;
        for (const std::string& call : calls) count += call.starts_with("Authorise") ? 1 : 0;
        return count;
    }

  private:
    // The component made for one authorisation.
    class Component final : public platform::CardVerifier {
      public:
        explicit Component(ScriptedVerifier& script) : script_(script) {}
        void set(platform::VerifierMember member, const std::string& value) override {
            script_.set(member, value);
        }
        std::string get(platform::VerifierMember member) override { return script_.get(member); }
        bool authorise(int16_t kind) override { return script_.authorise(kind); }

      private:
        ScriptedVerifier& script_;
    };
};

}  // namespace testing_support
