#include "products/product_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/item_index.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "core/progress_window.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/product_window.h"
#include "tests/support/file_calls.h"
#include "tests/support/fresh_start.h"
#include "tests/support/kill_table.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

using namespace platform::literals;
using platform::Currency;
using testing_support::money;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::writeBytes;

// The fields of a feed line joined by TABs, `count` fields in all (the rest empty).
std::string feedLine(std::vector<std::string> fields, std::size_t count) {
    fields.resize(count);
    std::string line;
    for (const std::string& field : fields) line += field + "\t";
    return line;
}

// A data set with the product "1001" (stock 10, average 6.00, alert limit 4) and the product
// window, into whose data folder a test drops "tuo-tie.txt".
class ProductImportFeed : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::writeNumberedMessages(*t);
        t->app = &t.app;
        t->defaultVatRateText = "24";
        ProductRecord stored = testing_support::sampleProduct("1001", "KAHVI");
        stored.stockQuantity = Currency::fromUnits(10);
        stored.alertLimit = 4;
        stored.secondPrice = Currency::fromUnits(11);
        data.addKey("H*");
        data.addKey("R*");
        data.addKey("S*");
        data.addProduct(stored);
        t.app.form<ProductWindow>(*t).show();
    }
    void importFeed(const std::string& content) {
        writeBytes(t->dataFolder + kProductImportFile, content);
        importProducts(*t);
    }
    ProductRecord product(const std::string& code) {
        EXPECT_GT(core::holdFoundItem(*t, core::findItemByCode(*t, code)), 0) << code;
        return t->currentProduct;
    }
    bool exists(const std::string& code) { return core::findItemByCode(*t, code).recordNumber > 0; }
    std::vector<core::LogRecord> journal() {
        return recordsOf<core::LogRecord>(readBytes(t->dataFolder + "DALMO.004"));
    }

    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
};

// Fields 7 to 9 by the line's field count, on the stored product of stock 10, average 6.00 and
// alert limit 4.
TEST_F(ProductImportFeed, TheFieldCountDecidesStockAlertLimitAndAveragePrice) {
    struct Case {
        std::size_t count;
        const char* stock;
        const char* alert;
        const char* average;
        const char* atTukku;
        const char* startStock;
        const char* storedStock;  // as the line leaves it, "E" outside stock accounting
        int32_t storedAlert;
        const char* storedAverage;
        const char* storedSecondPrice;
    };
    const Case cases[] = {
        {18, "5", "", "", "", "10", "15", 4, "6", "11"},
        {12, "5", "", "", "", "10", "5", 4, "6", "11"},
        {18, "NUL", "", "", "", "10", "10", 4, "6", "11"},
        {18, "", "", "", "", "10", "E", 4, "6", "11"},
        {17, "NUL", "3", "7", "", "10", "10", 4, "7", "11"},
        {17, "NUL", "0", "", "", "10", "10", 0, "0", "11"},
        {17, "NUL", "", "", "", "10", "10", 0, "0", "11"},
        {20, "", "9", "7", "", "2", "2", 4, "6", "11"},
        {20, "", "9", "7", "", "0", "0", 4, "7", "11"},
        {18, "", "9", "7,5", "", "10", "E", 9, "7.5", "11"},
        {18, "NUL", "", "10", "1", "10", "10", 4, "6", "12.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " fields, stock " << c.stock << ", alert "
                                        << c.alert << ", average " << c.average);
        // The stock, average 6.00, alert limit 4 and second price 11.00 again before each line.
        t->registry.set("Asiakas", "AT-Tukku", "");
        importFeed(feedLine({"1001", "KAHVI", "", "22", "", "11", c.startStock, "4", "6"}, 12) +
                   "\r\n");
        t->registry.set("Asiakas", "AT-Tukku", c.atTukku);
        importFeed(
            feedLine({"1001", "KAHVI", "", "22", "", "", c.stock, c.alert, c.average}, c.count) +
            "\r\n");
        const ProductRecord p = product("1001");
        if (std::string(c.storedStock) == "E") {
            EXPECT_EQ(p.stockMode.view(), "E");
        } else {
            EXPECT_EQ(p.stockQuantity, money(c.storedStock));
        }
        EXPECT_EQ(p.alertLimit, c.storedAlert);
        EXPECT_EQ(p.averagePrice, money(c.storedAverage));
        EXPECT_EQ(p.secondPrice, money(c.storedSecondPrice));
    }
}

