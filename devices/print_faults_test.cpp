// Printers that fail as a shop meets them: a parallel port that is offline or stops taking bytes
// (a FIFO), a serial printer or display that nobody drains (a pseudo-terminal), a disk that fills
// while spooling. Every document prints once (what a device took is not sent again), no device
// holds the till longer than one time limit for a document, a device that ran into the limit is
// tried again at the next document, and a document left unprinted is told.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "devices/cash_drawer.h"
#include "devices/customer_display.h"
#include "devices/devices_state.h"
#include "devices/label_printer.h"
#include "devices/printer_backends.h"
#include "devices/receipt_printing.h"
#include "platform/file.h"
#include "platform/kept_printout.h"
#include "platform/text.h"
#include "tests/support/device_till.h"
#include "tests/support/fifo_device.h"
#include "tests/support/file_calls.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/small_filesystem.h"

namespace devices {
namespace {

using namespace std::chrono_literals;
using namespace platform::literals;
using core::CustomerDisplayOperation;
using testing_support::DeviceTill;
using testing_support::FifoDevice;
using testing_support::PseudoTerminal;

// The devices' time limit in these tests. A wait is told from none, and one from two, by whole
// limits, so that a loaded machine's slowness does not count as a wait.
constexpr int kLimitMs = 2500;
constexpr auto kLimit = std::chrono::milliseconds(kLimitMs);

std::chrono::milliseconds heldBy(const std::function<void()>& work) {
    const auto begun = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 begun);
}

// A receipt of `lines` numbered lines, as its spool bytes with the form feed that cuts it.
std::vector<std::string> receiptLines(const std::string& name, int lines) {
    std::vector<std::string> text;
    for (int i = 1; i <= lines; ++i) text.push_back(name + " RIVI " + std::to_string(i));
    return text;
}
std::string spoolBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes + "\x0c";
}

const std::string kStalledKickCodes = "027/112/000/025/250/";
const std::string kStalledKick{"\x1bp\x00\x19\xfa", 5};

// A till whose receipt printer, drawer and label printer share a parallel port, LPT1, and whose
// devices give up after a short limit.
struct ParallelTill : DeviceTill {
    ParallelTill() : port(file("lpt1.fifo")) {
        set("Portti", "LPT1");
        set("Viive", "0");
        set("Leikkuri", "012");
        set("Laatikko", kStalledKickCodes);
        device("LPT1", port.path());
        t->registry.set("Argox", "Portti", "LPT1");
        t->devices.deviceTimeLimitMs = kLimitMs;
    }
    void receipt(const std::vector<std::string>& lines) {
        fillBuffer(lines);
        printReceiptBuffer(*t, "");
    }
    FifoDevice port;
};

// What one document sends, and the spool it waits in when it cannot go.
struct Document {
    const char* name;
    std::function<void(ParallelTill&, int)> print;  // the n-th of its kind
    std::function<std::string(int)> bytes;          // null: read from its spool (a label)
    std::function<std::string(int)> spool;
};

const std::vector<Document>& documents() {
    static const std::vector<Document> all = {
        {"receipt",
         [](ParallelTill& d, int n) { d.receipt(receiptLines("K" + std::to_string(n), 3)); },
         [](int n) { return spoolBytes(receiptLines("K" + std::to_string(n), 3)); },
         [](int n) { return n % 2 == 1 ? "DALMO.KPA" : "DALMO.KPB"; }},
        {"kick", [](ParallelTill& d, int) { openCashDrawer(*d); }, [](int) { return kStalledKick; },
         [](int) { return "DALMO.KPD"; }},
        {"label",
         [](ParallelTill& d, int n) {
             printProductLabel(*d, "100" + std::to_string(n), "KAHVI", "4.50", "", "1");
         },
         nullptr, [](int) { return "argox.txt"; }},
    };
    return all;
}

