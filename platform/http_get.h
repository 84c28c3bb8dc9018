#pragma once
// One HTTP GET as the till asks a service outside the shop: the body of a complete answer with
// status 200, or nothing. The request never waits longer than its time limit, so that the window
// that asked is free again in a known time whatever the server or the line does.

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// Nothing for a failure of the connection or the transfer, a status other than 200, no whole
// answer within `limitSeconds` (connecting included), or a body longer than `mostBytes`, whose
// transfer is stopped there: a plain-HTTP answer can come from anyone on the way, and its size is
// not for the sender to choose. The body comes as the server sent its bytes.
std::optional<std::string> httpGet(const std::string& url, double limitSeconds,
                                   std::size_t mostBytes);

// Percent-encoding of a query value: letters, digits and "-._~" as they stand, every other byte
// as "%" and two upper-case hexadecimal digits ("A&B 7" "A%26B%207", the byte 196 "%C4").
std::string percentEncoded(const std::string& value);

}  // namespace platform
