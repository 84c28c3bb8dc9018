/*
 * Runs OpenSSL's init, update and final steps in that order and spells the digest in hex; a failed
 * step or a length other than 16 gives the empty string, which cannot be mistaken for a digest of
 * 32 digits.
 */
#include "platform/md5_digest.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace platform {

std::string md5Hex(std::string_view text) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          &EVP_MD_CTX_free);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != 16) {
        return {};
    }
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int n = 0; n < length; ++n) {
        // The high half comes first: byte 0x0A becomes "0", then "A".
        hex += kHexDigits[digest[n] >> 4];
        hex += kHexDigits[digest[n] & 0x0F];
    }
    return hex;
}

}  // namespace platform