// An offline port (nobody reads the FIFO) fails at once; a full one (it holds one page that nobody
// reads, and the document is bigger than what is left) holds the till one limit. Either way the
// cashier is asked about the port, the spool keeps what the port did not take, and once the port
// takes bytes again the next document of the kind sends the rest and itself: every byte once.
TEST(PrintFaults, AParallelPortOfflineOrFullHoldsTheTillAtMostOneLimitAndPrintsEveryByteOnce) {
    struct Fault {
        const char* name;
        bool reader;
        std::chrono::milliseconds leastHeld;
    };
    for (const Document& doc : documents()) {
        for (const Fault& fault : {Fault{"offline", false, 0ms}, Fault{"full", true, kLimit}}) {
            ParallelTill d;
            const std::string what = std::string(doc.name) + " " + fault.name;
            if (fault.reader) {
                d.port.attachReader(4096);
                // The port is full: the printer has stopped taking bytes.
                const std::string filler(4096, 'x');
                testing_support::writeBytes(d.file("filler"), filler);
                std::FILE* f = std::fopen(d.port.path().c_str(), "w");
                ASSERT_NE(f, nullptr);
                std::fwrite(filler.data(), 1, filler.size(), f);
                std::fclose(f);
            }
            const auto held = heldBy([&] { doc.print(d, 1); });
            EXPECT_GE(held, fault.leastHeld) << what;
            EXPECT_LT(held, fault.leastHeld + kLimit) << what;
            ASSERT_EQ(d.t.boxes.shown().size(), 1u) << what;
            EXPECT_EQ(d.t.boxes.shown()[0].title, " Tulostusvirhe ") << what;
            const std::string first = doc.bytes ? doc.bytes(1) : d.spool(doc.spool(1));
            EXPECT_EQ(d.spool(doc.spool(1)), first) << what;

            // The same kind again tries the port again, however it failed, and asks again: a
            // full port, which has run out one whole limit in this sign-in, holds it the short
            // check (not nothing, as a port passed over; not a second limit).
            const auto check = fault.reader
                                   ? std::chrono::milliseconds(d->devices.deadPrinterCheckMs)
                                   : std::chrono::milliseconds(0);
            const auto again = heldBy([&] { doc.print(d, 2); });
            EXPECT_GE(again, check) << what;
            EXPECT_LT(again, check + kLimit) << what;
            EXPECT_EQ(d.t.boxes.shown().size(), 2u) << what;

            // The port works again; the next document, in the same sale, goes after what waited.
            d.port.attachReader(1 << 20);
            d.t.boxes.clear();
            doc.print(d, 3);
            const std::string third = doc.bytes ? doc.bytes(3) : d.spool(doc.spool(3));
            const std::string printed = d.port.drain();
            if (std::string(doc.name) == "label") {
                // A label job is written afresh: the next label replaces the one that waited.
                EXPECT_NE(printed.find("1003"), std::string::npos) << what;
                EXPECT_EQ(printed.find("1001"), std::string::npos) << what;
            } else if (std::string(doc.name) == "kick") {
                // A kick waiting at the end of its spool is not added twice: the drawer opens once.
                EXPECT_EQ(printed, kStalledKick) << what;
            } else {
                EXPECT_EQ(printed, first + third) << what;
            }
            EXPECT_FALSE(d.exists(doc.spool(3))) << what;
            EXPECT_TRUE(d.t.boxes.shown().empty()) << what;
        }
    }
}

// A receipt bigger than what a stalled port holds: the part the port took is printed, only the
// rest waits in its spool, and goes with the next print of that spool. No byte prints twice.
TEST(PrintFaults, APortThatStopsMidReceiptKeepsOnlyTheRest) {
    ParallelTill d;
    d.port.attachReader(4096);
    const std::string first = spoolBytes(receiptLines("ENSIMMAINEN", 600));
    d.receipt(receiptLines("ENSIMMAINEN", 600));
    const std::string taken = d.port.drain();
    ASSERT_FALSE(taken.empty());
    ASSERT_LT(taken.size(), first.size());
    EXPECT_EQ(taken, first.substr(0, taken.size()));
    EXPECT_EQ(d.spool("DALMO.KPA"), first.substr(taken.size()));

    // The next customer: DALMO.KPB, then DALMO.KPA with the rest ahead of the new receipt.
    devices::setCustomerDisplayText(*d, CustomerDisplayOperation::Welcome, "");
    d.receipt(receiptLines("TOINEN", 2));
    d.receipt(receiptLines("KOLMAS", 2));
    EXPECT_EQ(taken + d.port.drain(),
              first.substr(0, taken.size()) + spoolBytes(receiptLines("TOINEN", 2)) +
                  first.substr(taken.size()) + spoolBytes(receiptLines("KOLMAS", 2)));
    EXPECT_FALSE(d.exists("DALMO.KPA"));
    EXPECT_FALSE(d.exists("DALMO.KPB"));
}

