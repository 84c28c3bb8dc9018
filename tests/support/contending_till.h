#pragma once
// Tills of processes of their own on one data folder, for the tests and measurements of tills
// contending for the writer lock. Each is made in its process after the fork, so that no two
// processes share a lock through an inherited open file.

#include <string>

#include "core/till.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "ui/message_box.h"

namespace testing_support {

// A till with id `tillId` on `folder` (data, work and program folder at once) and the clock
// given, its read set open.
class ProcessTill {
  public:
    ProcessTill(const std::string& folder, const std::string& tillId, platform::Clock& clock);
    ProcessTill(const ProcessTill&) = delete;
    ProcessTill& operator=(const ProcessTill&) = delete;

    core::Till& operator*() { return till; }
    core::Till* operator->() { return &till; }

    ui::HeadlessMessageBoxes boxes;

  private:
    platform::Registry registry_;

  public:
    core::Till till;
};

// Makes the till's data folder what the contending tills start from, a control record and the
// header keys, and closes its files again.
void prepareContendedFolder(core::Till& till);

// One sale of the contention tests, inside the bracket the caller has opened: takes a voucher
// number, creates a product (`sale` numbers it within the till `tillNumber`) with its index entry,
// journals the sale line under that voucher and creates the key that every other till creates in
// its bracket of the same number.
void writeContendedSale(core::Till& till, int tillNumber, int sale);
// The same sale in a bracket of its own.
void sellContendedLine(core::Till& till, int tillNumber, int sale);

}  // namespace testing_support
