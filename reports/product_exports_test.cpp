/*
 * Checks the two product files written alongside the product listings: report 73 writes the
 * transfer file and report 85 the web shop file. The first tests call the line builders directly
 * and compare fields byte for byte. The later ones run whole listings on a small register and
 * compare the file with the printed list, including runs that wait, are cancelled or find
 * something in the way. The last test closes the circle by importing an exported file into a
 * second, empty till and comparing the products.
 */
#include "reports/engine/product_export_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/item_index.h"
#include "core/key_record.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/product_import.h"
#include "products/product_window.h"
#include "reports/engine/report_engine_state.h"
#include "reports/reports_state.h"
#include "tests/support/product_data_set.h"
#include "tests/support/product_list_register.h"
#include "tests/support/progress_watcher.h"

namespace reports::engine {
namespace {

using testing_support::kListToday;
using testing_support::ProductListRegister;

using platform::Currency;
using testing_support::money;
using testing_support::readBytes;
using testing_support::writeBytes;
using namespace platform::literals;

// Gives one field more than there are tabs, empty ones included. An export line ends in a tab and
// CR LF, so its last field is "\r\n" and the counts below are one above the number of real fields.
std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos;
         tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// The smallest product the tests build on: it has no content quantity, notes or keys, and mode "K"
// makes its stock quantity appear in the line. Tests change only the fields they are about.
products::ProductRecord exportedProduct(const char* price) {
    products::ProductRecord p;
    p.code = "P1";
    p.name = "TUOTE";
    p.unit = "KPL";
    p.vatPercent = 24;
    p.salesPrice = money(price);
    p.stockMode = "K";
    return p;
}

// The closing false says that there is no supplier, which the transfer line shows as a "*" after
// the 25 blanks of the supplier's name.
const ProductKeyNames kNoKeys{std::string(25, ' '), std::string(25, ' '), std::string(25, ' '),
                              false};

// One product that meets many conversions at once. Quotes in the name become blanks, the VAT
// percent loses its minus sign, the average price 1.125 is rounded to 1,13 and the line break in
// the notes becomes two blanks. The stock quantity takes 11 characters and is written whole
// although its field is 10 wide. The comparison price is 2.50 / 330 x 1000 = 7.58 for a litre.
TEST(TransferExportLine, AWholeLineByBytes) {
    products::ProductRecord p = exportedProduct("2.50");
    p.name = "OLUT \"VAALEA\"";
    p.vatPercent = -14;
    p.secondPrice = money("2.25");
    p.stockQuantity = money("-1234567.25");
    p.alertLimit = 6;
    p.averagePrice = money("1.125");
    p.notes = "KYLMÄNÄ\r\nTARJOLLA"_w;
    p.contentQuantity = "330";
    p.contentUnit = "ml";
    const ProductKeyNames keys{core::padRight("OLUET", 25), core::padRight("JUOMAT", 25),
                               core::padRight("PANIMO OY", 25), true};
    const std::string notes = core::padRight("KYLMÄNÄ  TARJOLLA"_w, 200);
    EXPECT_EQ(transferExportLine(p, keys, ',', false),
              "P1\tOLUT  VAALEA             \tKPL\t  14\t      2,50\t      2,25\t-1234567,25\t"
              "         6\t      1,13\t" +
                  keys.group + "\t" + keys.className + "\t" + keys.supplier + "\t" + notes +
                  "\tEUR\tLitra   \t330 ml    \t      7,58\tEUR\t\r\n");
    // Twenty fields repeat the price and the comparison price; "." on a desktop that writes it.
    const std::vector<std::string> twenty = tabFields(transferExportLine(p, keys, '.', true));
    // The usual 18 fields, the two repeated prices and the line end.
    ASSERT_EQ(twenty.size(), 21u);
    EXPECT_EQ(twenty[4], "      2.50");
    EXPECT_EQ(twenty[18], "      2.50");
    EXPECT_EQ(twenty[19], "      7.58");
    EXPECT_EQ(twenty[20], "\r\n");
}

TEST(TransferExportLine, ComparisonUnitsAndPackContents) {
    struct Case {
        const char* unit;
        const char* contentQuantity;
        const char* contentUnit;
        const char* price;
        const char* comparisonUnit;   // field 15
        const char* packContent;      // field 16
        const char* comparisonPrice;  // field 17
    };
    // A content in ml, cl, g or mg is converted to a price for a litre or a kilogram: 12.00 for
    // 500 mg is 12.00 / 500 x 1000000 = 24000.00, and 9.00 for 75 cl is 9.00 / 75 x 100 = 12.00. A
    // product sold by KG or L needs no content, as its own price is the comparison price. Contents
    // counted in pieces keep their unit but get no comparison price.
    for (const Case& c : {
             Case{"KPL", "330", "ml", "2.50", "Litra   ", "330 ml    ", "      7,58"},
             Case{"KG", "", "", "4.90", "Kg      ", "          ", "      4,90"},
             Case{"L", "", "", "1.20", "Litra   ", "          ", "      1,20"},
             Case{"KPL", "500", "mg", "12.00", "Kg      ", "500 mg    ", "  24000,00"},
             Case{"KPL", "75", "cl", "9.00", "Litra   ", "75 cl     ", "     12,00"},
             Case{"KPL", "0,5", "KG", "3.00", "Kg      ", "0,5 KG    ", "      6,00"},
             Case{"KPL", "6", "KPL", "3.00", "KPL     ", "6 KPL     ", "          "},
             Case{"KPL", "", "", "3.00", "        ", "          ", "          "},
             // No quantity to divide by: the content unit and no comparison price.
             Case{"KPL", "0", "ml", "3.00", "ML      ", "          ", "          "},
             Case{"KPL", "-5", "ml", "3.00", "ML      ", "-5 ml     ", "          "},
             Case{"KPL", "abc", "g", "3.00", "G       ", "          ", "          "},
         }) {
        products::ProductRecord p = exportedProduct(c.price);
        p.unit = c.unit;
        p.contentQuantity = c.contentQuantity;
        p.contentUnit = c.contentUnit;
        const std::vector<std::string> fields =
            tabFields(transferExportLine(p, kNoKeys, ',', false));
        ASSERT_EQ(fields.size(), 19u);
        SCOPED_TRACE(std::string(c.contentQuantity) + " " + c.contentUnit);
        // The indexes start from zero, so field 15 of the table is fields[14].
        EXPECT_EQ(fields[14], c.comparisonUnit);
        EXPECT_EQ(fields[15], c.packContent);
        EXPECT_EQ(fields[16], c.comparisonPrice);
    }
}

// Mode "E" leaves the stock field empty even though the record holds a quantity of 5, while the
// alert limit is still written as a number.
TEST(TransferExportLine, StockAlertSupplierAndNotes) {
    products::ProductRecord outside = exportedProduct("1");
    outside.stockMode = "E";
    outside.stockQuantity = money("5");
    // Exactly 200 characters, so the control character sits in the last place of the notes field.
    outside.notes = core::padRight("RIVI\r\n", 199) + "\x01";
    const std::vector<std::string> fields =
        tabFields(transferExportLine(outside, kNoKeys, ',', false));
    EXPECT_EQ(fields[6], "");
    EXPECT_EQ(fields[7], "         0");
    EXPECT_EQ(fields[11], std::string(25, ' ') + "*");
    // CR LF as two blanks, the control character the notes ended in as a blank.
    EXPECT_EQ(fields[12], core::padRight("RIVI", 200));

    products::ProductRecord fraction = exportedProduct("1");
    fraction.stockQuantity = money("12.5");
    fraction.alertLimit = 123456789;
    const std::vector<std::string> wide =
        tabFields(transferExportLine(fraction, kNoKeys, ',', false));
    // The stock quantity shows only the decimals it has, unlike the prices with their fixed two.
    EXPECT_EQ(wide[6], "      12,5");
    EXPECT_EQ(wide[7], " 123456789");
}

// Unlike the transfer line, names and keys lose their padding and the line carries no CR LF of its
// own. The price keeps its width of 10 and has a decimal point.
TEST(WebShopExportLine, FieldsTrimmedAndThePriceWithAPoint) {
    products::ProductRecord p = exportedProduct("12.5");
    p.name = "SUKKA";
    const ProductKeyNames keys{core::padRight("VAATTEET", 25), core::padRight("NAISET", 25), "",
                               false};
    EXPECT_EQ(webShopExportLine(p, keys, "PUUVILLAA\r\nPEHMEÄ   "_w),
              "P1\tSUKKA\tKPL\t     12.50\tVAATTEET\tNAISET\tPUUVILLAA  PEHMEÄ"_w);
}

class ProductExportRuns : public ::testing::Test {
  protected:
    std::string transferFile() { return reg.t->workFolder + "TUO-TIE.DAT"; }
    std::string webShopFile() { return reg.t->programFolder + "V-IZIRED.DAT"; }
    // The code is the text before the first tab, which lets the tests compare a file with the
    // codes read from the printed list.
    static std::vector<std::string> lineCodes(const std::string& content) {
        std::vector<std::string> codes;
        for (const std::string& line : core::splitTextLines(content)) {
            codes.push_back(line.substr(0, line.find('\t')));
        }
        return codes;
    }

