/*
 * Exercises the message tooling at three levels: small sources and entries written in place, the
 * file the build ships compared with its source, and the command-line tool run as a separate
 * process. Faults are expected as a MessageSourceError, whose line and wording are both checked,
 * because whoever edits the source has only those to find the mistake. The fixture reads the
 * shipped file and its source afresh for each test that uses it, and cuts records out by number.
 * One of its tests converts the Finnish letters with its own table, so a mistake in the shared
 * conversion cannot hide by appearing on both sides.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "resources/message_catalogue.h"

// The message source is UTF-8, so the source lines written here are plain UTF-8 literals; the
// Windows-1252 bytes they must become are spelled out as escapes.

namespace resources {
namespace {

// Binary mode keeps CR LF and the Windows-1252 bytes as they are on disk. A file that cannot be
// opened reads as an empty string, so a wrong path shows up later as a failed comparison or as a
// source without messages.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Needed because "ä" is two bytes in UTF-8, which the fill constructor of std::string cannot
// repeat.
std::string repeated(std::string_view piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

// One source mixes what the parser must tolerate: a byte order mark, both line endings, an
// indented comment, and blanks around number and kind. Trailing blanks of a text go, while its
// leading blank and any bar after the second one stay part of it.
TEST(MessageSource, ReadsLinesIntoWindows1252Entries) {
    const auto entries = parseMessageSource(
        "\xEF\xBB\xBF# otsikko\r\n"
        "\r\n"
        "  # sisennetty kommentti\n"
        " 113 | 64|Odota hetki, tämä kassa jatkaa pian.   \r\n"
        "7|4| Alkaa välilyönnillä | ja pystyviiva\n");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].number, 113);
    EXPECT_EQ(entries[0].kind, "64");
    EXPECT_EQ(entries[0].text, "Odota hetki, t\xE4m\xE4 kassa jatkaa pian.");
    EXPECT_EQ(entries[1].number, 7);
    EXPECT_EQ(entries[1].kind, "4");
    EXPECT_EQ(entries[1].text, " Alkaa v\xE4lily\xF6nnill\xE4 | ja pystyviiva");
}

// 92 letters are 184 bytes in UTF-8 but 92 in Windows-1252, so this pair fails if the width is
// ever measured before the conversion.
TEST(MessageSource, CountsFinnishLettersAsOneCharacterAgainstTheWidth) {
    const auto full = parseMessageSource("1|16|" + repeated("ä", 92));
    EXPECT_EQ(full[0].text, std::string(92, '\xE4'));
    EXPECT_THROW(parseMessageSource("1|16|" + repeated("ä", 93)), MessageSourceError);
}

TEST(MessageSource, RefusesFaultsAndNamesTheLine) {
    struct Case {
        std::string source;
        int line;
        std::string reason;
    };
    const Case cases[] = {
        {"1|16|Ok\n2|16\n", 2, "NUMBER|KIND|TEXT"},
        {"1 16 Teksti\n", 1, "NUMBER|KIND|TEXT"},
        {"# k\n\n5|1x|Teksti\n", 3, "kind"},
        {"5||Teksti\n", 1, "kind"},
        {"5|160|Teksti\n", 1, "kind"},
        {"x|16|Teksti\n", 1, "number"},
        {"0|16|Teksti\n", 1, "outside"},
        {"12345|16|Teksti\n", 1, "number"},
        {"3|16|Eka\n4|16|Toka\n3|48|Kolmas\n", 3, "already given on line 1"},
        {"1|16|   \n", 1, "empty"},
        {"1|16|Sarkain\tkeskellä\n", 1, "control"},
        {"1|16|Merkki 日 puuttuu\n", 1, "Windows-1252"},
        {"1|16|Rikki \xC3\n", 1, "UTF-8"},
        {"1|16|" + std::string(93, 'a') + "\n", 1, "at most 92"},
        {"# vain kommentteja\n\n", 0, "no messages"},
    };
    // ADD_FAILURE does not end the test, so one wrongly accepted source is reported and the
    // remaining cases still run. The trace attaches the source to whichever check fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        try {
            parseMessageSource(c.source);
            ADD_FAILURE() << "accepted";
        } catch (const MessageSourceError& error) {
            EXPECT_EQ(error.line(), c.line);
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

// The entries come in descending order with number 2 left out, so both placing by number and gap
// filling are tested. Record 1 adds up as 4 for the number, 2 for the kind, 4 for "Yksi" and 88
// blanks, which makes 98, and CR LF completes the 100.
TEST(MessageFile, LaysOutRecordsByNumberWithBlankGaps) {
    const auto file = buildMessageFile({{3, "16", "Kolme \xE4"}, {1, "4", "Yksi"}});
    ASSERT_EQ(file.size(), 3 * kMessageRecordSize);
    EXPECT_EQ(file.substr(0, 100), "   1 4Yksi" + std::string(88, ' ') + "\r\n");
    EXPECT_EQ(file.substr(100, 100), "   2" + std::string(94, ' ') + "\r\n");
    EXPECT_EQ(file.substr(200, 100), "   316Kolme \xE4" + std::string(85, ' ') + "\r\n");
}

// A tab separates number and name as well as a space does, and blanks after the name are dropped.
// A line with a number alone is valid and leaves the name empty.
TEST(MessageSource, ReadsTheNameAfterTheNumber) {
    const auto entries = parseMessageSource(
        "3 productNotInRegister|16|Tuotetta ei löydy.\n"
        " 12\tsaleLine2 |48|Toinen\n"
        "4|64|Nimetön\n");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].number, 3);
    EXPECT_EQ(entries[0].name, "productNotInRegister");
    EXPECT_EQ(entries[0].kind, "16");
    EXPECT_EQ(entries[1].number, 12);
    EXPECT_EQ(entries[1].name, "saleLine2");
    EXPECT_EQ(entries[2].name, "");
}

// The four cases break the name rule in different ways: a capital first, a hyphen, a blank inside,
// a digit first. Repetition is tested apart, since there the message must also name the line that
// used the name first.
TEST(MessageSource, RefusesABadOrRepeatedName) {
    const std::pair<std::string, int> cases[] = {
        {"3 ProductMissing|16|Teksti\n", 1},
        {"3 product-missing|16|Teksti\n", 1},
        {"3 product missing|16|Teksti\n", 1},
        {"3 2nd|16|Teksti\n", 1},
    };
    for (const auto& [source, line] : cases) {
        SCOPED_TRACE(source);
        try {
            parseMessageSource(source);
            ADD_FAILURE() << "accepted";
        } catch (const MessageSourceError& error) {
            EXPECT_EQ(error.line(), line);
            EXPECT_NE(std::string(error.what()).find("name"), std::string::npos) << error.what();
        }
    }
    try {
        parseMessageSource("1 same|16|Eka\n2 other|16|Toka\n3 same|48|Kolmas\n");
        ADD_FAILURE() << "accepted";
    } catch (const MessageSourceError& error) {
        EXPECT_EQ(error.line(), 3);
        EXPECT_NE(std::string(error.what()).find("same is already given on line 1"),
                  std::string::npos)
            << error.what();
    }
}

// The entries are given with 12 before 3, so the expected text, matched as one unbroken piece,
// also proves the sorting and that none comes first.
TEST(MessageNumberHeader, NamesEveryMessageByItsNumberInNumberOrder) {
    const std::string header = buildMessageNumberHeader(
        {{12, "48", "Kaksitoista", "manyLines"}, {3, "16", "Kolme", "productMissing"}});
    EXPECT_NE(header.find("enum class Message : int16_t {\n"
                          "    none = 0,\n"
                          "    productMissing = 3,\n"
                          "    manyLines = 12,\n"
                          "};\n"),
              std::string::npos)
        << header;
    EXPECT_NE(header.find("namespace core {"), std::string::npos);
}

// The parser accepts a message without a name; only the header builder insists on one, so the
// entries are handed to it directly.
TEST(MessageNumberHeader, RefusesAMessageWithoutAName) {
    try {
        buildMessageNumberHeader({{1, "16", "Yksi", "first"}, {7, "16", "Seitsemän", ""}});
        ADD_FAILURE() << "accepted";
    } catch (const MessageSourceError& error) {
        EXPECT_NE(std::string(error.what()).find("message 7 has no name"), std::string::npos)
            << error.what();
    }
}

// The file the build ships, checked against the source it was made from.
class ShippedMessageFile : public ::testing::Test {
  protected:
    std::string file = readFile(NOXWIN_MESSAGE_FILE);
    // A faulty shipped source throws here, while the fixture is being built, so the tests that use
    // it fail before their own checks run.
    std::vector<MessageEntry> entries = parseMessageSource(readFile(NOXWIN_MESSAGE_SOURCE));

    // Numbers start at 1, so record 3 begins at byte 200. A number whose record would start beyond
    // the end of the file makes substr throw, which is why the size is asserted before records are
    // walked.
    std::string record(int number) const {
        return file.substr((number - 1) * kMessageRecordSize, kMessageRecordSize);
    }
};

// The loop lists each nameless message by number first, because the header builder throws at the
// first one it meets.
TEST_F(ShippedMessageFile, NamesEveryMessage) {
    for (const auto& entry : entries) EXPECT_FALSE(entry.name.empty()) << entry.number;
    EXPECT_NE(buildMessageNumberHeader(entries).find("    productNotInRegister = 3,\n"),
              std::string::npos);
}

TEST_F(ShippedMessageFile, HoldsEveryMessageInItsOwnRecord) {
    // The pointers refer to the fixture's entries, which stay unchanged during the test. The map
    // is never empty, as the parser refuses a source without messages, so rbegin() is valid.
    std::map<int, const MessageEntry*> byNumber;
    for (const auto& entry : entries) byNumber[entry.number] = &entry;
    const int highest = byNumber.rbegin()->first;
    // Every number up to the highest one the program shows has its record.
    EXPECT_EQ(highest, 163);
    // 163 records make 16300 bytes. This has to be an ASSERT, because the loop below cuts every
    // record out of the file.
    ASSERT_EQ(file.size(), highest * kMessageRecordSize);

    // Stricter than the parser, which takes any one or two digits: a kind such as "17" would parse
    // but fail here.
    const std::set<std::string> kinds = {"16", "32", "48", "64"};
    for (int number = 1; number <= highest; ++number) {
        SCOPED_TRACE(number);
        const auto r = record(number);
        const auto numberText = std::to_string(number);
        EXPECT_EQ(r.substr(0, 4), std::string(4 - numberText.size(), ' ') + numberText);
        EXPECT_EQ(r.substr(98), "\r\n");
        const auto found = byNumber.find(number);
        // A number missing from the source still has its record, with the 2 kind and 92 text
        // characters blank.
        if (found == byNumber.end()) {
            EXPECT_EQ(r.substr(4, 94), std::string(94, ' '));
            continue;
        }
        const auto& kind = found->second->kind;
        EXPECT_TRUE(kinds.contains(kind)) << kind;
        EXPECT_EQ(r.substr(4, 2), std::string(2 - kind.size(), ' ') + kind);
        const auto& text = found->second->text;
        // The parser caps a text at 92 bytes, so the padding length cannot wrap below zero.
        EXPECT_EQ(r.substr(6, 92), text + std::string(92 - text.size(), ' '));
    }
}

TEST_F(ShippedMessageFile, StoresFinnishLettersAsSingleWindows1252Bytes) {
    // Converted here by hand, independently of the converter the tool uses.
    const std::pair<std::string, char> finnish[] = {{"ä", '\xE4'}, {"ö", '\xF6'}, {"å", '\xE5'},
                                                    {"Ä", '\xC4'}, {"Ö", '\xD6'}, {"Å", '\xC5'}};
    std::istringstream source(readFile(NOXWIN_MESSAGE_SOURCE));
    int checked = 0;
    for (std::string line; std::getline(source, line);) {
        // For a line without a bar, firstBar + 1 wraps to 0 and the second search finds nothing
        // either, so blank lines are skipped by the same test as lines with a single bar.
        const auto firstBar = line.find('|');
        const auto secondBar = line.find('|', firstBar + 1);
        if (line.starts_with('#') || secondBar == std::string::npos) continue;
        std::string expected = line.substr(secondBar + 1);
        const auto ascii = [](const std::string& text) {
            return std::none_of(text.begin(), text.end(), [](char c) { return c & 0x80; });
        };
        if (ascii(expected)) continue;
        // Each pass turns one two-byte letter into its single byte and searches again from the
        // start. It ends because none of the six replacement bytes can form part of another UTF-8
        // pair in the table.
        for (const auto& [utf8, byte] : finnish)
            for (auto at = expected.find(utf8); at != std::string::npos; at = expected.find(utf8))
                expected.replace(at, utf8.size(), 1, byte);
        // Lines with letters beyond the Finnish ones are left to the test above.
        auto rest = expected;
        // Removes the six expected bytes; if anything outside ASCII remains, the line holds some
        // other character that this small table cannot convert.
        std::erase_if(rest, [&](char c) {
            return std::any_of(std::begin(finnish), std::end(finnish),
                               [c](const auto& letter) { return letter.second == c; });
        });
        if (!ascii(rest)) continue;
        // stoi stops at the first character that is not a digit, so a name after the number does
        // no harm.
        const auto r = record(std::stoi(line.substr(0, firstBar)));
        SCOPED_TRACE(line);
        EXPECT_EQ(r.substr(6, expected.size()), expected);
        ++checked;
    }
    // Without this the test would pass even if every line had been skipped.
    EXPECT_GT(checked, 0);
    // No UTF-8 lead byte of the Finnish letters slipped through anywhere.
    EXPECT_EQ(file.find('\xC3'), std::string::npos);
}

// Runs the real program through the shell, to cover what the parser tests cannot: the exit status,
// the form of the error line and the absence of an output file.
TEST(MakeMessagesTool, RefusesABadSourceAndWritesNothing) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("make_messages_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto source = folder / "messages.txt";
    const auto output = folder / "DALMO.MSG";
    const auto errors = folder / "stderr.txt";
    std::ofstream(source) << "1|16|Ensimmäinen\n1|48|Sama numero uudelleen\n";

    // The paths are quoted in case the temporary folder's name holds blanks, and stderr goes to a
    // file so that it can be read back.
    const std::string command = std::string("\"") + NOXWIN_MAKE_MESSAGES + "\" \"" +
                                source.string() + "\" \"" + output.string() + "\" 2> \"" +
                                errors.string() + "\"";
    const int status = std::system(command.c_str());

    // Only zero or not is tested, as the value std::system returns is not the plain exit code on
    // every platform. These checks are EXPECTs, so a failed one still lets the folder be removed.
    EXPECT_NE(status, 0);
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_NE(readFile(errors).find("messages.txt:2:"), std::string::npos) << readFile(errors);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace resources
