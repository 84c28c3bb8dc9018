#include "admin/chain_register.h"

#include <gtest/gtest.h>

#include <string>

#include "core/till.h"
#include "tests/support/stand_in_calls.h"
#include "tests/support/till_fixture.h"

namespace admin {
namespace {

TEST(ChainRegisterStandIn, ASupplierIsNeverTakenAsDelivered) {
    const struct {
        const char* lock;
        const char* chain;
        int16_t answer;
    } cases[] = {{"Ei", "", 0}, {"Ei", "KETJU1", 0}, {"On", "", 2}, {"On", "KETJU1", 2}};
    for (const auto& c : cases) {
        testing_support::TestTill t;
        t->registry.set("Asiakas", "Toimittajalukko", c.lock);
        t->registry.set("NoxNet", "Ketju", c.chain);
        EXPECT_EQ(lookUpChainRegister(*t, "H"), c.answer) << c.lock << " " << c.chain;
        EXPECT_EQ(testing_support::callCount(*t, "lookUpChainRegister"), 1);
    }
}

}  // namespace
}  // namespace admin
