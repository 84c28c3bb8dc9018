#pragma once
// A launcher that starts nothing: it records each document it is asked to open and each companion
// program it is asked to start, and answers as told, as if a viewer or the companions were (or
// were not) installed.

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process_launcher.h"
#include "platform/running_programs.h"

namespace testing_support {

// One companion start as the launcher was asked for it.
struct StartedCompanion {
    std::filesystem::path program;
    std::string argument;
    platform::WindowStyle style = platform::WindowStyle::NormalFocus;
    // The arguments of a program started with several (startProgram), each apart.
    std::vector<std::string> arguments{};

    bool operator==(const StartedCompanion&) const = default;
};

inline void PrintTo(const StartedCompanion& started, std::ostream* out) {
    *out << "{" << started.program << ", \"" << started.argument << "\", "
         << platform::windowStyleName(started.style) << "}";
}

class RecordingLauncher : public platform::ProcessLauncher {
  public:
    bool openDocument(const std::filesystem::path& document) override {
        opened.push_back(document);
        return viewerInstalled;
    }
    bool startCompanion(const std::filesystem::path& program, const std::string& argument,
                        platform::WindowStyle style) override {
        started.push_back({program, argument, style});
        if (companionsStart && onStart) onStart(started.back());
        return companionsStart;
    }
    bool startProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      platform::WindowStyle style) override {
        started.push_back({program, "", style, arguments});
        if (companionsStart && onStart) onStart(started.back());
        return companionsStart;
    }
    bool companionRunning(const std::filesystem::path& program) override {
        runningAsked.push_back(program);
        if (onRunningAsked) onRunningAsked(program);
        if (runningAnswers == 0) return false;
        --runningAnswers;
        return true;
    }
    std::optional<int> companionExitStatus(const std::filesystem::path& program) override {
        if (companionRunning(program)) return std::nullopt;
        return exitStatus;
    }
    void stopCompanion(const std::filesystem::path& program) override {
        stopped.push_back(program);
        runningAnswers = 0;
    }
    bool programRunning(std::string_view name) override {
        return onProgramRunning ? onProgramRunning(name) : platform::programRunning(name);
    }

    std::vector<std::filesystem::path> opened;
    bool viewerInstalled = true;
    // Every start asked for, also those answered as failed.
    std::vector<StartedCompanion> started;
    bool companionsStart = true;
    // Every question whether a companion still runs; the next runningAnswers are answered yes.
    std::vector<std::filesystem::path> runningAsked;
    int runningAnswers = 0;
    // Called at each such question, before it is answered: what the user does while the till
    // waits for the companion.
    std::function<void(const std::filesystem::path&)> onRunningAsked;
    // What every companion ends with once it no longer runs.
    int exitStatus = 0;
    // The answer whether a program of the name runs (empty: the machine's own answer).
    std::function<bool(std::string_view name)> onProgramRunning;
    // Called for each start answered as started, as the companion would run at that moment.
    std::function<void(const StartedCompanion&)> onStart;
    std::vector<std::filesystem::path> stopped;
};

}  // namespace testing_support
