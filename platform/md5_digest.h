#pragma once
// The MD5 digest (RFC 1321) of a text: how the chain's register signs its queries, and how a
// record of the program's own names the very bytes it speaks of.

#include <string>
#include <string_view>

namespace platform {

// The 16 digest bytes of the text's Windows-1252 bytes as 32 upper-case hexadecimal digits, each
// byte two digits in order ("0" before a byte below 16). The empty text has its own digest. A
// digest the cryptographic library cannot give is the empty text, which no caller may send.
std::string md5Hex(std::string_view text);

}  // namespace platform
