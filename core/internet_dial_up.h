#pragma once
// The Internet connection of the till as the services outside the shop use it: asked whether it
// is up, dialled when it is not, and hung up again when the request is over.
//
// STAND-INS until the chain register lookup is built: connectInternet records its call
// ("connectInternet") in Till::standInCalls, dials nothing and answers true (the till may go on
// with its request); hangUpDialUp records its call ("hangUpDialUp") and hangs nothing up.

namespace core {

struct Till;

// Whether the computer is connected (Till::internetConnection, else the system's own answer).
bool isInternetConnected(Till& till);
// Dials the default connection without asking; false when the computer is still not connected.
bool connectInternet(Till& till);
// Hangs up the dial-up connections.
void hangUpDialUp(Till& till);

}  // namespace core
