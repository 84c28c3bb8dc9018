#pragma once
// The login initialisation: what a till does whenever someone logs in while nobody is logged in
// (the first login of a run, and every login after a log-out). It lives here, with the program
// start, because it loads the module windows of every subsystem, which the core below them
// cannot reach; the login check of the users reaches it through the program frame
// (core/program_frame.h), which the program start sets.

namespace core {
struct Till;
}  // namespace core

namespace app {

// Counts the login initialisations of the run; from the second on it first unloads the eight
// module windows, discarding what they hold. Then it loads them hidden, in this order: cfost
// (goods receipt), cfmyy (till sale), cftuo (products), cfrap (reports), cfase (customer
// benefits), cfkor (payment cards), cfmja (users and rights), kassa2 (settings); and prepares the
// chosen data set (core::prepareDataSetAtLogin). false when the data set cannot be used.
bool initialiseAtLogin(core::Till& till);

}  // namespace app
