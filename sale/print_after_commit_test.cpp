// A sale whose receipt spool cannot be written once the voucher is stored (the program folder
// refuses every write, as a full disk does): the cashier is told why, that the voucher is stored
// and how its copy prints, and the sale goes on to its after-sale options; once the disk has room
// the copy option prints the receipt. Cash, refund, sales account and card sales alike.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/text.h"
#include "sale/after_sale_options.h"
#include "tests/support/card_sale_till.h"
#include "tests/support/file_calls.h"
#include "tests/support/numbered_messages.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::CardSaleTill;
using testing_support::PaymentTill;

struct Road {
    const char* name;
    std::function<std::unique_ptr<PaymentTill>()> till;
    std::function<void(PaymentTill&)> pay;
};

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(PrintAfterCommit, ASpoolThatCannotBeWrittenIsToldWithTheStoredVoucherAndTheCopyPrintsLater) {
    const std::vector<Road> roads = {
        {"cash", [] { return std::make_unique<PaymentTill>("12.30", "12.30"); },
         [](PaymentTill& p) { p.enter("20"); }},
        {"cash refund", [] { return std::make_unique<PaymentTill>("-15.00", "-15.00"); },
         [](PaymentTill& p) { p.enter("-15.00"); }},
        {"sales account",
         [] { return std::make_unique<PaymentTill>("10.00", "10.00", true, "1001"); },
         [](PaymentTill& p) { p.enter("MT"); }},
        {"card", [] { return std::make_unique<CardSaleTill>("50.00", "50.00"); },
         [](PaymentTill& p) {
             static_cast<CardSaleTill&>(p).enterCard(
                 testing_support::swipedTrack(testing_support::kBankCard));
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        std::unique_ptr<PaymentTill> till = road.till();
        PaymentTill& p = *till;
        // The spools lie in a folder of their own, which the disk fault alone reaches.
        const std::string spools = p.t.folder->file("ohjelma/");
        std::filesystem::create_directory(spools);
        p->programFolder = spools;
        const std::size_t journalBefore = p.journalBytes().size();
        {
            const testing_support::RefusedChangesFrom full(1, ENOSPC, spools);
            road.pay(p);
        }
        // Stored once, and on to the after-sale options.
        EXPECT_GT(p.journalBytes().size(), journalBefore);
        EXPECT_EQ(p.series(1), 1);
        EXPECT_TRUE(p.w().mapic[1].visible());
        EXPECT_TRUE(p.queues.jobs.empty());
        std::vector<std::string> told;
        for (const ui::ShownBox& box : p.t.boxes.shown()) {
            if (box.prompt.starts_with("Tulostetta ei voitu kirjoittaa"_w))
                told.push_back(box.prompt);
        }
        ASSERT_FALSE(told.empty());
        for (const std::string& prompt : told) {
            EXPECT_TRUE(prompt.starts_with("Tulostetta ei voitu kirjoittaa tiedostoon "_w + spools +
                                           "DALMO.KPX.\r\n"))
                << prompt;
            EXPECT_NE(prompt.find(": levy on täynnä.\r\n"_w), std::string::npos) << prompt;
            EXPECT_NE(prompt.find("Tosite 000001 on tallennettu. Vain tuloste jäi "
                                  "tulostamatta.\r\nKun kirjoitin ja levy toimivat, tulosta "
                                  "kopio myynnin jatkovalinnalla 2 (kuitin kopio). Älä tee "
                                  "myyntiä tai maksua uudelleen."_w),
                      std::string::npos)
                << prompt;
        }

        // Room made: the copy option prints the receipt.
        carryOutAfterSaleOption(*p.t, 2);
        std::string printed;
        for (const auto& job : p.queues.jobs) printed += job.bytes;
        // The receipt, after the copy the customer signs on an account or card sale.
        EXPECT_GE(occurrences(printed, "Y=1234567-8"), 1u) << printed;
        EXPECT_EQ(p.series(1), 1);
    }
}

}  // namespace
}  // namespace sale
