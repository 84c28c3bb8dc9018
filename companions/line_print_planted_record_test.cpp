// Progress records of the line-printer companion planted by anyone who can write the folder the
// hand-overs lie in (till 01's work folder is the shared data folder), or left damaged in the
// user's own place: none makes the companion drop the hand-over or its head unprinted. What the
// device or the queue receives is compared with a run that found no record, and with the
// document's own bytes; the data files beside are compared byte for byte.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "companions/line_print.h"
#include "platform/file.h"
#include "platform/md5_digest.h"
#include "platform/registry.h"
#include "tests/support/fifo_device.h"
#include "tests/support/kill_table.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/recording_printers.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_folder.h"

namespace companions {
namespace {

using testing_support::PlantedKind;
using testing_support::ScopedVariable;
using testing_support::writeBytes;

enum class Road { Device, Queue };
enum class Where { Beside, Own };

struct Layout {
    const char* name;
    // Till 01: its work folder, where the hand-overs lie, is the shared data folder.
    bool tillOne;
    // The user has a state folder.
    bool stateFolder;
};

constexpr Layout kLayouts[] = {{"till 01, work folder = data folder", true, true},
                               {"a program folder of its own", false, true},
                               {"till 01 without a state folder", true, false},
                               {"own program folder without a state folder", false, false}};

std::string receipt() {
    std::string bytes;
    for (int i = 1; i <= 40; ++i) bytes += "KUITTI RIVI " + std::to_string(i) + "\r\n";
    return bytes + "\x0c";
}

// A receipt handed over on one road in one layout, a data set beside it and an older job of
// another document already in the queue.
struct HandOver {
    HandOver(const Layout& layout, Road road)
        : road(road),
          state(std::filesystem::path(root.file("koti")).string()),
          stateVariable("XDG_STATE_HOME", layout.stateFolder ? state.c_str() : nullptr),
          homeVariable("HOME", layout.stateFolder ? state.c_str() : nullptr) {
        // A program folder of its own holds the hand-overs; till 01's is the data folder.
        if (!layout.tillOne) work = root.file("ohjelma/");
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(work);
        for (const char* name : {"DALMO.000", "DALMO.001", "DALMO.005", "MYYNTI.DAT"})
            writeBytes(data + name, std::string(name) + " TIETUE\r\n");
        if (road == Road::Device) {
            registry.set("Laitteet", "LPT1", port.path());
            port.attachReader(1 << 16);
        }
        queues.queues = {"usb01"};
        queues.jobs.push_back({"usb01", "TOINEN ASIAKIRJA\r\n", "NoxWin"});
        handOver = work + (road == Road::Device ? "DALMO.KPA.LPT1.0000000001"
                                                : "DALMO.KPA.USB01.0000000001");
        writeBytes(handOver, document);
        dataBefore = testing_support::folderBytes(data);
    }

    // The record's name in the user's own place, found as the user's folder is named.
    std::string ownRecord() const {
        const std::filesystem::path path(handOver);
        const std::string folder = std::filesystem::canonical(path.parent_path()).string() + "/";
        return state + "/Daskivorn Oy/tulostus/" + platform::md5Hex(folder).substr(0, 16) + "/" +
               path.filename().string() + ".KESKEN";
    }
    std::string besideRecord() const { return handOver + ".KESKEN"; }

