#include "cards/card_terms_update.h"

#include <gtest/gtest.h>

#include <string>

#include "core/control_record.h"
#include "core/login_initialisation.h"
#include "core/settings_records.h"
#include "platform/file.h"
#include "platform/record_codec.h"
#include "tests/support/card_table_lines.h"
#include "tests/support/record_bytes.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace cards {
namespace {

using testing_support::cardRangeLine;
using testing_support::cardTermsLine;
using testing_support::padded;
using testing_support::readBytes;
using testing_support::writeBytes;

// Terms of a connection as DALMO.010 keeps them: the code, ":", then what a card's terms line
// holds from its usage digit on.
std::string connectionTermsLine(const std::string& code, char usage, const std::string& phone) {
    return code + ":" + usage + padded("0", 8) + padded("5000", 8) + padded("100", 8) +
           padded("9999", 8) + code + padded(phone, 12) + padded("0001234", 11) +
           padded("5411", 11);
}

// A data set of this program taken back to an older version, whose shop keeps terms for the
// domestic bank cards and for the AX connection.
class CardTermsUpgrade : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::installShippedTables(t->programFolder);
        t->workFolder = t->dataFolder = t.folder->subfolder("KAUPPA");
        t.hooks.updateCardTerms = pklkUpdate;
        ASSERT_TRUE(core::prepareDataSetAtLogin(*t));
        t->files.closeAll();
        // The range table the upgrade copies over DALMO.009 before each of its runs.
        writeBytes(
            t->programFolder + "dalmo.kty",
            cardRangeLine("37", "AX-KORTTI", "3", false, false, "", "", "AX") + "\r\n" +
                cardRangeLine("38", "AX-KORTTI, EHDOT", "3", false, false, "", "", "AX") + "\r\n" +
                cardRangeLine("492057", "VANHA KORTTI", "1", true, true, "10") + "\r\n" +
                cardRangeLine("9246", "PANKKIKORTTI", "1", true, true, "10") + "\r\n" +
                cardRangeLine("9247", "YHDISTELMA, EHDOT", "12", true, true, "31", "31") + "\r\n" +
                cardRangeLine("9248", "YHDISTELMA", "13", true, true, "36", "", "LK") + "\r\n" +
                cardRangeLine("9249", "PANKKILUOTTO", "2", true, true, "", "31") + "\r\n");
    }
    std::string path(const std::string& name) { return t->dataFolder + name; }
    void storeVersion(float version) {
        const std::string file = platform::resolvePath(path("DALMO.000"));
        std::string bytes = readBytes(file);
        auto control = testing_support::recordsOf<core::ControlRecord>(bytes).at(0);
        control.dataVersion = version;
        // As the data of those versions stood: counted in marks, the euro the second currency.
        control.currencyName = "  mk";
        control.oldCurrencyName = "euro";
        const auto encoded = platform::encodeRecord(control);
        bytes.replace(0, core::ControlRecord::kSize, encoded.data(), core::ControlRecord::kSize);
        writeBytes(file, bytes);
    }

    testing_support::TestTill t;
};

TEST_F(CardTermsUpgrade, FromVersion43TheCardsGetTheirConnectionsTermsOnce) {
    const std::string domestic = connectionTermsLine("  ", '1', "0209999");
    const std::string ax = connectionTermsLine("AX", '3', "0208888");
    writeBytes(path("DALMO.010"), connectionTermsLine("  ", '1', "0200000") + "\r\n" + ax + "\r\n" +
                                      domestic + "\r\n");
    const std::string ownAx = cardTermsLine("38", '3', "AX", "OMAT");
    const std::string ownBank = cardTermsLine("9247", '1', "  ", "OMAT");
    writeBytes(path("DALMO.011"), ownAx + "\r\n" + ownBank + "\r\n");
    storeVersion(4.3f);
    ASSERT_TRUE(core::prepareDataSetAtLogin(*t));

    // The later of two domestic lines counts; cards with terms of the usage keep theirs; the
    // upgrade from below 4.5 keeps the "492057" cards out of the file.
    EXPECT_EQ(readBytes(path("DALMO.011")), padded("37", 10) + ax.substr(3) + "\r\n" + ownAx +
                                                "\r\n" + padded("9246", 10) + domestic.substr(3) +
                                                "\r\n" + ownBank + "\r\n" + padded("9248", 10) +
                                                domestic.substr(3) + "\r\n");
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(CardTermsUpgrade, FromVersion45TheOldCardsKeepTheirTerms) {
    const std::string domestic = connectionTermsLine("  ", '1', "0209999");
    writeBytes(path("DALMO.010"), domestic + "\r\n");
    storeVersion(4.5f);
    ASSERT_TRUE(core::prepareDataSetAtLogin(*t));
    EXPECT_EQ(readBytes(path("DALMO.011")), padded("492057", 10) + domestic.substr(3) + "\r\n" +
                                                padded("9246", 10) + domestic.substr(3) + "\r\n" +
                                                padded("9247", 10) + domestic.substr(3) + "\r\n" +
                                                padded("9248", 10) + domestic.substr(3) + "\r\n");
}

TEST_F(CardTermsUpgrade, WithoutConnectionTermsTheCardTermsAreNotTouched) {
    const std::string terms = "vanhat ehdot\r\n" + cardTermsLine("9246", '1', "  ") + "\n";
    writeBytes(path("DALMO.011"), terms);
    storeVersion(4.3f);
    ASSERT_TRUE(core::prepareDataSetAtLogin(*t));
    EXPECT_EQ(readBytes(path("DALMO.011")), terms);
}

}  // namespace
}  // namespace cards
