/*
 * Sets the supplier counter from a typed code and checks both the stored control record and the
 * numbers then proposed.
 */
#include "goodsin/supplier_numbering.h"

#include <gtest/gtest.h>

#include "core/control_record.h"
#include "core/file_table.h"
#include "core/record_files.h"
#include "customers/party_numbers.h"
#include "tests/support/minimal_data_set.h"
#include "tests/support/till_fixture.h"

namespace goodsin {
namespace {

TEST(SupplierNumbering, ATypedNumberSetsTheCounterTheNextNumbersFollow) {
    testing_support::TestTill t;
    testing_support::openMinimalDataSet(t);
    setSupplierCounterFromCode(*t, "500");
    core::refreshReadSet(*t);
    EXPECT_EQ(core::readRecord<core::ControlRecord>(t->files.at(core::kSystemSlot), 1)
                  ->lastSupplierNumber,
              500);
    EXPECT_EQ(customers::nextFreePartyNumber(*t, "H"), "501");
    EXPECT_EQ(customers::nextFreePartyNumber(*t, "H"), "502");

    // The code starts with no number, so the counter goes back to 0 and the next number proposed
    // is 1.
    setSupplierCounterFromCode(*t, "TUKKU");
    EXPECT_EQ(customers::nextFreePartyNumber(*t, "H"), "1");
}

}  // namespace
}  // namespace goodsin