TEST_F(ProductImportFeed, ANewProductTakesItsFieldsAsTheFeedWritesThem) {
    t->registry.set("Asiakas", "AT-Tukku", "");
    std::vector<std::string> fields(20);
    fields[0] = "abcdefghijklmnopq";
    fields[1] = "uusi tuote jonka nimi on liian pitka";
    fields[3] = "22.6";
    fields[4] = "1.234,50";
    fields[5] = "3,10";
    fields[6] = "7";
    fields[9] = "juomat";
    fields[10] = "kahvit";
    fields[11] = "t100";
    fields[12] = "EKA RIVI  TOKA RIVI";
    fields[15] = "0,5 l";
    importFeed(feedLine(fields, 16) + "\r\n");

    const ProductRecord p = product("ABCDEFGHIJKLM");
    EXPECT_EQ(p.name.view(), "UUSI TUOTE JONKA NIMI ON ");
    EXPECT_EQ(p.unit.view(), "KPL");
    EXPECT_EQ(p.contentQuantity.view().substr(0, 3), "0.5");
    EXPECT_EQ(p.contentUnit.view(), "l  ");
    EXPECT_EQ(p.vatPercent, 23);
    EXPECT_EQ(p.salesPrice, money("1.23"));
    EXPECT_EQ(p.secondPrice, money("3.10"));
    EXPECT_EQ(p.stockQuantity, money("7"));
    EXPECT_EQ(p.alertLimit, 1);
    EXPECT_EQ(platform::trimRight(p.notes.view()), "EKA RIVI\r\nTOKA RIVI");
    const auto keys = recordsOf<core::KeyRecord>(readBytes(t->dataFolder + "DALMO.005"));
    ASSERT_GT(p.supplierKeyRecord, 0);
    EXPECT_EQ(platform::trimRight(keys.at(p.supplierKeyRecord - 1).key.view()), "HT100");
    EXPECT_EQ(platform::trimRight(keys.at(p.groupKeyRecord - 1).key.view()), "RJUOMAT");
    EXPECT_EQ(journal().back().type(), core::LogRecordType::InventoryLine);
    EXPECT_EQ(journal().at(journal().size() - 2).type(), core::LogRecordType::ItemCreated);
}

