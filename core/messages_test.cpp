/*
 * Checks how a message number becomes a box, by writing small message files into a test till's
 * program folder and reading the boxes that the till recorded. The fixture writes the same seven
 * records before each of its tests, so a test may delete or replace the file freely. The cases
 * cover the kinds, odd kinds, a missing file, a number past the end and records that carry a wrong
 * number.
 */
#include "core/messages.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using namespace platform::literals;

// Record `number` as the build writes it: the number right-aligned in the first four bytes.
std::string messageRecord(int number, const std::string& kind, const std::string& text) {
    MessageRecord record;
    const std::string numberText = std::to_string(number);
    // Takes numbers of one to four digits: 7 becomes three blanks and "7", while a fifth digit
    // would make the unsigned subtraction wrap.
    record.numberText = std::string(4 - numberText.size(), ' ') + numberText;
    record.kind = kind;
    record.text = text;
    record.lineEnd = "\r\n";
    const auto bytes = platform::encodeRecord(record);
    return std::string(bytes.begin(), bytes.end());
}

class Messages : public ::testing::Test {
  protected:
    // Messages 1..7 of a hand-made message file.
    void SetUp() override {
        // A record is found by its position alone, so message n must be the nth one written.
        // Records 5 to 7 are the odd ones: a blank kind, an empty text and a kind that only starts
        // with a digit.
        testing_support::writeBytes(
            t->programFolder + "DALMO.MSG",
            messageRecord(1, "16", "Virhe") + messageRecord(2, "32", "Huomautus") +
                messageRecord(3, "48", "Tarkista summa") + messageRecord(4, "64", "Ohje") +
                messageRecord(5, "  ", "Ilman lajia") + messageRecord(6, "64", "") +
                messageRecord(7, "7x", "Outo laji"));
    }
    testing_support::TestTill t{"01"};
};

TEST_F(Messages, KindGivesTitleIconAndBeep) {
    struct Case {
        int16_t number;
        int32_t extra;
        std::string title;
        int32_t style;
        bool beep;
        std::string prompt;
    };
    const Case cases[] = {
        {1, 0, " VIRHETILANNE", 16, true, "Virhe "},
        {2, 0, " HUOMAUTUS", 32, false, "Huomautus "},
        {3, 4096, " KONTROLLI", 48 + 4096, true, "Tarkista summa "},
        {4, 0, " OHJE", 64, false, "Ohje "},
        {5, 0, "", 0, false, "Ilman lajia "},
        {6, 0, " OHJE", 64, false, " "},
        {7, 0, "", 7, false, "Outo laji "},
    };
    for (const Case& c : cases) {
        // Leaves the box of this case as the only one, so that index 0 below is the right one.
        t.boxes.clear();
        showMessage(*t, Message{c.number}, c.extra);
        ASSERT_EQ(t.boxes.shown().size(), 1u) << c.number;
        const ui::ShownBox& box = t.boxes.shown()[0];
        EXPECT_EQ(box.title, c.title) << c.number;
        // The extra style reaches the box but not the choice of title or beep: message 3 has style
        // 48 + 4096 = 4144 and is still titled and beeped as 48.
        EXPECT_EQ(box.style, c.style) << c.number;
        EXPECT_EQ(box.beepedBefore, c.beep) << c.number;
        EXPECT_EQ(box.prompt, c.prompt) << c.number;
    }
}

TEST_F(Messages, ZeroShowsNothingAndTheFileIsReadOnEveryCall) {
    platform::deleteFile(t->programFolder + "DALMO.MSG");
    showMessage(*t, Message::none);
    EXPECT_TRUE(t.boxes.shown().empty());
    // A missing file or record says which message is missing.
    showMessage(*t, Message{2});
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find("Viestiä 2 ei löydy"_w), std::string::npos);
    // The new file has a single record, so message 1 must show the new text at once and message 99
    // lies past the end.
    testing_support::writeBytes(t->programFolder + "DALMO.MSG",
                                messageRecord(1, "64", "Uusi teksti"));
    showMessage(*t, Message{1});
    EXPECT_EQ(t.boxes.shown().back().prompt, "Uusi teksti ");
    showMessage(*t, Message{99});
    EXPECT_NE(t.boxes.shown().back().prompt.find("99"), std::string::npos);
}

TEST(ShippedMessages, EveryNamedMessageOfTheFoundationIsThere) {
    testing_support::TestTill t("01");
    for (int16_t number : {113, 125, 126, 127, 133, 155}) {
        t.boxes.clear();
        showMessage(*t, Message{number});
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_FALSE(t.boxes.shown()[0].title.empty()) << number;
        EXPECT_GT(t.boxes.shown()[0].prompt.size(), 10u) << number;
    }
}

// A damaged or foreign file: a record that is not the one asked for is as good as missing, and
// the box names the number instead of showing stray bytes.
TEST_F(Messages, ARecordOfAnotherNumberCountsAsMissing) {
    // Position 2 carries number 3, and position 3 is filler of exactly one record's length, which
    // keeps message 4 at position 4.
    const std::string foreign = messageRecord(1, "16", "Ensimmäinen"_w) +
                                messageRecord(3, "16", "Väärä"_w) + std::string(100, '\xE5') +
                                messageRecord(4, "16", "Oikea");
    testing_support::writeBytes(t->programFolder + "DALMO.MSG", foreign);
    for (int16_t number : {2, 3}) {
        t.boxes.clear();
        showMessage(*t, Message{number});
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_NE(
            t.boxes.shown()[0].prompt.find("Viestiä "_w + std::to_string(number) + " ei löydy"_w),
            std::string::npos)
            << number;
    }
    t.boxes.clear();
    // Only the record asked for is compared with its number, so damage before it does no harm.
    showMessage(*t, Message{4});
    EXPECT_EQ(t.boxes.shown().at(0).prompt, "Oikea ");
}

}  // namespace
}  // namespace core
