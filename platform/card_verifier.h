#pragma once
// The card verification component: a program part of the card acquirer's that authorises a card
// payment online. The till sets its in-members, calls Authorise with the kind of the
// authorisation and reads its out-members; the component's own working (its network, its
// settings) is its own business. The till makes the component for each authorisation through the
// maker it is given; a till whose maker makes none cannot authorise through it.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum class VerifierMember {
    // In: the settlement bank, the merchant (identification and suffix, 12 characters), the
    // station ("AutoAsema", by default the till id), the verifier setting ("AutoVarma"), the card
    // (its track, or number "=" YYMM), the amount in cents, the usage (1 to 3), and for a refund
    // the code and reference of the authorisation before.
    SettlementBank,
    MerchantId,
    StationId,
    VerifierSetting,
    CardData,
    AmountCents,
    UsageNumber,
    PreviousCode,
    PreviousReference,
    // Out: the authorisation code, the reference kept for a refund, the result ("00" accepted)
    // and the text shown when refused.
    AuthCode,
    AuthReference,
    ResultCode,
    ResultMessage,
};

const char* verifierMemberName(VerifierMember member);

class CardVerifier {
  public:
    virtual ~CardVerifier() = default;
    virtual void set(VerifierMember member, const std::string& value) = 0;
    virtual std::string get(VerifierMember member) = 0;
    // Runs the authorisation of the kind (1 purchase, 2 refund, 3 and 4 the same in a cash
    // withdrawal or deposit) and returns when it has an answer; false when it could not run.
    // May throw std::runtime_error.
    virtual bool authorise(int16_t kind) = 0;
};

// Makes the component for one authorisation, on a machine that provides it.
class CardVerifierMaker {
  public:
    virtual ~CardVerifierMaker() = default;
    // Null when the component cannot be made.
    virtual std::unique_ptr<CardVerifier> make() = 0;
};

// The maker of this machine, which the program sets: no machine of this platform provides the
// component, so it makes none and an authorisation through it fails.
class MachineCardVerifiers final : public CardVerifierMaker {
  public:
    std::unique_ptr<CardVerifier> make() override;
};

}  // namespace platform
