#pragma once
// Starting other programs beside the till: the viewer of a document (the help file on F1) and the
// companion programs of the installation (transfer, terminal and e-invoice programs). The till
// does not wait for them: they run on beside it.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How a companion's window is to come up: in front with the focus, minimised with the focus, or
// minimised leaving the focus with the till. A companion learns it from the environment variable
// NOXWIN_WINDOW_STYLE ("normal", "minimized", "minimized-nofocus"), since a program's window is
// its own business on this desktop.
enum class WindowStyle { NormalFocus, MinimisedFocus, MinimisedNoFocus };

// The value of NOXWIN_WINDOW_STYLE for a style.
const char* windowStyleName(WindowStyle style);

class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;
    // Starts the viewer of a document given by its native path; false when no viewer could be
    // started.
    virtual bool openDocument(const std::filesystem::path& document) = 0;
    // Starts a program given by its native path, or by a bare name looked up in the search path
    // (PATH). A non-empty argument is handed over whole, as one argument, blanks included; an
    // empty one gives the program no argument. false when the program could not be started
    // (missing, not executable).
    virtual bool startCompanion(const std::filesystem::path& program, const std::string& argument,
                                WindowStyle style) = 0;
    // Starts a program given as for startCompanion with each of `arguments` as an argument of
    // its own.
    virtual bool startProgram(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments, WindowStyle style) = 0;
    // Whether the program started last from this path is still running; false when none was
    // started or it has ended. A companion's window lives as long as its process on this desktop,
    // so this is how the till waits for a companion to close its window.
    virtual bool companionRunning(const std::filesystem::path& program) = 0;
    // How the program started last from this path ended: its exit status (-1 when a signal ended
    // it, or when none was started); nothing while it still runs.
    virtual std::optional<int> companionExitStatus(const std::filesystem::path& program) = 0;
    // Ends the program started last from this path when it still runs, and waits for its end.
    virtual void stopCompanion(const std::filesystem::path& program) = 0;
    // Whether a program of this name runs on the machine, started by anyone
    // (platform/running_programs.h).
    virtual bool programRunning(std::string_view name) = 0;
};

// Starts the desktop's opener (xdg-open, looked up in PATH) with the document as its argument, and
// companion programs as themselves. What it starts inherits no descriptor of ours, so no file lock
// of the till outlives the till in a program that is still running. Each program is collected the
// moment it ends, by a thread of its own that waits for it, so that none lingers as a zombie while
// the till runs on without asking about it.
class DesktopLauncher : public ProcessLauncher {
  public:
    explicit DesktopLauncher(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
    DesktopLauncher(const DesktopLauncher&) = delete;
    DesktopLauncher& operator=(const DesktopLauncher&) = delete;
    // A program still running is left to the system; its waiting thread collects it when it ends.
    ~DesktopLauncher() override = default;

    bool openDocument(const std::filesystem::path& document) override;
    bool startCompanion(const std::filesystem::path& program, const std::string& argument,
                        WindowStyle style) override;
    bool startProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments, WindowStyle style) override;
    bool companionRunning(const std::filesystem::path& program) override;
    std::optional<int> companionExitStatus(const std::filesystem::path& program) override;
    void stopCompanion(const std::filesystem::path& program) override;
    bool programRunning(std::string_view name) override;

    // How a started program ended, filled in by the thread that waits for it.
    struct Ending;

  private:
    struct Started {
        pid_t process;
        std::string program;
        std::shared_ptr<Ending> ending;
    };

    // The entry of the program started last from this path; null when none.
    Started* lastStarted(const std::filesystem::path& program);

    // Starts argv[0] (a path, or a name searched in PATH) with the given environment.
    bool spawn(std::vector<std::string> arguments, const std::vector<std::string>& environment);

    std::string opener_;
    std::vector<Started> running_;
};

}  // namespace platform
