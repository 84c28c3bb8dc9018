#pragma once
// The card acquirer's feedback: at login, inside the caller's write-mode bracket, a pending
// DALMO.P15 of the data folder is printed and deleted, and the feedback files are read and their
// results printed.
//
// STAND-IN until the payment cards are built: records its call ("readAcquirerFeedback", with the
// write-mode depth) in Till::standInCalls and reads, prints and deletes nothing.

namespace core {
struct Till;
}  // namespace core

namespace cards {

void readAcquirerFeedback(core::Till& till);

}  // namespace cards
