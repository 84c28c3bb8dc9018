// A customer, a supplier and a product that the chain's register delivers, stored at once, with
// the data folder's disk failing for good from any write, flush, truncation, rename or delete of
// the store on, until the first box, when room is made: the box says whether the reply is stored
// (as another till sees it), a reply not stored is told so and leaves its code for the next Enter,
// whose lookup stores it, and the data folder then holds what an uncut store leaves, file by file.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "admin/chain_register.h"
#include "core/item_index.h"
#include "core/key_register.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "tests/support/chain_register_till.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/party_window_stub.h"
#include "tests/support/till_fixture.h"

namespace admin::chain_register_failing_disk_testing {

using namespace platform::literals;
using testing_support::FailingDiskRow;

enum class Delivered { Customer, Supplier, Product };

struct ChainCase {
    const char* name;
    Delivered delivered;
    std::string notStored;
};

// The chain's till with the code typed where the lookup reads it; the lookup's kind.
std::string typeCode(testing_support::TestTill& t, Delivered delivered) {
    switch (delivered) {
        case Delivered::Customer:
            t->currentModule = '0';
            t.app.form<testing_support::SalePartyStub>().code.setText("00042");
            return "A";
        case Delivered::Supplier:
            t->currentModule = '2';
            t.app.form<testing_support::GoodsPartyStub>().code.setText("T6");
            return "H";
        case Delivered::Product:
            t->currentModule = '0';
            return "9002";
    }
    return {};
}

std::string replyOf(Delivered delivered) {
    std::vector<std::string> fields;
    if (delivered == Delivered::Product) {
        fields = {
            "1",   "KETJUTUOTE", "RIVI 1  RIVI 2", "JUOMAT", "KAHVIT", "T100", "12.50", "11.00",
            "KPL", "24",         "6.20",           "P",      ""};
    } else if (delivered == Delivered::Customer) {
        fields = {"1", "", "MATTI MEIKALAINEN  KATU 1", "KANTA", "12,5", "muista"};
    } else {
        fields = {"1", "", "TUKKU OY", "TUKUT", "3", ""};
    }
    std::string reply;
    for (std::size_t n = 0; n < fields.size(); ++n) reply += (n == 0 ? "" : "\t") + fields[n];
    return reply;
}

// Whether another till finds what was delivered.
bool seenStored(testing_support::TestTill& t, Delivered delivered) {
    return testing_support::seenByAnotherTill(t, [delivered](core::Till& other) {
        switch (delivered) {
            case Delivered::Customer:
                return core::findKeyIndexPosition(other, "A00042") > 0;
            case Delivered::Supplier:
                return core::findKeyIndexPosition(other, "HT6") > 0;
            case Delivered::Product:
                return core::findItemByCode(other, "9002").recordNumber > 0;
        }
        return false;
    });
}

FailingDiskRow deliverWithFault(std::optional<int> call, int error, const ChainCase& c) {
    testing_support::ChainRegisterTill h;
    h.server.answer(replyOf(c.delivered));
    const std::string kind = typeCode(h.t, c.delivered);
    FailingDiskRow row;
    row.armAt(h.t, call, error, h.t->dataFolder);
    const int16_t answer = lookUpChainRegister(*h.t, kind);
    row.end();
    const bool stored = seenStored(h.t, c.delivered);
    EXPECT_EQ(answer, stored ? 1 : 3);
    row.expectToldTruly(stored, c.notStored, h.t->dataFolder);
    if (!stored) {
        // The code is left where it was typed: the next Enter there asks again.
        const std::size_t boxes = row.told.size();
        EXPECT_EQ(lookUpChainRegister(*h.t, typeCode(h.t, c.delivered)), 1);
        EXPECT_EQ(row.told.size(), boxes);
        EXPECT_TRUE(seenStored(h.t, c.delivered));
    }
    // The till's next change finishes what a box said the disk did not confirm.
    {
        core::WriteModeScope next(*h.t);
        next.commit();
    }
    row.keep(h.t);
    // The settings name the local server, at another port in every row.
    row.files.erase("registry-01.ini");
    return row;
}

struct ChainDiskCase {
    ChainCase chain;
    testing_support::DiskError error;
};

void PrintTo(const ChainDiskCase& c, std::ostream* out) {
    *out << c.chain.name << " " << c.error.name;
}

class ChainRegisterFailingDisk : public testing::TestWithParam<ChainDiskCase> {};

TEST_P(ChainRegisterFailingDisk, IsToldTrulyAndTheNextLookupStoresTheReplyOnce) {
    testing_support::runFailingDiskTable([](std::optional<int> call) {
        return deliverWithFault(call, GetParam().error.error, GetParam().chain);
    });
}

std::vector<ChainDiskCase> chainDiskCases() {
    const std::vector<ChainCase> chains = {
        {"Customer", Delivered::Customer, "Asiakasta ei tallennettu"_w},
        {"Supplier", Delivered::Supplier, "Toimittajaa ei tallennettu"_w},
        {"Product", Delivered::Product, "Tuotetta ei tallennettu"_w}};
    std::vector<ChainDiskCase> cases;
    for (const ChainCase& chain : chains) {
        for (const testing_support::DiskError& error : testing_support::kDiskErrors)
            cases.push_back({chain, error});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Deliveries, ChainRegisterFailingDisk, testing::ValuesIn(chainDiskCases()),
                         [](const auto& info) {
                             return std::string(info.param.chain.name) + info.param.error.name;
                         });

}  // namespace admin::chain_register_failing_disk_testing
