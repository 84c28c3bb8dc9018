#include "search/party_display_name.h"

#include <gtest/gtest.h>

#include <string>

#include "core/record_files.h"
#include "search/search_state.h"
#include "tests/support/register_data_set.h"
#include "tests/support/till_fixture.h"

namespace search {
namespace {

using testing_support::TestTill;

TEST(PartyDisplayName, NameAndFirstAddressLineBetweenNoBreakSpacesIn34Characters) {
    TestTill t;
    testing_support::RegisterDataSet data;
    data.key("AMEIKALAINEN", "MATTI MEIKALAINEN\r\nKATU 1\r\n00100 HELSINKI");
    data.key("HPITKANIMINENTOIMITTAJA OY", "PITKA TOIMITTAJA OSAKEYHTIO\r\n");
    data.key("RRYHMA", "YKSI RIVI ILMAN VAIHTOA");
    data.write(t.folder->path());
    core::manageDataFiles(*t, 0);
    const std::string nb = "\xA0";
    const struct {
        const char* key;
        int32_t recordNumber;
        std::string text;
        const char* keyAfter;
    } cases[] = {
        {"AMEIKALAINEN", 1, "MEIKALAINEN" + nb + "MATTI MEIKALAINEN" + nb + "    ", "AMEIKALAINEN"},
        // A name of 25 characters stays whole; the address is cut.
        {"HPITKANIMINENTOIMITTAJA OY", 2, "PITKANIMINENTOIMITTAJA OY" + nb + "PITKA TO",
         "HPITKANIMINENTOIMITTAJA OY"},
        // No line break: the whole blank-padded block, and no closing no-break space fits.
        {"RRYHMA", 3, "RYHMA" + nb + "YKSI RIVI ILMAN VAIHTOA     ", "RRYHMA"},
        // No information record: an empty address.
        {"AUUSI", 99, "UUSI" + nb + nb + std::string(28, ' '), "AUUSI"},
        // No record number: no name and nothing read.
        {"AVANHA", 0, nb + nb + std::string(32, ' '), "A"},
        {"AVANHA", -4, nb + nb + std::string(32, ' '), "A"},
    };
    for (const auto& c : cases) {
        t->search.keyDisplayRecord.key = c.key;
        t->search.keyDisplayRecord.recordNumber = c.recordNumber;
        const uint64_t readsBefore = t->files.at(core::kKeyInfoSlot).readCount();
        EXPECT_EQ(composePartyDisplayName(*t), c.text) << c.key << " " << c.recordNumber;
        EXPECT_EQ(t->search.keyDisplayRecord.key.trimmed(), c.keyAfter);
        EXPECT_EQ(t->files.at(core::kKeyInfoSlot).readCount() == readsBefore, c.recordNumber <= 0)
            << c.key << " " << c.recordNumber;
    }
}

}  // namespace
}  // namespace search