// A disk that fills while a receipt is spooled, or a till cut short at any write of the spool:
// the spool holds the documents before it whole, and never a part of the new one that would
// print later without its end, ahead of another receipt.
TEST(PrintFaults, ASpoolIsWrittenWholeOrNotAtAll) {
    ParallelTill d;  // nobody reads the port: every receipt stays in its spool
    d.receipt(receiptLines("EKA", 2));
    d.receipt(receiptLines("TOKA", 2));
    const std::string kept = spoolBytes(receiptLines("EKA", 2));
    ASSERT_EQ(d.spool("DALMO.KPA"), kept);
    d.t.boxes.clear();
    {
        const testing_support::DiskFullFrom full(2);
        d.receipt(receiptLines("KOLMAS", 200));
    }
    EXPECT_EQ(d.spool("DALMO.KPA"), kept);
    EXPECT_TRUE(platform::listFolder(d->programFolder, "DALMO.KPA?*").empty());
    ASSERT_EQ(d.t.boxes.shown().size(), 1u);
    // Told with the system's cause in words and what to do; nothing stands stored behind it.
    const std::string& told = d.t.boxes.shown()[0].prompt;
    EXPECT_TRUE(told.starts_with("Tulostetta ei voitu kirjoittaa tiedostoon "_w +
                                 d.file("DALMO.KPA") + ".\r\n"))
        << told;
    EXPECT_NE(told.find(": levy on täynnä.\r\n"_w), std::string::npos) << told;
    EXPECT_TRUE(
        told.ends_with("\r\nTulostetta ei tulostettu. Korjaa syy ja tulosta se uudelleen."_w))
        << told;

    // The cut prints run in child processes, which take the data files over.
    d->files.closeAll();
    for (int change = 1;; ++change) {
        // Each cut starts from the spool as it was: a cut after the append (during the hand-over
        // that follows it) leaves the new receipt in it.
        testing_support::writeBytes(d.file("DALMO.KPA"), kept);
        d->devices.currentSpoolFile = "DALMO.KPB";
        const bool cut =
            testing_support::runCutShortAt(change, testing_support::CutShort::Torn,
                                           [&] { d.receipt(receiptLines("NELJAS", 200)); });
        const std::string spool = d.spool("DALMO.KPA");
        EXPECT_TRUE(spool == kept || spool == kept + spoolBytes(receiptLines("NELJAS", 200)))
            << "cut at change " << change;
        // A cut during the hand-over leaves its record, which would ask the next print whether
        // the receipt came out (devices/print_handover.h); here only the spool counts.
        platform::deleteFile(testing_support::handOverRecordFile(*d, "DALMO.KPA"));
        if (!cut) break;
    }
}

// The same on a real small filesystem that fills: the receipt that waited stays whole, and the
// receipts that found no room leave nothing behind, not even a work file.
TEST(PrintFaults, ASmallDiskThatFillsLeavesTheSpoolAsItWas) {
    ParallelTill d;  // nobody reads the port
    const std::string small = d.file("pieni");
    std::filesystem::create_directory(small);
    const std::string result = d.file("tulos");
    d->files.closeAll();  // the child takes the data files over
    std::string whyNot;
    const auto status = testing_support::runOnSmallFilesystem(
        small, 64 * 1024,
        [&] {
            d->programFolder = small + "/";
            d.receipt(receiptLines("EKA", 2));
            {
                std::FILE* filler = std::fopen((small + "/filler").c_str(), "w");
                const std::string chunk(1024, 'x');
                while (std::fwrite(chunk.data(), 1, chunk.size(), filler) == chunk.size() &&
                       std::fflush(filler) == 0) {
                }
                std::fclose(filler);
            }
            d.t.boxes.clear();
            d.receipt(receiptLines("TOKA", 2));
            d.receipt(receiptLines("KOLMAS", 400));
            std::string left;
            for (const std::string& name : platform::listFolder(d->programFolder, "DALMO.*"))
                left += name + " ";
            testing_support::writeBytes(
                result, left + "| " + testing_support::readBytes(d->programFolder + "DALMO.KPA") +
                            "| " + std::to_string(d.t.boxes.shown().size()));
        },
        whyNot);
    if (!status) GTEST_SKIP() << whyNot;
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(testing_support::readBytes(result),
              "DALMO.KPA | " + spoolBytes(receiptLines("EKA", 2)) + "| 2");
}