// A number beyond what its stored field holds, or a field holding a byte no text holds (a
// control byte, one Windows-1252 leaves unused), refuses its line, named by its number in one
// box; nothing is stored cut to the field's range or with the byte, and the other lines go in.
TEST_F(ProductImportFeed, ALineWithANumberBeyondItsFieldIsRefusedAndNamed) {
    const struct {
        const char* code;
        std::size_t field;  // as the feed counts them from 0: VAT 3, price 4, stock 6, alert 7
        std::string value;
        const char* named;  // after "rivi <n> "
    } refused[] = {
        {"UUSI2", 3, "99999999999999999999", "(UUSI2): ALV"},
        {"UUSI3", 3, "-2147483649", "(UUSI3): ALV"},
        {"1001", 3, "32768", "(1001): ALV"},
        {"UUSI4", 4, "99999999999999999999", "(UUSI4): myyntihinta"},
        {"UUSI5", 6, "-99999999999999999999", "(UUSI5): varastosaldo"},
        {"UUSI6", 7, "-2147483649", "(UUSI6): hälytysraja"},
        {"UUSI7", 12, std::string("\xFF\xFF\xFF\x7F\0\0", 6),
         "(kenttä 13): merkki, joka ei ole tekstiä"},
        {"UUSI8", 1, "NIMI\x81", "(kenttä 2): merkki, joka ei ole tekstiä"},
        {"1001", 1, "KAHVI\x1b", "(kenttä 2): merkki, joka ei ole tekstiä"},
    };
    std::string feed = feedLine({"UUSI1", "HYVA", "", "24", "2,00", "", "7", "3"}, 16) + "\r\n";
    for (const auto& r : refused) {
        std::vector<std::string> fields = {r.code, "HYLATTY", "", "24", "2,00", "", "7", "3"};
        fields.resize(std::max(fields.size(), r.field + 1));
        fields[r.field] = r.value;
        feed += feedLine(fields, 16) + "\r\n";
    }
    const ProductRecord before = product("1001");
    importFeed(feed);

    EXPECT_EQ(product("UUSI1").vatPercent, 24);
    EXPECT_EQ(product("UUSI1").stockQuantity, money("7"));
    EXPECT_EQ(product("UUSI1").alertLimit, 3);
    for (const char* code : {"UUSI2", "UUSI3", "UUSI4", "UUSI5", "UUSI6", "UUSI7", "UUSI8"})
        EXPECT_FALSE(exists(code)) << code;
    EXPECT_EQ(product("1001").vatPercent, before.vatPercent);
    EXPECT_EQ(product("1001").name.view(), before.name.view());
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    const std::string& prompt = t.boxes.shown()[0].prompt;
    EXPECT_TRUE(
        prompt.starts_with("Näitä tiedoston tuo-tie.txt rivejä ei tuotu, koska niiden "
                           "luku ei mahdu kenttäänsä tai niissä on merkki, joka ei ole "
                           "tekstiä:\r\n"_w))
        << prompt;
    for (std::size_t n = 0; n < std::size(refused); ++n) {
        const std::string named =
            "rivi " + std::to_string(n + 2) + " " + platform::w(refused[n].named);
        EXPECT_NE(prompt.find(named), std::string::npos) << named << "\n" << prompt;
    }
}

