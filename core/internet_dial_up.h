#pragma once
// The Internet connection of the till as the services outside the shop use it: asked whether it
// is up, dialled when it is not, and hung up again when the request is over.

namespace core {

struct Till;

// Whether the computer is connected (Till::internetConnection, else the system's own answer).
bool isInternetConnected(Till& till);
// Dials the default connection without asking, then forcing it online; when neither dial
// succeeds and the computer is still not connected, false. Otherwise the line is given a second
// to come up, the windows kept alive meanwhile, and the till may go on with its request.
bool connectInternet(Till& till);
// Hangs up every dial-up connection that is up (a listing that fails hangs up nothing).
void hangUpDialUp(Till& till);

}  // namespace core
