#pragma once
// The listening end of a test's stand-in service on 127.0.0.1: never any other address.

namespace testing_support {

// A socket listening on a free port of 127.0.0.1, its port in `port`; -1 when none could be made.
int openLoopbackListener(int& port);

// The next connection to `listener`, waited for at most `pollMs`; -1 when none came.
int acceptWithin(int listener, int pollMs);

}  // namespace testing_support