// The header ends at the last separator that a product line follows; separators after the last
// product line end nothing.
TEST_F(ProductImportFeed, TheHeaderEndsAtTheLastSeparatorBeforeAProductLine) {
    struct Case {
        const char* name;
        std::string feed;
        std::vector<std::string> taken;
        std::vector<std::string> skipped;
    };
    const std::string a = feedLine({"A1", "YKSI"}, 2) + "\r\n";
    const std::string b = feedLine({"B2", "KAKSI"}, 2) + "\r\n";
    const std::string c = feedLine({"C3", "KOLME"}, 2) + "\r\n";
    const Case cases[] = {
        {"a header", "TUOTTEET\r\n\r\n" + a + b, {"A1", "B2"}, {"TUOTTEET"}},
        {"an empty last line", a + b + "\r\n", {"A1", "B2"}, {}},
        {"blank and TAB-led lines at the end", a + "   \r\n\tX\t\r\n", {"A1"}, {}},
        {"a TAB-led line mid-file",
         feedLine({"X9", "YLI"}, 2) + "\r\n\tkoodi puuttuu\t\r\n" + b + c,
         {"B2", "C3"},
         {"X9"}},
        {"a line without a name", a + feedLine({"D4", ""}, 2) + "\r\n" + b, {"A1", "B2"}, {"D4"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        importFeed(k.feed);
        for (const std::string& code : k.taken) EXPECT_TRUE(exists(code)) << code;
        for (const std::string& code : k.skipped) EXPECT_FALSE(exists(code)) << code;
        EXPECT_FALSE(platform::fileExists(t->dataFolder + kProductImportFile));
        EXPECT_EQ(readBytes(t->dataFolder + kProductImportDoneFile), k.feed);
    }
}

TEST_F(ProductImportFeed, UnusableLinesAreSkippedWithoutAWord) {
    const std::string tooMany = feedLine({"M1", "MONTA"}, 21) + "\r\n";
    const std::string control = feedLine({"C\x01", "OHJAUS"}, 2) + "\r\n";
    const std::string only = feedLine({"1001", "UUSI NIMI"}, 19) + "\r\n";
    const std::string fresh = feedLine({"N1", "UUSI"}, 19) + "\r\n";
    importFeed(tooMany + control + only + fresh);
    EXPECT_FALSE(exists("M1"));
    EXPECT_FALSE(exists("C\x01"));
    EXPECT_EQ(product("1001").name.view(), std::string("KAHVI") + std::string(20, ' '));
    EXPECT_TRUE(exists("N1"));
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(ProductImportFeed, TheProgressWindowFollowsTheLinesAndTheWindowIsLeftEmpty) {
    auto& cdsal = t.app.form<core::ProgressWindow>();
    importFeed(feedLine({"A1", "YKSI"}, 2) + "\r\n" + feedLine({"B2", "KAKSI"}, 2) + "\r\n");
    EXPECT_EQ(cdsal.caption(), platform::w(" Tuotetietojen päivitys tiedostosta \"tuo-tie.txt\""));
    EXPECT_EQ(cdsal.bar.max(), 2);
    EXPECT_EQ(cdsal.bar.value(), 2);
    EXPECT_FALSE(cdsal.visible());
    ProductWindow& w = t.app.form<ProductWindow>(*t);
    EXPECT_EQ(w.Tkoodi1.text(), "");
    EXPECT_EQ(w.tuolista.listCount(), 0);
    EXPECT_EQ(w.tuFrame.caption(), "Tuoterekisteri");
    EXPECT_EQ(t->currentModule, ' ');
}

TEST_F(ProductImportFeed, AFeedThatCannotBeMovedIsNamedAndNothingIsStored) {
    core::makeDirectoryQuietly(t->dataFolder + kProductImportDoneFile);
    importFeed(feedLine({"A1", "YKSI"}, 2) + "\r\n");
    EXPECT_FALSE(exists("A1"));
    EXPECT_TRUE(platform::fileExists(t->dataFolder + kProductImportFile));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find("tuo-tie.txt"), std::string::npos);
}

// Cut short at every write, killed or torn, and at every flush by a power cut: the next start and
// login take the feed on from its last committed bracket (two lines to each) and end with the
// register and "tuo-tie.old" byte for byte as an uncut import leaves them, no line doubled or
// lost. The refused line is named once by the run that takes the last line, also when it was
// refused before the cut.
TEST_F(ProductImportFeed, AnImportCutAnywhereEndsAsAnUncutOneAtTheNextLogin) {
    constexpr int kLinesPerBracket = 2;
    writeBytes(t->dataFolder + kProductImportFile,
               "TUOTTEET\r\n\r\n" + feedLine({"A1", "YKSI", "", "", "2", "", "3"}, 12) + "\r\n" +
                   feedLine({"1001", "KAHVI", "", "", "12"}, 12) + "\r\n" +
                   feedLine({"B2", "KAKSI", "", "32768"}, 12) + "\r\n" +
                   feedLine({"C3", "KOLME"}, 2) + "\r\n" + feedLine({"D4", "NELJÄ"_w}, 2) + "\r\n");
    const std::string refusedBox =
        "Näitä tiedoston tuo-tie.txt rivejä ei tuotu, koska niiden luku ei mahdu kenttäänsä:\r\n"
        "rivi 5 (B2): ALV"_w;
    const auto nextLogin = [&] {
        const bool quiet = testing_support::freshStartIsQuiet(t);
        const bool left = platform::fileExists(t->dataFolder + kProductImportFile);
        importProducts(*t, kLinesPerBracket);
        std::vector<std::string> told;
        for (const auto& box : t.boxes.shown()) told.push_back(box.prompt);
        t.boxes.clear();
        t->files.closeAll();
        // A cut after the last bracket's commit has nothing left to tell.
        return quiet &&
               told == (left ? std::vector<std::string>{refusedBox} : std::vector<std::string>{}) &&
               !platform::fileExists(t->dataFolder + kProductImportFile) &&
               !platform::fileExists(t->dataFolder + "tuo-tie.kes");
    };
    const auto operation = [&] {
        core::manageDataFiles(*t, 0);
        importProducts(*t, kLinesPerBracket);
    };
    const auto counts = [](const std::string& name) {
        return testing_support::isDataSetFile(name) || name.starts_with("tuo-tie.");
    };
    const auto prepare = [&] { t->files.closeAll(); };
    const auto killed =
        testing_support::killAtEveryChange(t.folder->path(), prepare, operation, nextLogin, counts);
    EXPECT_GT(killed.points, 20);
    EXPECT_EQ(killed.broken, 0) << killed.describe();
    const auto cut = testing_support::powerCutAtEveryFlush(t.folder->path(), prepare, operation,
                                                           nextLogin, counts);
    EXPECT_GT(cut.points, 4);
    EXPECT_EQ(cut.broken, 0) << cut.describe();
}

// A feed killed or torn anywhere after its first bracket's commit and before its last, to which
// the feed program then adds a line (or in which a line not yet taken is rewritten), is taken on
// after the lines already taken at the next login: each line adds its 5 to the stock once, and
// "tuo-tie.old" holds the feed as it stands. A feed whose taken part was rewritten is named and
// kept under its name with its progress, and nothing more of it is taken.
TEST_F(ProductImportFeed, AFeedChangedAfterACutGoesOnAfterItsTakenPartOrIsToldAndKept) {
    const std::string add5 = feedLine({"1001", "KAHVI", "", "22", "", "", "5"}, 18) + "\r\n";
    const std::string add7 = feedLine({"1001", "KAHVI", "", "22", "", "", "7"}, 18) + "\r\n";
    const std::string feed = t->dataFolder + kProductImportFile;
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> change;
        const char* stockAfter;  // null: the taken part changed, the stock as the cut left it
    };
    const Case cases[] = {
        {"a line added", [&](const std::string& was) { return was + add5; }, "30"},
        {"the last line rewritten",
         [&](const std::string& was) { return was.substr(0, was.size() - add5.size()) + add7; },
         "27"},
        {"the first line rewritten",
         [&](const std::string& was) { return add7 + was.substr(add5.size()); }, nullptr},
    };
    writeBytes(feed, add5 + add5 + add5);
    t->files.closeAll();
    // Every case changes the feed as the same run's tears left it.
    const testing_support::KilledStates states(t.folder->path(), [&] {
        core::manageDataFiles(*t, 0);
        importProducts(*t, 1);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int resumed = 0;
        for (int change = 1; change <= states.changes(); ++change) {
            SCOPED_TRACE(change);
            t->files.closeAll();
            states.put(change, testing_support::CutShort::Torn);
            t.boxes.clear();
            ASSERT_TRUE(testing_support::freshStartIsQuiet(t));
            if (!platform::fileExists(feed) ||
                !platform::fileExists(t->dataFolder + "tuo-tie.kes")) {
                continue;
            }
            ++resumed;
            const Currency stockAtCut = product("1001").stockQuantity;
            const std::string now = c.change(readBytes(feed));
            writeBytes(feed, now);
            importProducts(*t, 1);
            core::manageDataFiles(*t, 0);
            if (c.stockAfter != nullptr) {
                EXPECT_TRUE(t.boxes.shown().empty());
                EXPECT_EQ(product("1001").stockQuantity, money(c.stockAfter));
                EXPECT_FALSE(platform::fileExists(feed));
                EXPECT_EQ(readBytes(t->dataFolder + kProductImportDoneFile), now);
                EXPECT_FALSE(platform::fileExists(t->dataFolder + "tuo-tie.kes"));
            } else {
                ASSERT_EQ(t.boxes.shown().size(), 1u);
                EXPECT_NE(t.boxes.shown()[0].prompt.find(feed), std::string::npos);
                EXPECT_EQ(product("1001").stockQuantity, stockAtCut);
                EXPECT_EQ(readBytes(feed), now);
                EXPECT_FALSE(platform::fileExists(t->dataFolder + kProductImportDoneFile));
                EXPECT_TRUE(platform::fileExists(t->dataFolder + "tuo-tie.kes"));
            }
        }
        EXPECT_GT(resumed, 2);
    }
    t->files.closeAll();
}

}  // namespace
}  // namespace products