// A receipt printer of the DOS code page gets its letters so in the spool; a receipt that no
// program takes is kept in the letters the desktop shows, not in the printer's.
TEST(PrintFaults, AKeptReceiptOfADosPrinterKeepsItsLetters) {
    DeviceTill d;
    d.t.launcher.companionsStart = false;  // DAL02.EXE is not installed
    d.set("Portti", "USB01");
    d.set("Viive", "0");
    d.set("Merkistö"_w, "DOS");
    d.fillBuffer({"KAHVI ÄÖÅ äöå"_w});
    printReceiptBuffer(*d, "");
    const auto kept = platform::listFolder(d->workFolder, "TULOSTE-*.TXT");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(testing_support::readBytes(d->workFolder + kept[0]), "KAHVI ÄÖÅ äöå\n");
}

// A label job's letters are the DOS code page's also when the receipts' printer takes Windows: a
// job that no program takes is kept in the till's letters, UTF-8 as the desktop reads it, its STX
// bytes left out.
TEST(PrintFaults, AKeptLabelJobKeepsItsLettersWhateverTheReceiptsTake) {
    for (const char* receipts : {"WIN", "DOS"}) {
        SCOPED_TRACE(receipts);
        DeviceTill d;
        d.t.launcher.companionsStart = false;  // DAL02.EXE is not installed
        d.set("Merkistö"_w, receipts);
        d->registry.set("Argox", "Portti", "LPT12");
        printProductLabel(*d, "100", "KÄHVI ÖÅ äöå"_w, "2.50", "", "1");
        const auto kept = platform::listFolder(d->workFolder, "TULOSTE-*.TXT");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(testing_support::readBytes(d->workFolder + kept[0]),
                  "KI3\nf272\nL\nH10\nPC\nD11\nz\n"
                  "191100200800020K\xC3\x84HVI \xC3\x96\xC3\x85 \xC3\xA4\xC3\xB6\xC3\xA5\n"
                  "1a3104500320019100\n191100300160026100\n191100300240161EUR\n"
                  "1911005000501532.50\nQ0001\nE\n");
        // Told as the label printer's commands, whose labels are printed again.
        ASSERT_EQ(d.t.boxes.shown().size(), 1u);
        const std::string& notice = d.t.boxes.shown()[0].prompt;
        EXPECT_NE(notice.find(kept[0]), std::string::npos);
        EXPECT_NE(notice.find(platform::toWindows1252(platform::keptLabelJobAdvice())),
                  std::string::npos);
        EXPECT_EQ(notice.find("työpöydältä"_w), std::string::npos);
    }
}

// A port that only the line-printer companion serves: the receipt and the kick of an A4 till go to
// DAL02.EXE; without it the receipt is kept as a TULOSTE file and named, and the kick waits in its
// spool with one notice, never an error box at every sale.
TEST(PrintFaults, ADocumentThatNoCompanionTakesIsKeptAndNamed) {
    DeviceTill d;
    d.t.launcher.companionsStart = false;  // DAL02.EXE is not installed
    d.set("Portti", "USB01");
    d.set("Viive", "0");
    d.set("Leikkuri", "012");
    d.fillBuffer(receiptLines("KUITTI", 2));
    printReceiptBuffer(*d, "");
    const auto kept = platform::listFolder(d->workFolder, "TULOSTE-*.TXT");
    ASSERT_EQ(kept.size(), 1u);
    // As the desktop reads text: a line feed ends each line; the cutter's form feed stays.
    EXPECT_EQ(testing_support::readBytes(d->workFolder + kept[0]),
              "KUITTI RIVI 1\nKUITTI RIVI 2\n\f");
    EXPECT_FALSE(d.exists("DALMO.KPA"));
    ASSERT_EQ(d.t.boxes.shown().size(), 1u);
    EXPECT_NE(d.t.boxes.shown()[0].prompt.find(kept[0]), std::string::npos);
    EXPECT_NE(d.t.boxes.shown()[0].prompt.find("tulosta se työpöydältä"_w), std::string::npos);

    d.t.boxes.clear();
    d.set("Portti", "A4");
    d.set("Laatikko", kStalledKickCodes);
    openCashDrawer(*d);
    openCashDrawer(*d);
    EXPECT_EQ(d.spool("DALMO.KPD"), kStalledKick);
    ASSERT_EQ(d.t.boxes.shown().size(), 1u);
    EXPECT_NE(d.t.boxes.shown()[0].prompt.find("A4"), std::string::npos);

    // The companion gets the kick under a hand-over name of its own; the spool is free for the
    // next one.
    d.t.launcher.companionsStart = true;
    openCashDrawer(*d);
    EXPECT_EQ(d.t.launcher.started.back().argument, "A4   " + d.file("DALMO.KPD.A4.0000000001"));
    EXPECT_EQ(d.spool("DALMO.KPD.A4.0000000001"), kStalledKick);
    EXPECT_FALSE(d.exists("DALMO.KPD"));
}

