// A sale whose receipt spool cannot be written once the voucher is stored (the program folder
// refuses every write, as a full disk does): the cashier is told why, that the voucher is stored
// and how its copy prints, and the sale goes on to its after-sale options; once the disk has room
// the copy option prints the receipt. Cash, refund, sales account and card sales alike. A box
// advises only a road that prints the very document that failed, or none.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/text.h"
#include "sale/after_sale_options.h"
#include "tests/support/card_sale_till.h"
#include "tests/support/failing_disk_table.h"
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

// The roads of a paid voucher whose receipt the printer gets: cash, refund, sales account, card.
std::vector<Road> paymentRoads() {
    return {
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
}

TEST(PrintAfterCommit, ASpoolThatCannotBeWrittenIsToldWithTheStoredVoucherAndTheCopyPrintsLater) {
    for (const Road& road : paymentRoads()) {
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

const std::string kKick{"\x1bp\x00\x19\xfa", 5};

// The disk under the spools fails for good once the voucher is stored: the drawer that should
// open for the sale stays shut, and the cashier is told so, that the voucher is stored and how the
// drawer opens, whether the drawer opens before the receipt or after it. The sale is stored once
// and goes on to its after-sale options. Once there is room, the drawer key opens the drawer with
// its kick alone, nothing of the failed sale's kick left to go out twice.
TEST(PrintAfterCommit, ADrawerThatCannotBeKickedIsToldWithTheStoredVoucher) {
    const std::string told =
        "\r\nTosite 000001 on tallennettu. Vain kassalaatikko jäi avaamatta.\r\nAvaa laatikko "
        "sen omalla avaimella. Älä tee myyntiä tai maksua uudelleen."_w;
    for (const Road& road : paymentRoads()) {
        for (const char* drawerFirst : {"On", "Ei"}) {
            for (const testing_support::DiskError& error : testing_support::kDiskErrors) {
                SCOPED_TRACE(std::string(road.name) + ", drawer first " + drawerFirst + ", " +
                             error.name);
                std::unique_ptr<PaymentTill> till = road.till();
                PaymentTill& p = *till;
                p.set("LaatikkoEnsin", drawerFirst);
                p.set("Avain", "L");
                const std::string spools = p.t.folder->file("ohjelma/");
                std::filesystem::create_directory(spools);
                p->programFolder = spools;
                {
                    const testing_support::FailingDiskFrom disk(
                        1, error.error, std::filesystem::canonical(spools).string() + "/");
                    road.pay(p);
                }
                EXPECT_EQ(p.series(1), 1);
                EXPECT_TRUE(p.w().mapic[1].visible());
                EXPECT_TRUE(p.queues.jobs.empty());
                std::vector<std::string> drawer;
                for (const std::string& prompt : p.prompts()) {
                    if (prompt.starts_with("Kassalaatikko"_w)) drawer.push_back(prompt);
                }
                ASSERT_EQ(drawer.size(), 1u);
                EXPECT_TRUE(drawer[0].starts_with(
                    "Kassalaatikko ei auennut: sen avauskoodia ei voitu kirjoittaa tiedostoon " +
                    spools + "DALMO.KPX.\r\n"))
                    << drawer[0];
                EXPECT_TRUE(drawer[0].ends_with(told)) << drawer[0];

                // Room made: the drawer key sends the kick alone.
                p.t.driver.pressKey('L', ui::kShiftMask | ui::kCtrlMask);
                EXPECT_EQ(p.queues.jobs,
                          (std::vector<testing_support::RawJob>{{"Kuitti", kKick, "NoxWin"}}));
            }
        }
    }
}

struct AdviceCase {
    const char* name;
    const char* deliveryNote;  // "Lähete" of section "Asiakas"
    const char* tender;
    int16_t warrantyMonths;  // of the sale's one product
    const char* document;    // a text the failed document's printer bytes hold
    const char* advice;
    int option;  // the after-sale option that prints it again; 0 where none does
};

// A sale of one product, paid with `tender` ("20" in cash, "LA" on invoice).
std::unique_ptr<PaymentTill> warrantySale(const AdviceCase& c) {
    auto p = std::make_unique<PaymentTill>("10.00", "10.00", true, "1001");
    PaymentTill& till = *p;
    till->sale.line(1).warrantyMonths = c.warrantyMonths;
    till->registry.set("Asiakas", "Lähete"_w, c.deliveryNote);
    till.t.driver.whenModal("cdkys", [&till] { till.t.driver.typeText("\r\r"); });
    const std::string spools = till.t.folder->file("ohjelma/");
    std::filesystem::create_directory(spools);
    till->programFolder = spools;
    return p;
}

// The bytes of the jobs from `first` on that hold `text`.
std::string jobsFrom(const PaymentTill& p, std::size_t first, const std::string& text) {
    std::string bytes;
    for (std::size_t n = first; n < p.queues.jobs.size(); ++n) {
        if (p.queues.jobs[n].bytes.find(text) != std::string::npos) bytes += p.queues.jobs[n].bytes;
    }
    return bytes;
}

// Each box points only at a road that prints the document that failed: an option that prints it
// again (pressed once there is room, it prints that document byte for byte), or, where none does,
// not at an option at all. On an invoice option 2 prints the delivery note and option 3 the last
// invoice job, never a warranty certificate.
TEST(PrintAfterCommit, EachFailedDocumentIsAdvisedOnlyARoadThatPrintsIt) {
    const std::string noOption =
        "Mikään myynnin jatkovalinta ei tulosta takuutodistusta uudelleen; tee todistus "
        "tarvittaessa käsin kuitin tiedoista.";
    const std::string copyOption =
        "Kun kirjoitin ja levy toimivat, tulosta kopio myynnin jatkovalinnalla 2 (kuitin kopio).";
    const std::vector<AdviceCase> cases = {
        {"cash, receipt", "On", "20", 0, " KUITTI", copyOption.c_str(), 2},
        {"sales account, receipt", "On", "MT", 0, " KUITTI", copyOption.c_str(), 2},
        {"cash, warranty certificate", "On", "20", 12, "TAKUUTODISTUS", noOption.c_str(), 0},
        {"invoice, warranty certificate", "On", "LA", 12, "TAKUUTODISTUS", noOption.c_str(), 0},
        {"invoice without delivery note, warranty certificate", "Ei", "LA", 12, "TAKUUTODISTUS",
         noOption.c_str(), 0},
    };
    for (const AdviceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<PaymentTill> uncut = warrantySale(c);
        uncut->enter(c.tender);
        const std::string failed = jobsFrom(*uncut, 0, c.document);
        ASSERT_FALSE(failed.empty());
        std::string others;
        for (const auto& job : uncut->queues.jobs) {
            if (job.bytes.find(c.document) == std::string::npos) others += job.bytes;
        }

        // The disk full from the first change that leaves everything printed but that document
        // (a disk that stays full takes every print after it too: the receipt is failed on a
        // sale without certificates).
        std::unique_ptr<PaymentTill> p;
        for (int change = 1; change <= 80 && !p; ++change) {
            std::unique_ptr<PaymentTill> tried = warrantySale(c);
            {
                const testing_support::RefusedChangesFrom full(change, ENOSPC,
                                                               (*tried)->programFolder);
                tried->enter(c.tender);
            }
            std::string printed;
            for (const auto& job : tried->queues.jobs) printed += job.bytes;
            if (printed == others) p = std::move(tried);
        }
        ASSERT_TRUE(p);
        std::vector<std::string> told;
        for (const std::string& prompt : p->prompts()) {
            if (prompt.starts_with("Tulostetta ei voitu kirjoittaa"_w)) told.push_back(prompt);
        }
        // Only that document failed (the copy the customer signs on an account sale prints with
        // the receipt, and fails with it).
        ASSERT_FALSE(told.empty());
        for (const std::string& prompt : told) {
            EXPECT_TRUE(prompt.ends_with(
                "\r\nTosite 000001 on tallennettu. Vain tuloste jäi tulostamatta.\r\n"_w +
                platform::toWindows1252(c.advice) + " Älä tee myyntiä tai maksua uudelleen."_w))
                << prompt;
        }

        // Room made: the advised option prints exactly that document; where none is advised,
        // none of the print options prints it.
        const std::size_t before = p->queues.jobs.size();
        if (c.option != 0) {
            carryOutAfterSaleOption(*p->t, c.option);
            std::string printed;
            for (std::size_t n = before; n < p->queues.jobs.size(); ++n)
                printed += p->queues.jobs[n].bytes;
            EXPECT_EQ(printed, failed);
        } else {
            for (const int option : {2, 3}) carryOutAfterSaleOption(*p->t, option);
            EXPECT_EQ(jobsFrom(*p, before, c.document), "");
        }
    }
}

}  // namespace
}  // namespace sale