    ProductListRegister reg;
};

// The old content has to be replaced, not added to. The file and the printed list must hold the
// same products in the same order.
TEST_F(ProductExportRuns, TheTransferFileHoldsTheListedProductsInCodeOrder) {
    writeBytes(transferFile(), "VANHA\r\n");
    // Keys past the key file read as none.
    reg.byCode["G/700"]->groupKeyRecord = 99;
    reg.byCode["G/700"]->supplierKeyRecord = 99;
    const std::vector<std::string> body = reg.body(73);
    const std::string content = readBytes(transferFile());
    EXPECT_EQ(lineCodes(content),
              (std::vector<std::string>{"A100", "C300", "C301", "D400", "E500", "F600", "G/700"}));
    EXPECT_EQ(ProductListRegister::listedCodes(body), lineCodes(content));
    EXPECT_TRUE(content.ends_with("\tEUR\t\r\n"));
    // Seven line feeds for seven products: no line break from a product's notes may get into the
    // file, or one product would be read as two lines.
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 7);
    EXPECT_EQ(tabFields(core::splitTextLines(content)[0])[11], core::padRight("TUKKU OY", 25));
    const std::vector<std::string> unknownKeys = tabFields(core::splitTextLines(content)[6]);
    EXPECT_EQ(unknownKeys[9], std::string(25, ' '));
    EXPECT_EQ(unknownKeys[11], std::string(25, ' ') + "*");
    // The file is built under the name with ".uusi" added, and a finished run leaves nothing
    // there.
    EXPECT_FALSE(platform::fileExists(transferFile() + ".uusi"));

