// The terminal call record's bytes: any value the terminal answers comes back as it was, and a
// record that is not whole, or holds a value outside its domain, is never taken for one.

#include "sale/terminal_call_record.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tests/support/terminal_record_bytes.h"

namespace sale {
namespace {

using testing_support::terminalRecordBytes;
using testing_support::terminalRecordValues;
using testing_support::withDataSet;

// These tests hold encodeTerminalCharge and decodeTerminalCharge to byte strings built separately
// by the test support helpers, so a mistake shared by writer and reader still shows. They first
// fix the exact bytes of both layouts, then send awkward texts and extreme numbers through a round
// trip. After that they break records, by spoiling the bytes or by giving single values outside
// their domain, and expect a DamagedTerminalRecord. The last test checks what such a record still
// tells the cashier. No till or file is needed, as everything happens on strings in memory.
const std::string kDataFolder = "/srv/kauppa/";
const std::string kDataSet = "Q4Z0K7ABC123XY9W";

bool damaged(const std::string& bytes) {
    return std::holds_alternative<DamagedTerminalRecord>(decodeTerminalCharge(bytes));
}

// Written with the data set's identity (layout 4); a record written before data sets had one
// (layout 3) is read as one without it.
TEST(TerminalCallRecord, IsWrittenAsItsLayoutSays) {
    // The values are given by position, so they must follow the order in which TerminalCharge
    // declares its fields: a field added or moved there must be added or moved here too.
    TerminalCharge charge{TerminalCallState::Approved,
                          "01",
                          kDataFolder,
                          kDataSet,
                          "K7Q2Z9",
                          "000007",
                          "R9",
                          550,
                          1,
                          550,
                          1,
                          "C1",
                          "KUITTI",
                          45000.5};
    // State "2" in the bytes stands for TerminalCallState::Approved in the charge above, and "550"
    // for its cents.
    const std::string bytes =
        terminalRecordBytes(withDataSet(terminalRecordValues(kDataFolder, "2", "550"), kDataSet));
    EXPECT_TRUE(bytes.starts_with("NOXWIN MAKSUPAATE 4\r\n"));
    // Compared byte for byte: another field order, number format or line end would fail here even
    // if the decoder could still read it.
    EXPECT_EQ(encodeTerminalCharge(charge), bytes);
    const auto read = decodeTerminalCharge(bytes);
    ASSERT_TRUE(std::holds_alternative<TerminalCharge>(read));
    EXPECT_EQ(std::get<TerminalCharge>(read), charge);

    const auto older = decodeTerminalCharge(terminalRecordBytes(kDataFolder, "2", "550"));
    ASSERT_TRUE(std::holds_alternative<TerminalCharge>(older));
    // The empty identity does two things: it makes the charge equal to what the older record reads
    // as, and it makes the encoder below choose the older layout again.
    charge.dataSet.clear();
    EXPECT_EQ(std::get<TerminalCharge>(older), charge);
    // Rewritten, it keeps its layout.
    EXPECT_EQ(encodeTerminalCharge(charge), terminalRecordBytes(kDataFolder, "2", "550"));
}

// Line ends, quotes, NUL, "=" and every other byte in the terminal's texts survive.
TEST(TerminalCallRecord, AnyByteOfTheTerminalsTextsComesBack) {
    std::string everyByte;
    // The counter is an int because an 8-bit one would wrap before reaching 256 and the loop would
    // not end.
    for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
    // Some texts imitate the record's own lines, so a reader that searched for line ends or field
    // names inside a value would go astray. The two NULs need their length given, since a plain
    // literal would end at the first.
    for (const std::string& text :
         {std::string("R1\r\n\r\ntila:1=9\r\n"), std::string("\"C1\",\r\n"), std::string("\0\0", 2),
          everyByte, std::string("tarkiste=0000000000000000\r\n")}) {
        // The numbers stand at their limits: 2147483647 is the most 32 bits hold, 32767 the most
        // 16 bits hold, and -92233720368547758 is the 64-bit minimum divided by 100 and cut to a
        // whole number. One step further is refused in the domain test below.
        const TerminalCharge charge{TerminalCallState::RefundAsked,
                                    "2A",
                                    "/kauppa/\r\n" + text,
                                    "ZZZZZZZZZZZZZZZZ",
                                    "0A9Z00",
                                    "123456",
                                    text,
                                    2147483647,
                                    3,
                                    -92233720368547758,
                                    32767,
                                    text,
                                    text + "\x1B@\x1Bp",
                                    46000.25};
        const auto read = decodeTerminalCharge(encodeTerminalCharge(charge));
        ASSERT_TRUE(std::holds_alternative<TerminalCharge>(read));
        EXPECT_EQ(std::get<TerminalCharge>(read), charge);
    }
}

// Cut at every length, every byte changed, grown, NUL-filled or empty: damaged, never a charge
// and never "no charge".
TEST(TerminalCallRecord, ARecordNotWholeIsDamaged) {
    // The reference holds a line end, so some cuts fall inside a value just after what looks like
    // a finished line.
    const std::string whole = terminalRecordBytes(kDataFolder, "2", "1232", "R1\r\n23");
    // Length 0 is included and the full length is not, because the uncut record is valid.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        EXPECT_TRUE(damaged(whole.substr(0, length))) << "cut at " << length;
    }
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::string changed = whole;
        // Flipping the lowest bit always gives a different byte, often a believable one: the last
        // digit of 1232 becomes 3, and 1233 cents is a fine amount, so only the sum can betray it.
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        EXPECT_TRUE(damaged(changed)) << "changed at " << at;
    }
    EXPECT_TRUE(damaged(whole + "x"));
    EXPECT_TRUE(damaged(std::string(whole.size(), '\0')));
    // An empty file is damaged, not absent: readOwnRecord answers NoTerminalRecord only when no
    // file is there.
    EXPECT_TRUE(damaged(""));
}

