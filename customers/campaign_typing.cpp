/*
 * Filters one typed character at a time without any state: the returned code replaces the typed
 * one, and each field has its own rule.
 */
#include "customers/campaign_typing.h"

#include "platform/text.h"

namespace customers {
namespace {

constexpr int kTypedEnter = 13;
constexpr int kTypedEsc = 27;
constexpr int kFirstPrintable = 32;
constexpr int kAboveUpperCaseStart = 64;

}  // namespace

int campaignNameChar(int keyAscii) {
    switch (keyAscii) {
        case ';':
        case '<':
        case '>':
        case ',':
        case kTypedEnter:
        case kTypedEsc:
            return 0;
        default:
            break;
    }
    // Above "@" lie the letters, the accented ones included; the unsigned cast keeps 0xE4 giving
    // 0xC4 (196) where a signed char would turn negative.
    if (keyAscii > kAboveUpperCaseStart) {
        return static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
    }
    return keyAscii;
}

int campaignBenefitChar(int keyAscii) {
    if (keyAscii == kTypedEnter || keyAscii == kTypedEsc) return 0;
    if (keyAscii < kFirstPrintable) return keyAscii;
    if (keyAscii == ',') return '.';
    if (keyAscii == '.' || (keyAscii >= '0' && keyAscii <= '9')) return keyAscii;
    return 0;
}

}  // namespace customers
