/*
 * Checks the balance lookup against key files on disk, first with one till and then with two tills
 * on one data folder. setAccountBalance prepares a customer and leaves the positions of its record
 * in the till, from which the tests take the numbers they need. The table test builds a new till
 * for each case, so no balance or file carries over. The other test changes balances through a
 * second till between lookups and ends by comparing the data files with a snapshot.
 */
#include "invoicing/account_balance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/journal.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "tests/support/added_violations.h"
#include "tests/support/money.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace invoicing {
namespace {

using platform::Currency;
using testing_support::money;
using testing_support::TestTill;

// The customer's balance in both copies of its key record, as a committed voucher leaves it.
void setAccountBalance(core::Till& till, const std::string& key, Currency amount) {
    core::WriteModeScope bracket(till);
    core::findOrCreateKeyRecord(till, key);
    // Copied after the find-or-create call, which fills till.keyRecord; only the amount is
    // altered, so the other fields go back as they were.
    core::KeyRecord record = till.keyRecord;
    record.amount = amount;
    core::writeRecord(till.files.at(core::kKeyIndexSlot), till.lastKeyIndexPosition, record);
    core::writeRecord(till.files.at(core::kKeySlot), till.lastKeyRecordNumber, record);
    bracket.commit();
}

TEST(AccountBalance, TheBalanceOrTheMarkerOfPendingCollectiveLines) {
    struct Case {
        const char* what;
        // Also decides whether a key is created at all; in the case without one, number stays 0.
        const char* balance;  // nullptr: the customer has no key
        bool pendingLines;
        Currency expected;
    };
    const std::vector<Case> cases = {
        {"a debt", "-25.50", false, money("-25.50")},
        {"a debt with pending lines", "-25.50", true, money("-25.50")},
        {"even, lines pending", "0", true, Currency::fromRaw(1)},
        {"even, nothing pending", "0", false, Currency{}},
        {"no key", nullptr, false, Currency{}},
    };
    for (const Case& c : cases) {
        TestTill t;
        testing_support::ProductDataSet data(t);
        const core::KeyRecord untouched = t->keyRecord;
        int32_t number = 0;
        if (c.balance != nullptr) {
            setAccountBalance(*t, "A100", money(c.balance));
            number = t->lastKeyRecordNumber;
            // Preparing the balance left the customer's record in the till. The earlier copy is
            // put back so that the checks below can pass only if the lookup loads the record
            // itself.
            t->keyRecord = untouched;
        }
        // The content does not matter, as the lookup only asks whether the file exists.
        if (c.pendingLines) testing_support::writeBytes(pendingInvoiceLinesPath(*t, number), "x");
        EXPECT_EQ(getCustomerAccountBalance(*t, "100"), c.expected) << c.what;
        if (c.balance == nullptr) {
            EXPECT_EQ(t->keyRecord.key.str(), untouched.key.str()) << c.what << ": copy untouched";
        } else {
            // Left for the statement that follows.
            EXPECT_EQ(t->keyRecord.recordNumber, number) << c.what;
            // The marker is only returned: with lines pending on an even account the call gives
            // 0.0001 while the record's amount stays 0.
            EXPECT_EQ(t->keyRecord.amount, money(c.balance)) << c.what;
        }
    }
}

TEST(AccountBalance, APaymentCommittedByAnotherTillIsSeenAtTheNextCall) {
    TestTill first;
    testing_support::ProductDataSet data(first);
    setAccountBalance(*first, "A100", money("-25.50"));
    const int32_t paid = first->lastKeyRecordNumber;
    const int32_t paidAt = first->lastKeyIndexPosition;
    // Read once before the other till writes, so a balance remembered from this call would show up
    // below as -25.50.
    EXPECT_EQ(getCustomerAccountBalance(*first, "100"), money("-25.50"));
    // Log records added from here on start at journalBefore + 1, the range allowed to change
    // below.
    const int32_t journalBefore = core::logRecordCount(*first);
    const testing_support::DataSetBefore before(first->dataFolder);

    TestTill second(first, "02");
    second->storeRecord = first->storeRecord;
    second->storeRecord.tillId = "02";
    core::manageDataFiles(*second, 0);
    setAccountBalance(*second, "A100", money("-5.50"));
    setAccountBalance(*second, "A200", money("-1.00"));
    // Taken right after A200 was written, since the till's last positions are those of the key
    // handled last.
    const int32_t added = second->lastKeyRecordNumber;
    const int32_t addedAt = second->lastKeyIndexPosition;
    EXPECT_EQ(getCustomerAccountBalance(*first, "100"), money("-5.50"));
    EXPECT_EQ(getCustomerAccountBalance(*first, "200"), money("-1.00")) << "a key new to it";
    // The first key's balance, and the new key with its information record and its creation.
    using testing_support::MayChange;
    EXPECT_EQ(
        before.wrongAfter(
            {MayChange::record("DALMO.005", paid), MayChange::record("DALMO.006", paidAt),
             MayChange::from("DALMO.005", added), MayChange::from("DALMO.014", added),
             MayChange::from("DALMO.006", addedAt), MayChange::from("DALMO.004", journalBefore + 1),
             MayChange::record("DALMO.000", 1), MayChange::whole("DALMO.02H"),
             MayChange::whole("DALMO.RWL"), MayChange::whole("DALMO.UND")}),
        "");
}

}  // namespace
}  // namespace invoicing
