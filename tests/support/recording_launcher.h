#pragma once
// A launcher that starts nothing: it records each document it is asked to open and answers as
// told, as if a viewer were (or were not) installed.

#include <filesystem>
#include <vector>

#include "platform/process_launcher.h"

namespace testing_support {

class RecordingLauncher : public platform::ProcessLauncher {
  public:
    bool openDocument(const std::filesystem::path& document) override {
        opened.push_back(document);
        return viewerInstalled;
    }

    std::vector<std::filesystem::path> opened;
    bool viewerInstalled = true;
};

}  // namespace testing_support