// A record whose sum is right but whose values are outside their domain moves no money; so in
// either layout.
TEST(TerminalCallRecord, ValuesOutsideTheirDomainAreDamaged) {
    struct Case {
        const char* name;
        testing_support::TerminalRecordValues values;
    };
    // Starts from a valid record and replaces one value, so a refusal can come only from that
    // value. A misspelt name would change nothing, and the case would then fail because the record
    // decodes.
    const auto with = [](const std::string& name, const std::string& value) {
        testing_support::TerminalRecordValues values{
            {"tila", "2"},        {"kassa", "01"},      {"tietokansio", kDataFolder},
            {"tunnus", "K7Q2Z9"}, {"tosite", "000007"}, {"viite", "R9"},
            {"senttia", "550"},   {"laji", "1"},        {"myyntisenttia", "550"},
            {"myyntirivit", "1"}, {"tulos", "C1"},      {"aika", "45000.5"},
            {"kuitti", "K"}};
        for (auto& [n, v] : values) {
            if (n == name) v = value;
        }
        return values;
    };
    // Limits are tried one step outside: 2147483648 cents fails where 2147483647 passed the round
    // trip above.
    for (const Case& c : std::vector<Case>{
             {"0 cents", with("senttia", "0")},
             {"cents below 0", with("senttia", "-5")},
             {"cents beyond 32 bits", with("senttia", "2147483648")},
             {"a bad digit", with("senttia", "12a3")},
             {"a plus sign", with("senttia", "+550")},
             {"no cents", with("senttia", "")},
             {"state 0", with("tila", "0")},
             {"state 5", with("tila", "5")},
             {"no till", with("kassa", "")},
             {"a till of three", with("kassa", "012")},
             {"a till with a line end", with("kassa", "\r\n")},
             {"no data folder", with("tietokansio", "")},
             {"a data folder not from the root", with("tietokansio", "kauppa/")},
             {"kind 4", with("laji", "4")},
             {"no sale total", with("myyntisenttia", "")},
             {"a sale total beyond what money holds", with("myyntisenttia", "92233720368547759")},
             {"a sale total below what money holds", with("myyntisenttia", "-92233720368547759")},
             {"a sale total of a decimal", with("myyntisenttia", "12.32")},
             {"no sale lines", with("myyntirivit", "")},
             {"sale lines below 0", with("myyntirivit", "-1")},
             {"sale lines beyond 16 bits", with("myyntirivit", "32768")},
             {"no call identity", with("tunnus", "")},
             {"a call identity of small letters", with("tunnus", "k7q2z9")},
             {"a call identity too short", with("tunnus", "K7Q2Z")},
             {"a call identity too long", with("tunnus", "K7Q2Z90")},
             {"a voucher of letters", with("tosite", "00000A")},
             {"a voucher too long", with("tosite", "0000007")},
             {"no time", with("aika", "")},
             {"time 0", with("aika", "0")},
             {"time not a number", with("aika", "nan")},
         }) {
        SCOPED_TRACE(c.name);
        const auto read = decodeTerminalCharge(terminalRecordBytes(c.values));
        EXPECT_TRUE(std::holds_alternative<DamagedTerminalRecord>(read));
        // The same bad value again, now with a valid identity, so the newer layout cannot skip a
        // check the older one makes.
        const auto withIdentity =
            decodeTerminalCharge(terminalRecordBytes(withDataSet(c.values, kDataSet)));
        EXPECT_TRUE(std::holds_alternative<DamagedTerminalRecord>(withIdentity));
    }
    // An identity that is present but empty is refused, unlike a record of the older layout that
    // has none. The line end case drops two characters and adds two, keeping the length at 16, so
    // only the characters themselves are wrong.
    for (const auto& [name, identity] : std::vector<std::pair<const char*, std::string>>{
             {"an empty data set", ""},
             {"a data set of small letters", "q4z0k7abc123xy9w"},
             {"a data set too short", kDataSet.substr(1)},
             {"a data set too long", kDataSet + "A"},
             {"a data set with a line end", kDataSet.substr(2) + "\r\n"},
         }) {
        SCOPED_TRACE(name);
        const auto read = decodeTerminalCharge(terminalRecordBytes(
            withDataSet(terminalRecordValues(kDataFolder, "2", "550"), identity)));
        EXPECT_TRUE(std::holds_alternative<DamagedTerminalRecord>(read));
    }
}

// What could be read of a damaged record is shown to the cashier, without its control bytes.
TEST(TerminalCallRecord, ADamagedRecordTellsWhatCouldBeRead) {
    const std::string whole = terminalRecordBytes(kDataFolder, "2", "1232", "R\x1B@9");
    // Cutting just before "laji:" leaves seven whole fields, from tila to senttia, and loses
    // everything after them.
    const auto read = decodeTerminalCharge(whole.substr(0, whole.find("laji:")));
    ASSERT_TRUE(std::holds_alternative<DamagedTerminalRecord>(read));
    const DamagedTerminalRecord& found = std::get<DamagedTerminalRecord>(read);
    // The escape byte in the reference comes out as "?", while the "@" after it stays.
    EXPECT_EQ(found.readable,
              "tila 2, kassa 01, tietokansio /srv/kauppa/, tunnus K7Q2Z9, tosite 000007, viite "
              "R?@9, senttia 1232");
    // The finding names the first value that is missing, which tells more than a failed sum would.
    EXPECT_EQ(found.finding, "arvo laji puuttuu");
}

}  // namespace
}  // namespace sale