// Fills a serial device that nobody reads until it takes no more; the bytes written.
std::string fillUp(const PseudoTerminal& line) {
    const int fd = ::open(line.devicePath().c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    std::string written;
    const std::string chunk(1024, 'f');
    // The terminal moves bytes on to its reader's queue a moment later, which makes room again:
    // full is when a pause makes none.
    for (bool tookMore = true; tookMore;) {
        tookMore = false;
        for (;;) {
            const ssize_t n = ::write(fd, chunk.data(), chunk.size());
            if (n <= 0) break;
            written.append(chunk, 0, static_cast<std::size_t>(n));
            tookMore = true;
        }
        std::this_thread::sleep_for(50ms);
    }
    ::close(fd);
    return written;
}

// A till whose receipt printer and drawer are on a serial port that nobody reads.
struct SerialTill : DeviceTill {
    SerialTill() {
        set("Portti", "COM1");
        set("Viive", "0");
        set("Leikkuri", "012");
        set("Laatikko", kStalledKickCodes);
        device("COM1", printer.devicePath());
        t->devices.deviceTimeLimitMs = kLimitMs;
    }
    void receipt(const std::vector<std::string>& lines) {
        fillBuffer(lines);
        printReceiptBuffer(*t, "");
    }
    PseudoTerminal printer;
};

// The kick and the receipt of one sale on a serial printer that has stopped: each tries the
// printer and costs at most one limit, each document kept is told once, naming the printer and
// DALMO.KPC where it waits; the next receipt, once the printer takes bytes again, sends them ahead
// of itself, each once, without waiting for the next customer. A receipt that the printer stops
// taking half way keeps only its rest.
TEST(PrintFaults, ASerialPrinterThatStopsCostsOneLimitADocumentAndPrintsEveryByteOnce) {
    for (const bool fullBefore : {true, false}) {
        SerialTill d;
        const std::string filler = fullBefore ? fillUp(d.printer) : "";
        const std::vector<std::string> big = receiptLines("ISO", fullBefore ? 3 : 3000);
        d.fillBuffer(big);
        const auto held = heldBy([&] {
            openCashDrawer(*d);
            printReceiptBuffer(*d, "");
        });
        // A full printer holds the kick and the receipt one limit each; one that fills during the
        // receipt only that.
        const std::size_t stopped = fullBefore ? 2 : 1;
        EXPECT_GE(held, kLimit) << fullBefore;
        EXPECT_LT(held, static_cast<int>(stopped + 1) * kLimit) << fullBefore;
        ASSERT_EQ(d.t.boxes.shown().size(), stopped) << fullBefore;
        for (const auto& box : d.t.boxes.shown()) {
            EXPECT_EQ(box.title, " Tulostusvirhe ");
            EXPECT_NE(box.prompt.find("COM1"), std::string::npos);
            EXPECT_NE(box.prompt.find("DALMO.KPC"), std::string::npos);
        }
        d.t.boxes.clear();

        // The printer reads again while the next receipt goes.
        std::string arrived;
        std::atomic<bool> printed = false;
        std::thread reader([&] {
            while (!printed) arrived += d.printer.received();
            arrived += d.printer.received();
        });
        d.receipt(receiptLines("SEURAAVA", 2));
        printed = true;
        reader.join();
        EXPECT_EQ(arrived,
                  filler + kStalledKick + spoolBytes(big) + spoolBytes(receiptLines("SEURAAVA", 2)))
            << fullBefore;
        EXPECT_FALSE(d.exists("DALMO.KPC"));
        EXPECT_TRUE(d.t.boxes.shown().empty());
    }
}

// A spool that cannot be read back between its write and its send (here a second name given to
// it, which the spool refuses), on each port's route: the cashier is told why, that the document
// waits in its spool to go with the next print there, and nothing is sent; once it can be read,
// the next send prints it once.
TEST(PrintFaults, ASpoolThatCannotBeReadWhenItIsToGoIsToldAndPrintsOnceItCan) {
    struct Ports : DeviceTill {
        Ports() {
            queues.queues = {"Kuitti"};
            device("COM1", serial.devicePath());
            device("LPT1", file("lp0"));
            testing_support::writeBytes(file("lp0"), "");
            t->devices.deviceTimeLimitMs = kLimitMs;
        }
        PseudoTerminal serial;
    };
    struct Route {
        const char* port;
        const char* spool;
        std::function<void(Ports&)> send;
        std::function<std::string(Ports&)> received;
    };
    const std::vector<Route> routes = {
        {"RAW", "DALMO.KPX", [](Ports& d) { printSpoolRaw(*d); },
         [](Ports& d) {
             std::string all;
             for (const testing_support::RawJob& job : d.queues.jobs) all += job.bytes;
             return all;
         }},
        {"COM1", "DALMO.KPC", [](Ports& d) { printSpoolSerial(*d, "COM1"); },
         [](Ports& d) { return d.serial.received(); }},
        {"LPT1", "DALMO.KPA", [](Ports& d) { copySpoolToDevice(*d, "LPT1"); },
         [](Ports& d) { return testing_support::readBytes(d.file("lp0")); }},
    };
    const std::string receipt = spoolBytes(receiptLines("K", 2));
    for (const Route& route : routes) {
        SCOPED_TRACE(route.port);
        Ports d;
        d.set("Portti", route.port);
        d->devices.currentSpoolFile = route.spool;
        testing_support::writeBytes(d.file(route.spool), receipt);
        const std::string otherName = d.t.folder->file("toinen-nimi");
        std::filesystem::create_hard_link(d.file(route.spool), otherName);

        route.send(d);
        ASSERT_EQ(d.t.boxes.shown().size(), 1u);
        const std::string& prompt = d.t.boxes.shown()[0].prompt;
        EXPECT_TRUE(
            prompt.starts_with("Tulostusta ei voitu aloittaa: Tiedostoa " + d.file(route.spool)))
            << platform::toUtf8(prompt);
        EXPECT_TRUE(prompt.ends_with("Tuloste on tallessa tiedostossa "_w + route.spool +
                                     " ja tulostuu sen seuraavan tulosteen mukana. Älä tulosta "
                                     "sitä uudelleen."_w))
            << platform::toUtf8(prompt);
        EXPECT_EQ(route.received(d), "");
        EXPECT_EQ(d.spool(route.spool), receipt);
        EXPECT_FALSE(d.recorded(route.spool));

        std::filesystem::remove(otherName);
        route.send(d);
        EXPECT_EQ(route.received(d), receipt);
        EXPECT_FALSE(d.exists(route.spool));
        EXPECT_EQ(d.t.boxes.shown().size(), 1u);
    }
}

// A customer display that does not drain holds the till one limit and is told once; it is then
// left alone, at no further cost, for the rest of the login, greetings of new customers included;
// the next login tries it again.
TEST(PrintFaults, ACustomerDisplayThatDoesNotDrainIsGivenUpForTheLogin) {
    DeviceTill d;
    PseudoTerminal display;
    d.set("DisplayPortti", "COM2");
    d.device("COM2", display.devicePath());
    d->devices.deviceTimeLimitMs = kLimitMs;
    d->loginRunCount = 1;
    fillUp(display);
    devices::setCustomerDisplayText(*d, CustomerDisplayOperation::Cancelled, "");
    ASSERT_EQ(d.t.boxes.shown().size(), 1u);
    EXPECT_NE(d.t.boxes.shown()[0].prompt.find("COM2"), std::string::npos);
    for (const auto operation :
         {CustomerDisplayOperation::Cancelled, CustomerDisplayOperation::Welcome,
          CustomerDisplayOperation::Cancelled}) {
        EXPECT_LT(heldBy([&] { devices::setCustomerDisplayText(*d, operation, ""); }), kLimit);
    }
    EXPECT_EQ(d.t.boxes.shown().size(), 1u);

    display.received();
    d->loginRunCount = 2;
    devices::setCustomerDisplayText(*d, CustomerDisplayOperation::Welcome, "");
    EXPECT_EQ(display.received(), "  SEURAAVA ASIAKAS  *    TERVETULOA    *");
    EXPECT_EQ(d.t.boxes.shown().size(), 1u);
}

}  // namespace
}  // namespace devices
