// The line-printer companion DAL02.EXE as the till starts it, without waiting, on a slow device:
// however many run at once, one device is written by one of them at a time, each receipt comes
// out whole, once and in order, and no companion reads a spool the till still writes or deletes
// what it did not print.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "devices/receipt_printing.h"
#include "platform/file.h"
#include "tests/support/device_till.h"

extern char** environ;

namespace devices {
namespace {

using namespace std::chrono_literals;
using testing_support::DeviceTill;

// A printer that takes about 2.5 KB a second through a port that holds one page: a FIFO whose
// reader takes 256 bytes every tenth of a second.
class SlowDevice {
  public:
    explicit SlowDevice(std::string path) : path_(std::move(path)) {
        ::mkfifo(path_.c_str(), 0600);
        reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ::fcntl(reader_, F_SETPIPE_SZ, 4096);
        thread_ = std::thread([this] { read(); });
    }
    SlowDevice(const SlowDevice&) = delete;
    SlowDevice& operator=(const SlowDevice&) = delete;
    ~SlowDevice() {
        stop_ = true;
        thread_.join();
        ::close(reader_);
    }
    const std::string& path() const { return path_; }
    // What arrived once `size` bytes have or the limit has passed.
    std::string waitFor(std::size_t size, std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (received_.load() < size && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(50ms);
        stop_ = true;
        thread_.join();
        thread_ = std::thread([] {});
        return arrived_;
    }

  private:
    void read() {
        while (!stop_) {
            char piece[256];
            const ssize_t got = ::read(reader_, piece, sizeof piece);
            if (got > 0) {
                arrived_.append(piece, static_cast<std::size_t>(got));
                received_ = arrived_.size();
            }
            std::this_thread::sleep_for(100ms);
        }
    }

    std::string path_;
    int reader_ = -1;
    std::string arrived_;
    std::atomic<std::size_t> received_ = 0;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

std::vector<std::string> longReceipt(const std::string& name, int lines) {
    std::vector<std::string> text;
    for (int i = 1; i <= lines; ++i)
        text.push_back(name + " RIVI " + std::to_string(i) + std::string(26, '.'));
    return text;
}
std::string receiptBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes + "\x0c";
}

TEST(LinePrinterCompanion, ThreeReceiptsOnASlowDeviceComeOutWholeOnceAndInOrder) {
    DeviceTill d;
    SlowDevice device(d.file("usb01.fifo"));
    d.set("Portti", "USB01");
    d.set("Viive", "0");
    d.set("Leikkuri", "012");
    d.device("USB01", device.path());
    // The companion reads the till's settings, has no screen and finds no print system.
    std::vector<std::string> environment{"NOXWIN_REGISTRY=" + d.t.folder->file("registry-01.ini"),
                                         "CUPS_SERVER=" + d.file("no-cups.sock")};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (!variable.starts_with("DISPLAY=") && !variable.starts_with("WAYLAND_DISPLAY=") &&
            !variable.starts_with("NOXWIN_REGISTRY=") && !variable.starts_with("CUPS_SERVER="))
            environment.push_back(variable);
    }
    std::vector<pid_t> companions;
    d.t.launcher.onStart = [&](const testing_support::StartedCompanion& started) {
        std::vector<std::string> arguments{NOXWIN_LINE_PRINTER, started.argument};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        // As the till's own launcher does: its files stay with it. The system closes them only
        // after the till has gone on, and its lock, let go and taken again for the next
        // receipt, would meet the copy still held there.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        pid_t child = 0;
        const int spawned =
            ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(spawned, 0);
        companions.push_back(child);
    };

    std::string expected;
    for (const char* name : {"ENS", "TOI", "KOL"}) {
        const auto lines = longReceipt(name, 170);  // about 6.7 KB
        expected += receiptBytes(lines);
        d.fillBuffer(lines);
        printReceiptBuffer(*d, "");
    }
    ASSERT_EQ(companions.size(), 3u);
    for (const pid_t child : companions) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(device.waitFor(expected.size(), 120s), expected);
    // Every hand-over went, and nothing was kept instead.
    EXPECT_TRUE(platform::listFolder(d->programFolder, "DALMO.KP*").empty());
    EXPECT_TRUE(platform::listFolder(d->workFolder, "TULOSTE-*").empty());
    EXPECT_TRUE(d.t.boxes.shown().empty());
}

}  // namespace
}  // namespace devices
