/*
 * Starts the whole program on temporary folders, answers its login window with typed keys and
 * checks what the login initialisation leaves behind. The fixture's start prepares the program
 * folder and logs in. Order is judged from the recorded notifications: at turns a notification
 * into its position, and the tests compare positions. A second login is reached by ending the
 * session at the login screen and typing the code again.
 */
#include "app/login_initialisation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "app/program_start.h"
#include "core/main_window.h"
#include "core/new_data_set.h"
#include "core/record_files.h"
#include "platform/text.h"
#include "products/product_window.h"
#include "sale/sale_window.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "users/login_window.h"

namespace app {
namespace {

using testing_support::RecordingLauncher;
using testing_support::TempFolder;
using testing_support::TestTill;
using namespace platform::literals;

const std::vector<std::string> kModuleWindows = {"cfost", "cfmyy", "cftuo", "cfrap",
                                                 "cfase", "cfkor", "cfmja", "kassa2"};

// The program started on an installed program folder with the given data sets.
class LoginRoad : public testing::Test {
  protected:
    void start(const std::vector<std::string>& dataSets, const std::string& code) {
        testing_support::installShippedTables(program.path());
        for (const std::string& folder : dataSets) program.subfolder(folder);
        // The handler has to be in place before startProgram, which shows the login window as a
        // modal one.
        t.driver.whenModal("cfsala", [this, code] {
            // When the list plku shows, a Return is typed for it before the code.
            if (users::loginWindow(*t).plku.visible()) t.driver.typeText("\r");
            t.driver.typeText(code + "\r");
        });
        startProgram(*t, environment);
    }
    users::LoginWindow& login() { return users::loginWindow(*t); }
    // Where in the notifications `what` first appears (their count when it does not).
    long at(const std::string& what) {
        // A missing notification gets the position after the last one, so it compares as later
        // than those recorded. That is why the first test also checks the position against the
        // count.
        const auto& seen = t.backend.notifications();
        return std::find(seen.begin(), seen.end(), what) - seen.begin();
    }

    TestTill t;
    TempFolder program;
    TempFolder executable;
    RecordingLauncher launcher;
    // Built from the members above it, so it has to be declared after them.
    ProgramEnvironment environment{program.path(), executable.path(), t.folder->file("noxwin.lock"),
                                   launcher};
};

TEST_F(LoginRoad, TheFirstLoginLoadsTheModuleWindowsHiddenInTheMainWindowInTheirOrder) {
    t.backend.recordNotifications(true);
    start({}, "1");
    EXPECT_EQ(t->loginRunCount, 1);
    // One below the first position, so a window whose loading is notified first of all still
    // passes.
    long previous = -1;
    for (const std::string& name : kModuleWindows) {
        SCOPED_TRACE(name);
        const long loaded = at("loaded " + name);
        EXPECT_LT(loaded, static_cast<long>(t.backend.notifications().size()));
        EXPECT_GT(loaded, previous);
        previous = loaded;
        const ui::Form* window = t.app.findForm(name);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isLoaded());
        EXPECT_FALSE(window->visible());
        EXPECT_EQ(window->mdiParent(), &core::mainWindow(*t));
    }
    // Before the modules' windows, nothing of the data set is touched.
    EXPECT_LT(at("loaded kassa2"), at("loaded vbmenu"));
}

TEST_F(LoginRoad, TheSecondLoginOfARunReloadsTheModuleWindowsDiscardingWhatTheyHeld) {
    start({"KAUPPA", "VARASTO"}, "abc");
    // These references are used again after the second login, so the test relies on the window
    // objects outliving their unloading.
    auto& products = t.app.form<products::ProductWindow>(*t);
    auto& sale = t.app.form<sale::SaleWindow>(*t);
    products.TNIMI1.setText("PUOLIKAS TUOTE");
    products.tryh[2].setText("12.50");
    sale.Tkoodi0.setText("123");

    // Back at the login screen, the data-set list ends the session.
    login().show();
    t.driver.pressKey(ui::kKeyUp);
    t.driver.typeText("\r");
    // Switched on only now, so that the positions below belong to the second login and not to the
    // first.
    t.backend.recordNotifications(true);
    t.driver.typeText("abc\r");

    EXPECT_EQ(t->loginRunCount, 2);
    EXPECT_EQ(products.TNIMI1.text(), "");
    EXPECT_EQ(products.tryh[2].text(), "");
    EXPECT_EQ(sale.Tkoodi0.text(), "");
    for (const std::string& name : kModuleWindows) {
        EXPECT_LT(at("unloaded " + name), at("loaded " + name)) << name;
        // kassa2 is the last window unloaded, so its place before each loading shows that the two
        // walks do not mix.
        EXPECT_LT(at("unloaded kassa2"), at("loaded " + name)) << name;
    }
    EXPECT_EQ(t->signIn.sellerCode, "SYS");
}

// A data set in the default folder is named by the shop, which the settings pages read from the
// store record at the login.
TEST_F(LoginRoad, TheDefaultDataSetIsNamedByTheShopInTheMainWindowCaption) {
    const std::string dataSet = program.subfolder("DATASET");
    testing_support::installShippedTables(program.path());
    t->workFolder = t->dataFolder = dataSet;
    t->programFolder = program.path();
    core::enterWriteMode(*t);
    core::createDefaultDatabase(*t);
    // The blanks tell two ways of trimming apart: the shop headers lose them at both ends, while
    // the settings field keeps the two leading ones.
    t->storeRecord.companyName = "  KAUPPA OY";
    t->storeRecord.addressLine1 = "Kauppakatu 1 ";
    core::writeRecord(t->files.at(core::kSystemSlot), 2, t->storeRecord);
    core::leaveWriteMode(*t);
    // The data set was written through this till's own file slots; they are closed before the
    // program starts on it.
    t->files.closeAll();

    start({}, "1");
    EXPECT_EQ(t->shopHeader1, "KAUPPA OY");
    EXPECT_EQ(t->shopHeader2, "Kauppakatu 1");
    EXPECT_EQ(core::mainWindow(*t).sessionName(), "KAUPPA OY");
    EXPECT_EQ(core::mainWindow(*t).caption(), "NoxWin - KAUPPA OY / PÄÄKÄYTTÄJÄ              "_w);
    // The settings pages were filled from the store record.
    const auto* settings = t.app.existingForm<admin::SettingsWindow>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->yrtie[30].text(), "  KAUPPA OY");
    EXPECT_EQ(settings->yrtie[31].text(), "Kauppakatu 1");
    EXPECT_TRUE(t.boxes.shown().empty());
}

}  // namespace
}  // namespace app
