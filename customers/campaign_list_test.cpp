// The campaign list of the name field: the rows of the campaigns whose name holds the typed text,
// each browsed row loaded behind the list, a pick going on to the dates and Esc back to the name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_window.h"
#include "core/till.h"
#include "customers/benefit_window.h"
#include "platform/text.h"
#include "search/search_window.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace customers {
namespace {

class CampaignListFromTheName : public testing::Test {
  protected:
    CampaignListFromTheName() {
        t->app = &t.app;
        t.clock->set(40000.4);
        testing_support::writeNumberedMessages(*t);
        // Both campaigns limit products; the second also customer groups.
        writeListedCampaign("a0001.0ET", "SYKSY ALE", "-10", "0\r\n0\r\n0\r\n1", "TABC\r\n");
        writeListedCampaign("a0002.0ET", "KEVAT", "5", "0\r\n0\r\n0\r\n0", "");
        writeListedCampaign("a0003.0ET", "SYKSY", "19.9", "1\r\n0\r\n0\r\n1",
                            "C000004\r\nTXYZ\r\n");
        core::mainWindow(*t).show();
        window.show();
        window.akoodi4.setFocus();
    }
    void writeListedCampaign(const std::string& file, const std::string& name,
                             const std::string& value, const std::string& flags,
                             const std::string& keys) {
        testing_support::writeBytes(
            t.folder->file(file),
            " 40031\r\n 40001\r\n" + name + "\r\n" + value + "\r\n" + flags + "\r\n*\r\n" + keys);
    }
    static std::string row(const std::string& name, const std::string& number) {
        return name + std::string(30 - name.size(), ' ') + "a" + number + ".0ET   " + number;
    }

    testing_support::TestTill t;
    BenefitWindow& window = t.app.form<BenefitWindow>(*t);
    search::SearchWindow& list = search::searchWindow(*t);
};

TEST_F(CampaignListFromTheName, BrowsingLoadsEachRowAndAPickGoesOnToTheDates) {
    t.driver.typeText("SYKSY");
    bool listed = false;
    t.driver.whenModal("cfhae", [&] {
        listed = true;
        std::vector<std::string> rows;
        for (int n = 0; n < list.haen.listCount(); ++n) rows.push_back(list.haen.list(n));
        EXPECT_EQ(rows, (std::vector<std::string>{row("SYKSY", "0003"), row("SYKSY ALE", "0001")}));
        EXPECT_EQ(window.campaignNumber(), "0003");
        EXPECT_EQ(window.hetu[1].text(), "19.90");
        // The next row's load ticks the boxes as the file has them, without what a tick by the
        // user does: nothing opens and the focus stays in the list.
        t.driver.pressKey(ui::kKeyDown);
        EXPECT_EQ(window.campaignNumber(), "0001");
        EXPECT_EQ(window.hetu[0].text(), "10");
        EXPECT_EQ(window.pvc[10].value(), ui::kUnchecked);
        EXPECT_EQ(window.pvc[13].value(), ui::kChecked);
        EXPECT_FALSE(window.haku.visible());
        EXPECT_EQ(t.driver.focusedName(), "haen");
        t.driver.pressKey(ui::kKeyReturn);
    });
    t.driver.pressKey(60);
    EXPECT_TRUE(listed);
    EXPECT_FALSE(list.visible());
    EXPECT_EQ(t.driver.focusedName(), "pvmin(3)");
    EXPECT_EQ(platform::trimRight(window.akoodi4.text()), "SYKSY ALE");
    EXPECT_EQ(window.campaignNumber(), "0001");
    EXPECT_EQ(window.selection, std::vector<std::string>{"TABC"});
    EXPECT_EQ(window.pvmin[3].text(), "07.07.2009");
}

TEST_F(CampaignListFromTheName, EscGivesTheTypedNameBackWithoutANumber) {
    t.driver.typeText("KEV");
    t.driver.whenModal("cfhae", [&] {
        ASSERT_EQ(list.haen.listCount(), 1);
        EXPECT_EQ(window.campaignNumber(), "0002");
        t.driver.pressKey(ui::kKeyEscape);
    });
    EXPECT_TRUE(t.driver.click(window.Nuoli[19]));
    EXPECT_EQ(t.driver.focusedName(), "akoodi4");
    EXPECT_EQ(window.akoodi4.text(), "KEV");
    EXPECT_EQ(window.campaignNumber(), "");
    EXPECT_EQ(window.hetu[1].text(), "");
    EXPECT_FALSE(window.pvmin[3].enabled());
}

}  // namespace
}  // namespace customers
