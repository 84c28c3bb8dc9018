#pragma once
// A terminal folder holding the stand-in terminal program EmvCard.Exe (companions/), copied from
// the build, with the script it answers from and the log of the requests it took; and whether a
// process of it is still running. Header-only.
//
//     EmvTerminalFolder terminal(NOXWIN_EMV_CARD);
//     till.registry.set("Asiakas", "EMV", terminal.path());
//     terminal.script("reference R1\nresult C1\nreceipt KUITTI\napprove\n");

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace testing_support {

class EmvTerminalFolder {
  public:
    explicit EmvTerminalFolder(const std::string& builtProgram) {
        std::filesystem::copy_file(builtProgram, program());
        ::setenv("NOXWIN_EMV_SCRIPT", folder_.file("script.txt").c_str(), 1);
        ::setenv("NOXWIN_EMV_LOG", folder_.file("requests.log").c_str(), 1);
    }
    ~EmvTerminalFolder() {
        ::unsetenv("NOXWIN_EMV_SCRIPT");
        ::unsetenv("NOXWIN_EMV_LOG");
    }
    EmvTerminalFolder(const EmvTerminalFolder&) = delete;
    EmvTerminalFolder& operator=(const EmvTerminalFolder&) = delete;

    const std::string& path() const { return folder_.path(); }
    std::string program() const { return folder_.file("EmvCard.Exe"); }
    void script(const std::string& commands) { writeBytes(folder_.file("script.txt"), commands); }
    // The requests taken so far, each ended by a line "--".
    std::string requests() const { return readBytes(folder_.file("requests.log")); }

    // Whether a process runs this folder's program.
    bool running() const {
        const std::filesystem::path wanted = std::filesystem::canonical(program());
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
            std::error_code linkError;
            const auto exe = std::filesystem::read_symlink(entry.path() / "exe", linkError);
            if (!linkError && exe == wanted) return true;
        }
        return false;
    }

  private:
    TempFolder folder_;
};

}  // namespace testing_support
