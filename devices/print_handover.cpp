#include "devices/print_handover.h"

#include <charconv>

#include "core/till.h"
#include "devices/spool_file.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace devices {
namespace {

using namespace platform::literals;

std::string recordPath(const core::Till& till) {
    return spoolPath(till) + ".KESKEN";
}

// The bytes a record names; nothing for a record that cannot be read as one: one cut short while
// it was written, before anything was handed over (the hand-over waits for the record's flush).
std::optional<std::size_t> recordedBytes(const std::string& path) {
    std::string text;
    try {
        text = platform::File::openSharedRead(path).readAll();
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
    std::size_t bytes = 0;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const std::string digits = platform::trim(text);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bytes);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return bytes;
}

}  // namespace

bool noteHandOver(core::Till& till, std::size_t bytes) {
    const std::string path = platform::resolvePath(recordPath(till));
    try {
        platform::File file =
            platform::File::open(path, platform::Access::ReadWrite, platform::Share::DenyWrite,
                                 platform::Create::IfMissing);
        const std::string text = std::to_string(bytes) + "\r\n";
        file.truncate(0);
        file.writeAt(0, text);
        file.sync();
        platform::flushFolder(till.programFolder);
        return true;
    } catch (const platform::FileError&) {
        platform::deleteFile(path);
        till.boxes.show("Tulostusta ei voitu aloittaa: tiedostoa "_w + path +
                            " ei voitu kirjoittaa.\r\nTuloste odottaa tiedostossa " +
                            till.devices.currentSpoolFile + ".",
                        ui::kOkOnly + ui::kIconStop, " Tulostusvirhe ");
        return false;
    }
}

void handOverAnswered(core::Till& till) {
    const std::string path = platform::resolvePath(recordPath(till));
    if (!platform::fileExists(path)) return;
    platform::deleteFile(path);
    try {
        platform::flushFolder(till.programFolder);
    } catch (const platform::FileError&) {
        // The record may come back after a power cut: the cashier is then asked once too often,
        // which costs a question and never a print.
    }
}

void settleInterruptedHandOver(core::Till& till) {
    const std::string path = platform::resolvePath(recordPath(till));
    if (!platform::fileExists(path)) return;
    const std::string& spool = till.devices.currentSpoolFile;
    const auto bytes = recordedBytes(path);
    if (bytes && *bytes > 0 && platform::fileExists(spoolPath(till))) {
        const int answer = till.boxes.show(
            "Kassa pysähtyi kesken tulostuksen, eikä tiedetä, tulostuiko tiedoston "_w + spool +
                " tuloste.\r\n\r\nTulostetaanko se uudelleen?",
            ui::kYesNo + ui::kIconQuestion, " Tulostusvirhe ");
        if (answer != ui::kAnswerYes) keepSpoolRest(till, *bytes);
    }
    handOverAnswered(till);
}

}  // namespace devices