    // The companion's run: what the port received and what the user was told.
    std::string run() {
        testing::internal::CaptureStderr();
        outcomes = runLinePrintJob({road == Road::Device ? "LPT1" : "USB01", handOver}, registry,
                                   queues, 0, 60'000);
        told = testing::internal::GetCapturedStderr();
        if (road == Road::Device) return port.drain();
        std::string received;
        for (std::size_t n = 1; n < queues.jobs.size(); ++n) received += queues.jobs[n].bytes;
        return received;
    }

    // The data files as they were, but for the companion's own names: its hand-overs, what it
    // sets aside of their records, and its port's lock.
    std::string dataChanged() const {
        const auto own = [](const auto& file) {
            return file.first.starts_with("DALMO.KP") || file.first.starts_with("DAL02.");
        };
        testing_support::FolderBytes after = testing_support::folderBytes(data);
        std::erase_if(after, own);
        testing_support::FolderBytes before = dataBefore;
        std::erase_if(before, own);
        std::string changed;
        for (const auto& [name, bytes] : after)
            if (!before.contains(name) || before.at(name) != bytes) changed += name + " ";
        for (const auto& [name, bytes] : before)
            if (!after.contains(name)) changed += name + " ";
        return changed;
    }

    Road road;
    testing_support::TempFolder root;
    std::string state;
    ScopedVariable stateVariable;
    ScopedVariable homeVariable;
    std::string data = root.file("data/");
    std::string work = data;
    testing_support::FifoDevice port{root.file("lpt1.fifo")};
    platform::Registry registry{root.file("registry.ini")};
    testing_support::FakePrintQueues queues;
    const std::string document = receipt();
    std::string handOver;
    testing_support::FolderBytes dataBefore;
    std::vector<LinePrintOutcome> outcomes;
    std::string told;
};

std::unique_ptr<HandOver> handOverIn(const Layout& layout, Road road) {
    return std::make_unique<HandOver>(layout, road);
}

std::string md5(const std::string& bytes) {
    return platform::md5Hex(bytes);
}

// A record's text made of the document it is laid beside.
using RecordText = std::function<std::string(const std::string& document)>;

std::string size(const std::string& document) {
    return std::to_string(document.size());
}

const std::string kOther = "TOISEN KUITIN RIVIT\r\n\x0c";

// Texts that, were they believed, would drop the hand-over or its head.
const struct Planted {
    const char* name;
    RecordText text;
} kPlanted[] = {
    {"a count of the whole, as records had it",
     [](const std::string& d) { return "LAITE " + size(d) + " " + size(d) + "\r\n"; }},
    {"a count of the head, as records had it",
     [](const std::string& d) { return "LAITE " + size(d) + " 100\r\n"; }},
    {"an older job of the queue, as records had it",
     [](const std::string& d) { return "JONO " + size(d) + " 0 usb01\r\n"; }},
    {"the whole taken, with the document's digest",
     [](const std::string& d) {
         return "LAITE " + size(d) + " " + md5(d) + " " + size(d) + "\r\n";
     }},
    {"the head taken, with the document's digest",
     [](const std::string& d) { return "LAITE " + size(d) + " " + md5(d) + " 100\r\n"; }},
    {"an older job of the queue, with the document's digest",
     [](const std::string& d) { return "JONO " + size(d) + " " + md5(d) + " 0 usb01\r\n"; }},
};

// Texts of the user's own place that the companion did not write, or that speak of other bytes.
const struct Damaged {
    const char* name;
    RecordText text;
} kDamaged[] = {
    {"cut before its line end",
     [](const std::string& d) { return "LAITE " + size(d) + " " + md5(d) + " " + size(d); }},
    {"cut inside the digest",
     [](const std::string& d) { return "LAITE " + size(d) + " " + md5(d).substr(0, 9); }},
    {"damaged bytes", [](const std::string&) { return std::string("\x00\xff\x13LAITE\r\n", 10); }},
    {"an empty file", [](const std::string&) { return std::string(); }},
    {"two lines",
     [](const std::string& d) {
         return "LAITE " + size(d) + " " + md5(d) + " 100\r\nLAITE " + size(d) + "\r\n";
     }},
    {"a count past the document",
     [](const std::string& d) { return "LAITE " + size(d) + " " + md5(d) + " 99999\r\n"; }},
    {"a length past every number",
     [](const std::string& d) { return "LAITE 99999999999999999999999 " + md5(d) + " 5\r\n"; }},
    {"a job number past every job",
     [](const std::string& d) {
         return "JONO " + size(d) + " " + md5(d) + " 4294967296 usb01\r\n";
     }},
    {"a queue without a name",
     [](const std::string& d) { return "JONO " + size(d) + " " + md5(d) + " 0 \r\n"; }},
    {"a digest in small letters",
     [](const std::string& d) {
         std::string digest = md5(d);
         for (char& c : digest) c = static_cast<char>(std::tolower(c));
         return "LAITE " + size(d) + " " + digest + " " + size(d) + "\r\n";
     }},
    {"a wrong digest of the right length",
     [](const std::string& d) {
         return "LAITE " + size(d) + " " + md5(kOther) + " " + size(d) + "\r\n";
     }},
    {"a wrong digest with an older job",
     [](const std::string& d) { return "JONO " + size(d) + " " + md5(kOther) + " 0 usb01\r\n"; }},
    {"another hand-over's record, all taken",
     [](const std::string&) {
         return "LAITE " + size(kOther) + " " + md5(kOther) + " " + size(kOther) + "\r\n";
     }},
    {"another hand-over's record, its head taken",
     [](const std::string&) { return "LAITE " + size(kOther) + " " + md5(kOther) + " 5\r\n"; }},
    {"another hand-over's record with an older job",
     [](const std::string&) {
         return "JONO " + size(kOther) + " " + md5(kOther) + " 0 usb01\r\n";
     }},
    {"a rest digest that is not of this file",
     [](const std::string& d) {
         return "LAITE " + size(d) + " " + md5(kOther) + " 100 " + md5(d.substr(50)) + "\r\n";
     }},
};

// The record's folder in the user's own place, as only the user may write it.
void makeOwnFolderOf(const std::string& record) {
    const std::filesystem::path folder = std::filesystem::path(record).parent_path();
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
}

// `text` laid as a record of the user's own, readable and writable by the user alone.
void layOwnRecord(const HandOver& h, const std::string& text) {
    makeOwnFolderOf(h.ownRecord());
    writeBytes(h.ownRecord(), text);
    ::chmod(h.ownRecord().c_str(), 0600);
}

// The run after a planting: the document whole on the port, as on the untouched run, the
// hand-over gone, nothing kept, the planting aside under `aside` as it was, the user told that the
// document prints whole, and the data files untouched.
void printsWholeAndTells(HandOver& h, const std::string& untouched, const std::string& record,
                         unsigned kind) {
    const std::string received = h.run();
    EXPECT_EQ(received, h.document);
    EXPECT_EQ(received, untouched);
    ASSERT_EQ(h.outcomes.size(), 1u);
    EXPECT_EQ(h.outcomes[0].result, LinePrintOutcome::Result::Printed);
    EXPECT_FALSE(platform::fileExists(h.handOver));
    EXPECT_TRUE(platform::listFolder(h.work, "TULOSTE-*").empty());
    EXPECT_EQ(testing_support::kindAt(record + ".VIALLINEN"), kind);
    EXPECT_EQ(testing_support::kindAt(record), 0u);
    EXPECT_NE(h.told.find("Tulostuksen kirjanpito " + record + " ei kelpaa: "), std::string::npos)
        << h.told;
    EXPECT_NE(h.told.find("siirrettiin nimelle " + record + ".VIALLINEN."), std::string::npos)
        << h.told;
    EXPECT_NE(h.told.find("Tiedoston " + h.handOver +
                          " tuloste tulostuu kokonaan, joten sen alku voi tulostua toiseen "
                          "kertaan."),
              std::string::npos)
        << h.told;
    EXPECT_EQ(h.dataChanged(), "");
}

std::string untouchedRun(const Layout& layout, Road road) {
    const auto h = handOverIn(layout, road);
    const std::string received = h->run();
    EXPECT_EQ(received, h->document);
    EXPECT_FALSE(platform::fileExists(h->handOver));
    EXPECT_EQ(h->told, "");
    EXPECT_EQ(h->dataChanged(), "");
    return received;
}

const char* roadName(Road road) {
    return road == Road::Device ? "device" : "queue";
}

TEST(LinePrintPlantedRecord, ARecordBesideTheHandOverDropsNothingAndIsSetAside) {
    for (const Layout& layout : kLayouts) {
        for (const Road road : {Road::Device, Road::Queue}) {
            const std::string untouched = untouchedRun(layout, road);
            for (const Planted& planted : kPlanted) {
                SCOPED_TRACE(std::string(layout.name) + ", " + roadName(road) + ": " +
                             planted.name);
                const auto h = handOverIn(layout, road);
                writeBytes(h->besideRecord(), planted.text(h->document));
                printsWholeAndTells(*h, untouched, h->besideRecord(), S_IFREG);
            }
        }
    }
}

TEST(LinePrintPlantedRecord, ARecordOfTheOwnPlaceThatTheCompanionDidNotWriteIsSetAside) {
    for (const Layout& layout : kLayouts) {
        if (!layout.stateFolder) continue;
        for (const Road road : {Road::Device, Road::Queue}) {
            const std::string untouched = untouchedRun(layout, road);
            for (const Damaged& damaged : kDamaged) {
                SCOPED_TRACE(std::string(layout.name) + ", " + roadName(road) + ": " +
                             damaged.name);
                const auto h = handOverIn(layout, road);
                layOwnRecord(*h, damaged.text(h->document));
                printsWholeAndTells(*h, untouched, h->ownRecord(), S_IFREG);
            }
            // The counts of records before the digest was named are no record of the own
            // place either.
            for (const Planted& planted : kPlanted) {
                if (std::string(planted.name).find("as records had it") == std::string::npos)
                    continue;
                SCOPED_TRACE(std::string(layout.name) + ", " + roadName(road) +
                             ", own place: " + planted.name);
                const auto h = handOverIn(layout, road);
                layOwnRecord(*h, planted.text(h->document));
                printsWholeAndTells(*h, untouched, h->ownRecord(), S_IFREG);
            }
        }
    }
}

// Whatever kind of entry stands at the record's name, in either place, is set aside as it is,
// never followed or waited on; a link or a second name of a file that reads as a sound record of
// the whole taken decides nothing either.
TEST(LinePrintPlantedRecord, NoFileAtTheRecordsNameIsSetAsideAsItIs) {
    for (const Layout& layout : kLayouts) {
        for (const Road road : {Road::Device, Road::Queue}) {
            const std::string untouched = untouchedRun(layout, road);
            for (const Where where : {Where::Beside, Where::Own}) {
                if (where == Where::Own && !layout.stateFolder) continue;
                for (const PlantedKind kind : testing_support::plantableKinds()) {
                    SCOPED_TRACE(std::string(layout.name) + ", " + roadName(road) +
                                 (where == Where::Own ? ", own place: " : ", beside: ") +
                                 testing_support::describe(kind));
                    const auto h = handOverIn(layout, road);
                    const std::string record =
                        where == Where::Own ? h->ownRecord() : h->besideRecord();
                    if (where == Where::Own) makeOwnFolderOf(record);
                    const std::string sound = h->root.file("ehja.txt");
                    writeBytes(sound, "LAITE " + size(h->document) + " " + md5(h->document) + " " +
                                          size(h->document) + "\r\n");
                    ::chmod(sound.c_str(), 0600);
                    testing_support::plant(kind, record, sound);
                    const unsigned planted = testing_support::kindAt(record);
                    printsWholeAndTells(*h, untouched, record, planted);
                }
            }
        }
    }
}

// What a companion of this user left in its own place still leads the next: the head the device
// took is not printed again, a job the queue holds is not handed over again, and a record of the
// rest the file was cut to goes without a word.
TEST(LinePrintPlantedRecord, TheOwnPlacesRecordOfTheseBytesLeadsTheNextCompanion) {
    const struct Case {
        const char* name;
        RecordText text;
        // What the port receives of the document: from this byte on; nothing when npos.
        std::size_t from;
    } cases[] = {
        {"the head taken",
         [](const std::string& d) { return "LAITE " + size(d) + " " + md5(d) + " 100\r\n"; }, 100},
        {"all taken",
         [](const std::string& d) {
             return "LAITE " + size(d) + " " + md5(d) + " " + size(d) + "\r\n";
         },
         std::string::npos},
        {"nothing taken",
         [](const std::string& d) { return "LAITE " + size(d) + " " + md5(d) + " 0\r\n"; }, 0},
        {"the queue's job after the one before",
         [](const std::string& d) { return "JONO " + size(d) + " " + md5(d) + " 0 usb01\r\n"; },
         std::string::npos},
        {"no job after the one before",
         [](const std::string& d) { return "JONO " + size(d) + " " + md5(d) + " 1 usb01\r\n"; }, 0},
        {"killed after the file was cut to its rest",
         [](const std::string& d) {
             const std::string whole = "ALKU JO TULOSTUNUT\r\n" + d;
             return "LAITE " + size(whole) + " " + md5(whole) + " 20 " + md5(d) + "\r\n";
         },
         0},
        {"killed before the file was cut to its rest",
         [](const std::string& d) {
             return "LAITE " + size(d) + " " + md5(d) + " 100 " + md5(d.substr(100)) + "\r\n";
         },
         100},
    };
    for (const Layout& layout : kLayouts) {
        if (!layout.stateFolder) continue;
        for (const Road road : {Road::Device, Road::Queue}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(layout.name) + ", " + roadName(road) + ": " + c.name);
                const auto h = handOverIn(layout, road);
                layOwnRecord(*h, c.text(h->document));
                const std::string received = h->run();
                EXPECT_EQ(received, c.from == std::string::npos ? "" : h->document.substr(c.from));
                ASSERT_EQ(h->outcomes.size(), 1u);
                EXPECT_EQ(h->outcomes[0].result, LinePrintOutcome::Result::Printed);
                EXPECT_FALSE(platform::fileExists(h->handOver));
                EXPECT_EQ(testing_support::kindAt(h->ownRecord()), 0u);
                EXPECT_EQ(testing_support::kindAt(h->ownRecord() + ".VIALLINEN"), 0u);
                EXPECT_EQ(h->told, "");
                EXPECT_EQ(h->dataChanged(), "");
            }
        }
    }
}

}  // namespace
}  // namespace companions