    // A per date three days back: only what was created or changed since.
    const std::vector<std::string> recent = reg.body(73, kListToday - 3);
    EXPECT_EQ(lineCodes(readBytes(transferFile())), std::vector<std::string>{"G/700"});
    EXPECT_EQ(ProductListRegister::listedCodes(recent), std::vector<std::string>{"G/700"});
    // The transfer file does not raise this flag; a web shop file that was written does, as the
    // next test shows.
    EXPECT_FALSE(reg.t->reportEngine.exportPending);
}

TEST_F(ProductExportRuns, TheWebShopListTakesTheTextFilesAndFiltersTheLine) {
    reg.byCode["A100"]->notes = "EI TÄMÄ"_w;
    reg.byCode["C301"]->notes = "MUISTIINPANO, KAKSI\r\nRIVIÄ"_w;
    // The name differs from the code in case on purpose: the text for A100 must be found all the
    // same.
    writeBytes(reg.t->dataFolder + "a100.TXT", "Tumma, paahdettu\r\nkahvi\tvahva\r\n");
    // A name that is no readable file: the notes stand in.
    std::filesystem::create_symlink(reg.t->dataFolder + "puuttuu", reg.t->dataFolder + "C301.txt");
    const std::vector<std::string> body = reg.body(85);
    const std::vector<std::string> lines = core::splitTextLines(readBytes(webShopFile()));
    ASSERT_EQ(lines.size(), 6u);
    // A comma becomes a blank, so with the blank after it two stand there, and the inner line
    // break becomes two as well. The tab inside the text stays, which is why the whole line is
    // compared here and not its last field.
    EXPECT_EQ(lines[0],
              "A100\tKAHVI\tKPL\t      5.00\tKAHVIT\tJUOMAT\tTumma  paahdettu  kahvi\tvahva");
    EXPECT_EQ(tabFields(lines[2]).back(), "MUISTIINPANO  KAKSI  RIVIÄ"_w);
    EXPECT_TRUE(readBytes(webShopFile()).ends_with("\r\n"));
    // G/700: its code would change; B200: no price. Neither is printed either.
    EXPECT_EQ(lineCodes(readBytes(webShopFile())), ProductListRegister::listedCodes(body));
    EXPECT_TRUE(reg.t->reportEngine.exportPending);
}

// A running transfer program holds the listing back with a message box until it has ended, and
// only then is the old file replaced.
TEST_F(ProductExportRuns, TheWebShopListWaitsWhileATransferProgramRuns) {
    writeBytes(webShopFile(), "VANHA\r\n");
    int asked = 0;
    reg.t.launcher.onProgramRunning = [&](std::string_view name) {
        ++asked;
        // Nothing is touched while it waits.
        EXPECT_EQ(readBytes(webShopFile()), "VANHA\r\n");
        // Every question is counted, whichever program it names. From the seventh on the answer is
        // no, which ends the wait; without that limit the run would keep asking.
        return name == "DizerIvo" && asked <= 6;
    };
    // Boxes shown before the run are left out of the count.
    const std::size_t before = reg.t.boxes.shown().size();
    reg.body(85);
    const auto& shown = reg.t.boxes.shown();
    ASSERT_EQ(shown.size() - before, 3u);
    for (std::size_t n = before; n < shown.size(); ++n) {
        EXPECT_EQ(shown[n].prompt, testing_support::numberedPrompt(147));
    }
    EXPECT_EQ(lineCodes(readBytes(webShopFile())).size(), 6u);
}

// The folder comes from the registry. When it does not exist, the file is not written to the
// program folder instead: the user gets a message, the list prints as usual and no export is
// marked as pending.
TEST_F(ProductExportRuns, AMissingWebShopFolderWritesNoFileAndTheListStillPrints) {
    const std::string folder = reg.t->dataFolder + "verkkokauppa";
    reg.t->registry.set("V-Izired", "Datat", folder);
    const std::vector<std::string> body = reg.body(85);
    EXPECT_EQ(ProductListRegister::listedCodes(body).size(), 6u);
    EXPECT_FALSE(reg.t->reportEngine.exportPending);
    EXPECT_FALSE(platform::fileExists(webShopFile()));
    ASSERT_FALSE(reg.t.boxes.shown().empty());
    EXPECT_EQ(reg.t.boxes.shown().back().prompt,
              "Verkkokaupan kansiota "_w + folder +
                  "/ ei löydy: tiedostoa V-IZIRED.DAT ei kirjoitettu."_w);
    EXPECT_EQ(reg.t.boxes.shown().back().title, " VIRHETILANNE");

    // Once the folder is there the file goes into it.
    std::filesystem::create_directory(folder);
    // The same till runs again without a new setting, so the folder must be looked for at each run
    // and the earlier failure must not stick.
    reg.body(85);
    EXPECT_TRUE(platform::fileExists(folder + "/V-IZIRED.DAT"));
    EXPECT_TRUE(reg.t->reportEngine.exportPending);
}

// A folder laid at the file's work name is no reason to leave the file unwritten: it goes aside
// as it is, named.
TEST_F(ProductExportRuns, AFolderAtTheWorkNameGoesAsideNamedAndTheFileIsWritten) {
    for (const int16_t number : {73, 85}) {
        const std::string file = number == 73 ? transferFile() : webShopFile();
        writeBytes(file, "VANHA\r\n");
        std::filesystem::create_directory(file + ".uusi");
        const std::vector<std::string> body = reg.body(number);
        EXPECT_FALSE(ProductListRegister::listedCodes(body).empty()) << number;
        EXPECT_NE(readBytes(file), "VANHA\r\n") << number;
        EXPECT_FALSE(std::filesystem::exists(file + ".uusi")) << number;
        EXPECT_TRUE(std::filesystem::is_directory(file + ".uusi.VIALLINEN")) << number;
        bool named = false;
        // The path holds the file's own name, so a box left from the run of 73 cannot pass for the
        // one expected from 85.
        for (const ui::ShownBox& box : reg.t.boxes.shown())
            named = named || box.prompt.find(file + ".uusi.VIALLINEN") != std::string::npos;
        EXPECT_TRUE(named) << number;
        std::filesystem::remove(file + ".uusi.VIALLINEN");
    }
}

// Both listings are stopped about half way, when lines may already have been written. The earlier
// files must keep their content, the work files must be gone and no export may be left pending.
TEST_F(ProductExportRuns, ACancelledRunLeavesTheEarlierFilesWhole) {
    writeBytes(transferFile(), "VANHA\r\n");
    writeBytes(webShopFile(), "VANHA\r\n");
    for (const int16_t number : {73, 85}) {
        testing_support::watchProgress(reg.t, [&] {
            // The value -1 is what marks a cancel; it is set from inside the progress update, as a
            // user's click would arrive in the middle of a run.
            if (reportWindow(*reg.t).PB.value() >= 50) reg.t->reportEngine.reportCancelled = -1;
        });
        reg.body(number);
        EXPECT_TRUE(reg.t->reportEngine.run.cancelled) << number;
    }
    EXPECT_EQ(readBytes(transferFile()), "VANHA\r\n");
    EXPECT_EQ(readBytes(webShopFile()), "VANHA\r\n");
    EXPECT_FALSE(platform::fileExists(transferFile() + ".uusi"));
    EXPECT_FALSE(platform::fileExists(webShopFile() + ".uusi"));
    EXPECT_FALSE(reg.t->reportEngine.exportPending);
}

// The text file does exist under the code's name, so finding the product's own notes in the line
// proves that the file was passed over and not merely missing. The code sorts last, which makes
// its line the last one.
TEST_F(ProductExportRuns, ACodeThatCouldNameAnotherFolderIsNotLookedUp) {
    reg.add("X..Y", "POLKU", 1, "1", "1", "1").notes = "OMA TEKSTI";
    writeBytes(reg.t->dataFolder + "X..Y.txt", "VIERAS");
    reg.body(85);
    const std::vector<std::string> lines = core::splitTextLines(readBytes(webShopFile()));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(tabFields(lines.back()).back(), "OMA TEKSTI");
}

// The transfer file read back by a new data set's product import gives the same products.
TEST_F(ProductExportRuns, TheTransferFileImportsBackIntoANewDataSet) {
    reg.byCode["A100"]->notes = "TUMMA\r\nPAAHTO"_w;
    reg.byCode["A100"]->contentQuantity = "500";
    reg.byCode["A100"]->contentUnit = "g";
    reg.body(73);
    const std::string exported = readBytes(transferFile());

    // A second till with its own folders: only the bytes of the exported file pass from one to the
    // other.
    testing_support::TestTill other;
    testing_support::writeNumberedMessages(*other);
    other->app = &other.app;
    other->defaultVatRateText = "24";
    testing_support::ProductDataSet data(other);
    // The keys named "*" stand for no group, class or supplier, and keyName() gives "*" for a
    // product that ends up with one of them.
    data.addKey("H*");
    data.addKey("R*");
    data.addKey("S*");
    other.app.form<products::ProductWindow>(*other).show();
    writeBytes(other->dataFolder + products::kProductImportFile, exported);
    products::importProducts(*other);
    // Keys are compared by name, because the import may give them other record numbers than they
    // had in the first till. The leading type letter is dropped, and a record that cannot be read
    // gives a text that matches no expected name.
    const auto keyName = [&](int32_t record) {
        const auto key = core::readRecord<core::KeyRecord>(other->files.at(core::kKeySlot), record);
        return key ? platform::trimRight(key->key.str().substr(1)) : std::string("<puuttuu>");
    };
    const auto ownKeyName = [&](int32_t record) {
        return record == 3   ? std::string("TUKKU OY")
               : record == 1 ? "KAHVIT"
               : record == 2 ? "JUOMAT"
                             : "*";
    };
    for (const std::string& code : lineCodes(exported)) {
        SCOPED_TRACE(code);
        const products::ProductRecord* original = reg.byCode[code];
        // Holding the item is what fills currentProduct, so this must come before the comparisons.
        // The next round overwrites the record that `back` refers to.
        ASSERT_GT(core::holdFoundItem(*other, core::findItemByCode(*other, code)), 0);
        const products::ProductRecord& back = other->currentProduct;
        EXPECT_EQ(back.name, original->name);
        EXPECT_EQ(back.unit, original->unit);
        EXPECT_EQ(back.vatPercent, original->vatPercent);
        EXPECT_EQ(back.salesPrice, original->salesPrice);
        EXPECT_EQ(back.secondPrice, original->secondPrice);
        EXPECT_EQ(back.countsStock(), original->countsStock());
        // The file has an empty stock field for a product that does not count stock, so there is
        // no quantity to compare.
        if (original->countsStock()) {
            EXPECT_EQ(back.stockQuantity, original->stockQuantity);
        }
        EXPECT_EQ(back.alertLimit, original->alertLimit);
        // The file carries two decimals, so a longer average price comes back rounded.
        EXPECT_EQ(back.averagePrice, original->averagePrice.rounded(2));
        EXPECT_EQ(keyName(back.groupKeyRecord), ownKeyName(original->groupKeyRecord));
        EXPECT_EQ(keyName(back.classKeyRecord), ownKeyName(original->classKeyRecord));
        if (original->supplierKeyRecord > 0) {
            EXPECT_EQ(keyName(back.supplierKeyRecord), "TUKKU OY");
        } else {
            // No supplier: a new product's empty supplier key.
            EXPECT_EQ(keyName(back.supplierKeyRecord), "*");
        }
        // Only the padding at the end is ignored. The line break in A100's notes leaves as two
        // blanks and must come back as CR LF for this to hold.
        EXPECT_EQ(platform::trimRight(back.notes.view()),
                  platform::trimRight(original->notes.view()));
        EXPECT_EQ(platform::trim(back.contentQuantity.view()),
                  platform::trim(original->contentQuantity.view()));
        EXPECT_EQ(platform::trimRight(back.contentUnit.view()),
                  platform::trimRight(original->contentUnit.view()));
    }
}

}  // namespace
}  // namespace reports::engine
