/*
 * Gives each verifier member its name as text, and supplies a maker that yields no component.
 */
#include "platform/card_verifier.h"

namespace platform {

const char* verifierMemberName(VerifierMember member) {
    // Without a default label, a compiler that warns about unhandled enumerators can point out a
    // member added to the enum but not here.
    switch (member) {
        case VerifierMember::SettlementBank:
            return "SettlementBank";
        case VerifierMember::MerchantId:
            return "MerchantId";
        case VerifierMember::StationId:
            return "StationId";
        case VerifierMember::VerifierSetting:
            return "VerifierSetting";
        case VerifierMember::CardData:
            return "CardData";
        case VerifierMember::AmountCents:
            return "AmountCents";
        case VerifierMember::UsageNumber:
            return "UsageNumber";
        case VerifierMember::PreviousCode:
            return "PreviousCode";
        case VerifierMember::PreviousReference:
            return "PreviousReference";
        case VerifierMember::AuthCode:
            return "AuthCode";
        case VerifierMember::AuthReference:
            return "AuthReference";
        case VerifierMember::ResultCode:
            return "ResultCode";
        // Breaks out to the return below, which also answers for a value outside the enumerators,
        // so no path ends without a name.
        case VerifierMember::ResultMessage:
            break;
    }
    return "ResultMessage";
}

std::unique_ptr<CardVerifier> MachineCardVerifiers::make() {
    // The caller must test the pointer before calling set or authorise.
    return nullptr;
}

}  // namespace platform
