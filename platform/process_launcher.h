#pragma once
// Opening a document with whatever program the desktop uses for its kind (the help file on F1).
// The program does not wait for the viewer: it runs on beside the till.

#include <sys/types.h>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;
    // Starts the viewer of a document given by its native path; false when no viewer could be
    // started.
    virtual bool openDocument(const std::filesystem::path& document) = 0;
};

// Starts the desktop's opener (xdg-open, looked up in PATH) with the document as its argument.
// The opener inherits no descriptor of ours, so no file lock of the till outlives the till in a
// viewer that is still open.
class DesktopLauncher : public ProcessLauncher {
  public:
    explicit DesktopLauncher(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
    DesktopLauncher(const DesktopLauncher&) = delete;
    DesktopLauncher& operator=(const DesktopLauncher&) = delete;
    // Collects the openers that have finished; one still running is left to the system.
    ~DesktopLauncher() override;

    bool openDocument(const std::filesystem::path& document) override;

  private:
    // Collects finished openers, so that none lingers as a zombie while the till runs.
    void reapFinished();

    std::string opener_;
    std::vector<pid_t> running_;
};

}  // namespace platform
