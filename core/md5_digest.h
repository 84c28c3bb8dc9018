#pragma once
// The MD5 digest (RFC 1321) of a text, as the chain's register signs its queries with it.

#include <string>
#include <string_view>

namespace core {

// The 16 digest bytes of the text's Windows-1252 bytes as 32 upper-case hexadecimal digits, each
// byte two digits in order ("0" before a byte below 16). The empty text has its own digest. A
// digest the cryptographic library cannot give is the empty text, which no caller may send.
std::string md5Hex(std::string_view text);

}  // namespace core
