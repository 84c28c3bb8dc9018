/*
 * Prints labels on a test till and compares the resulting jobs with the expected printer commands,
 * most of them as whole texts. The settings have to be in the registry before the print call, so
 * LabelTill stores them while it is built, and every case gets its own till so that no earlier
 * argox.txt can be mistaken for its job. The expected text is put together from single command
 * lines by lines and withHeader. The last test follows a job beyond the spool file, to a port
 * copy, a started program or a serial line.
 */
#include "devices/label_printer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "devices/devices_state.h"
#include "goodsin/goods_receipt_window.h"
#include "platform/code_pages.h"
#include "platform/text.h"
#include "tests/support/device_till.h"
#include "tests/support/pseudo_terminal.h"

namespace devices {
namespace {

using namespace platform::literals;
using testing_support::StartedCompanion;

// Kept apart from the command that follows, because a hex escape in a literal takes in every hex
// digit after it: "\x02f272" would not be this byte and then f272.
const std::string kStx = "\x02";

using Settings = std::map<std::string, std::string>;

// A till whose label port neither copies nor sends, so that argox.txt stays to be read.
struct LabelTill : testing_support::DeviceTill {
    // An empty value is stored too, and differs from a setting that is absent: without "EuroArvo"
    // the price has its default line, with "" it has none.
    explicit LabelTill(const Settings& settings = {}) {
        for (const auto& [key, value] : settings) t->registry.set("Argox", key, value);
    }
    // The marker tells a job that was never written from one that is empty.
    std::string job() const { return exists("argox.txt") ? spool("argox.txt") : "<none>"; }
};

// The last line is ended by CR LF as well, so a job that lacks its final line end does not match.
std::string lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Ends with "z", which the address label's header lacks; that is why the address tests build their
// own.
const std::vector<std::string> kHeader = {kStx + "KI3", kStx + "f272", kStx + "L", "H10",
                                          "PC",         "D11",         "z"};

std::vector<std::string> withHeader(std::vector<std::string> body,
                                    std::vector<std::string> header = kHeader) {
    header.insert(header.end(), body.begin(), body.end());
    return header;
}

// The code appears twice: the first line keeps its trailing blanks, the second has them trimmed. Ä
// and Ö go out as the single bytes 8E and 99.
TEST(ProductLabel, TheStandardLabelWithTheDefaults) {
    LabelTill d;
    printProductLabel(*d, "6400001     ", "MAITO ÄÖ"_w, "1.95", "", "1");
    EXPECT_EQ(d.job(), lines(withHeader({
                           "191100200800020MAITO \x8e\x99",
                           "1a31045003200196400001     ",
                           "1911003001600266400001",
                           "191100300240161EUR",
                           "1911005000501531.95",
                           "Q0001",
                           "E",
                       })));
    EXPECT_EQ(d->devices.currentSpoolFile, "argox.txt");
}

// Text that is no number, an empty count and a fraction above one are refused like zero. An
// accepted count is padded to four digits, so 3 becomes Q0003.
TEST(ProductLabel, OnlyAWholeCountOfAtLeastOneWritesALabel) {
    for (const std::string count : {"0", "0.5", "2.5", "", "-1", "abc"}) {
        LabelTill d;
        printProductLabel(*d, "1", "A", "1.00", "", count);
        EXPECT_EQ(d.job(), "<none>") << count;
    }
    LabelTill three;
    printProductLabel(*three, "1", "A", "1.00", "", "3");
    EXPECT_NE(three.job().find("\r\nQ0003\r\nE\r\n"), std::string::npos);
}

// Each setting shows in one place: "Thermal" adds the KI7 line in front, "Leikkuri" adds both V1
// and the closing :0002, "VakiTeksti" goes in unchanged after the header. An empty "TuoteKoodi" or
// "EuroTeksti" drops its line. Of the three note lines only the one with p= is printed, and " 42 "
// is trimmed behind the configured "2b".
TEST(ProductLabel, ThermalCutterFixedTextAndPackingLines) {
    LabelTill d(Settings{{"Thermal", "ABC"},
                         {"Leikkuri", "Kyllä"_w},
                         {"VakiTeksti", "A1234"},
                         {"TuoteKoodi", ""},
                         {"Bar", "2b"},
                         {"EuroTeksti", ""}});
    printProductLabel(*d, " 42 ", "N", "7.00", "Väri\r\np=6 kpl\r\nmuuta"_w, "2");
    EXPECT_EQ(d.job(),
              lines({kStx + "KI7ABC", kStx + "KI3", kStx + "f272", kStx + "V1", kStx + "L", "H10",
                     "PC", "D11", "z", "A1234", "191100200800020N", "2b42",
                     "191100300020019p=6 kpl", "1911005000501537.00", "Q0002", ":0002", "E"}));
}

// The column, the last four digits before the price, moves 10 to the left for one more character:
// 1.00 would stand at 0153, 12.50 stands at 0143. "EuroArvoPois" set to yes leaves out a price of
// zero only; 0.01 is still printed.
TEST(ProductLabel, ThePriceEndsAtTheSamePlace) {
    struct Case {
        std::map<std::string, std::string> settings;
        std::string price;
        std::string priceLine;  // empty: none
    };
    for (const Case& c : {
             Case{{}, "12.50", "19110050005014312.50"},
             Case{{{"EuroArvoPois", "Kyllä"_w}}, "0.00", ""},
             Case{{{"EuroArvoPois", "Kyllä"_w}}, "0.01", "1911005000501530.01"},
             Case{{{"EuroArvoPois", "Ei"}}, "0.00", "1911005000501530.00"},
             // A column that would fall below the edge of the label stays at its edge.
             Case{{{"EuroArvo", "191100500050020"}}, "12.50", "19110050005000012.50"},
             Case{{{"EuroArvo", ""}}, "1.00", ""},
         }) {
        LabelTill d(c.settings);
        printProductLabel(*d, "1", "A", c.price, "", "1");
        // The lines are searched for as one unbroken run, so a price that should be missing is
        // proved by Q0001 following EUR directly.
        const std::string expected = lines({"191100300240161EUR"}) +
                                     (c.priceLine.empty() ? "" : lines({c.priceLine})) +
                                     lines({"Q0001"});
        EXPECT_NE(d.job().find(expected), std::string::npos) << c.price << "\n" << d.job();
    }
}

// The supplier comes from the window's field, trimmed; when that is empty or "*", the supplier
// kept for the line takes its place. The window has to be filled before printing. The note's P=2
// gives no line here.
TEST(ProductLabel, TheZuzedizLabelNamesTheSupplierAndTheFirm) {
    struct Case {
        std::string supplierField;
        std::string supplier;
    };
    for (const Case& c : {Case{" TUKKU1 ", "TUKKU1"}, Case{"*", "KEHYS"}, Case{"", "KEHYS"}}) {
        LabelTill d(Settings{{"Tyyppi", "zuzediz"}, {"Leikkuri", "On"}});
        auto& receipt = d.t.app.form<goodsin::GoodsReceiptWindow>(*d.t);
        receipt.akoodi2.setText(c.supplierField);
        receipt.keepLineSupplier("KEHYS");
        printProductLabel(*d, " 77 ", "NIMI", "9.99", "P=2", "1");
        EXPECT_EQ(d.job(), lines({kStx + "KI3", kStx + "f272", kStx + "V1", kStx + "L", "H10", "PC",
                                  "D11", "z", "191100200830019NIMI", "191100300700019" + c.supplier,
                                  "1a310000032001977", "19110030016001977",
                                  "191100200060019Rudedivodidevo Oy", "191100300240161EUR",
                                  "1911005000501539.99", "Q0001", ":0001", "E"}))
            << c.supplierField;
    }
}

// "Leikkuri" and "EuroTeksti" are set to show that this type ignores them. Eleven characters
// switch the code to the text line, ten still fit the other one. The numeric code loses its
// trailing blanks there, while "ABC  " keeps them.
TEST(ProductLabel, TheZodaduLabelHasNoCutterAndShowsALongCodeAsText) {
    struct Case {
        std::string code;
        std::string codeLine;
    };
    for (const Case& c : {Case{"12345678901 ", "12110000020001212345678901"},
                          Case{"1234567890  ", "1A21025000400151234567890"},
                          Case{"ABC  ", "1A2102500040015ABC  "}}) {
        LabelTill d(Settings{{"Tyyppi", "Zodadu"}, {"Leikkuri", "On"}, {"EuroTeksti", "x"}});
        printProductLabel(*d, c.code, "NIMI", "5.00", "P=2", "1");
        EXPECT_EQ(d.job(),
                  lines({kStx + "KI3", kStx + "f272", kStx + "L", "H10", "PC", "D11", "z",
                         "111100000700010NIMI", c.codeLine, "1911004004500255.00", "Q0001", "E"}))
            << c.code;
    }
}

// The longest line decides the size and left column for all: 17 characters keep size 005 at column
// 0015, 20 go down to 004, 40 to 001 at column 0010. Three lines leave the second row empty, as
// the rows 0073, 0033 and 0013 show.
TEST(AddressLabel, LinesOnTheirRowsSizedByTheLongest) {
    const std::vector<std::string> header = {kStx + "KI3", kStx + "f272", kStx + "L",
                                             "H10",        "PC",          "D11"};
    struct Case {
        std::string text;
        std::vector<std::string> body;
    };
    const std::string twenty(20, 'K');
    for (const Case& c : {
             // Two lines: the first on the top row, the second on the third.
             Case{"Matti Meikäläinen\r\n Kotikatu 1 "_w,
                  {"19110050071001"
                   "5Matti Meik\x84l\x84inen",
                   "19110050031001"
                   "5Kotikatu 1"}},
             Case{"A\r\nB\r\nC\r\nD",
                  {"19110050071002"
                   "0A",
                   "19110050051002"
                   "0B",
                   "19110050031002"
                   "0C",
                   "19110050011002"
                   "0D"}},
             Case{twenty + "\r\nB\r\nC",
                  {"19110040073001"
                   "5" +
                       twenty,
                   "19110040033001"
                   "5B",
                   "19110040013001"
                   "5C"}},
             Case{std::string(40, 'L'),
                  {"19110010077001"
                   "0" +
                   std::string(40, 'L')}},
         }) {
        // A port is needed, since an address label is not written without one; with USB1 the job
        // stays in argox.txt to be read.
        LabelTill d(Settings{{"Portti", "USB1"}});
        printAddressLabel(*d, c.text);
        std::vector<std::string> expected = header;
        expected.insert(expected.end(), c.body.begin(), c.body.end());
        expected.push_back("Q0001");
        expected.push_back("E");
        EXPECT_EQ(d.job(), lines(expected)) << c.text;
    }
}

// Blanks count as no port, and "*" counts as no address.
TEST(AddressLabel, ABlankPortOrNoAddressWritesNothing) {
    for (const auto& [port, text] : std::vector<std::pair<std::string, std::string>>{
             {"", "Matti"}, {"   ", "Matti"}, {"LPT1", ""}, {"LPT1", "*"}}) {
        LabelTill d(Settings{{"Portti", port}});
        printAddressLabel(*d, text);
        EXPECT_EQ(d.job(), "<none>") << port << "/" << text;
        EXPECT_TRUE(d.t.launcher.started.empty());
    }
}

TEST(LabelSend, ByThePortOfTheLabelPrinter) {
    // A parallel port of four characters takes a byte copy.
    LabelTill parallel(Settings{{"Portti", "lpt1"}});
    // An ordinary empty file stands in for the port, so the copied bytes can be read back. The
    // setting is in lower case and still finds LPT1.
    const std::string device = parallel.file("lp0");
    testing_support::writeBytes(device, "");
    parallel.device("LPT1", device);
    printAddressLabel(*parallel, "A");
    EXPECT_EQ(testing_support::readBytes(device),
              lines(withHeader({"19110050071002"
                                "0A",
                                "Q0001", "E"},
                               {kStx + "KI3", kStx + "f272", kStx + "L", "H10", "PC", "D11"})));
    EXPECT_FALSE(parallel.exists("argox.txt"));

    // A longer parallel port name goes to the line printer program.
    LabelTill named(Settings{{"Portti", "LPT12"}});
    printProductLabel(*named, "1", "A", "1.00", "", "1");
    // The port name and the job's path are passed as one argument with nothing between them. The
    // job is first renamed with the port and a ten-digit number.
    EXPECT_EQ(named.t.launcher.started,
              (std::vector<StartedCompanion>{
                  {named->programFolder + "DAL02.EXE",
                   "LPT12" + named->programFolder + "argox.txt.LPT12.0000000001",
                   platform::WindowStyle::MinimisedNoFocus}}));
    // The renamed job must still be there, because the started program has yet to read it.
    EXPECT_TRUE(named.exists("argox.txt.LPT12.0000000001"));

    // A serial port takes the job at the label printer's own speed, whatever "Baudit" says.
    testing_support::PseudoTerminal printer;
    LabelTill serial(Settings{{"Portti", "COM2"}});
    serial.device("COM2", printer.devicePath());
    serial.set("Baudit", "19200,n,8,1");
    printProductLabel(*serial, "1", "A", "1.00", "", "1");
    const std::string sent = printer.received();
    // Only the start and the end are compared, enough to show that the job arrived whole at both
    // ends.
    EXPECT_EQ(sent.substr(0, 4), kStx + "KI3");
    EXPECT_EQ(sent.substr(sent.size() - 3), "E\r\n");
    EXPECT_EQ(printer.speed(), B9600);
    EXPECT_FALSE(serial.exists("argox.txt"));
}

}  // namespace
}  // namespace devices
