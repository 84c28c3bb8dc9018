/*
 * Runs a private CUPS scheduler out of a temporary folder and points the client programs at it
 * through the environment of the whole process. The constructor writes the configuration, spawns
 * the scheduler and polls until it answers; where that fails, it leaves the reason in whyNot_. The
 * queue methods then each run administration programs against that socket and report whether they
 * succeeded. The destructor ends the child and puts back a server setting it had saved.
 */
#include "tests/support/cups_scheduler.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/client_program.h"

extern char** environ;

namespace testing_support {
namespace {

using namespace std::chrono_literals;

constexpr const char* kServerVariable = "CUPS_SERVER";

std::string findScheduler() {
    for (const char* candidate : {"/usr/sbin/cupsd", "/usr/local/sbin/cupsd", "/sbin/cupsd"}) {
        if (::access(candidate, X_OK) == 0) return candidate;
    }
    return {};
}

// Only the private socket, no browsing or web pages, and every operation open to anyone on it:
// the test is the scheduler's only client. Completed jobs stay listed, as on an installation.
std::string schedulerConfiguration(const std::string& socket) {
    return "Listen " + socket +
           "\n"
           "Browsing Off\n"
           "WebInterface No\n"
           "LogLevel warn\n"
           "DefaultAuthType None\n"
           "PreserveJobFiles No\n"
           "PreserveJobHistory Yes\n"
           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
           "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
}

// Each path lies under the root, which must end in a slash, so the system's own spool and logs
// stay untouched. The subfolders named here are the ones the constructor creates.
std::string filesConfiguration(const std::string& root) {
    return "ServerRoot " + root + "\nRequestRoot " + root + "spool\nTempDir " + root +
           "tmp\nCacheDir " + root + "cache\nStateDir " + root + "state\nErrorLog " + root +
           "log/error_log\nAccessLog " + root + "log/access_log\nPageLog " + root +
           "log/page_log\nPrintcap " + root + "printcap\n";
}

// The administration programs live in the system's folders, which a test's PATH may lack.
std::string tool(const std::string& name) {
    for (const char* folder : {"/usr/sbin/", "/usr/bin/", "/sbin/", "/usr/local/sbin/"}) {
        const std::string path = folder + name;
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
    return name;
}

bool schedulerAnswers() {
    const auto answer = platform::runClientProgram({"lpstat", "-r"}, 2s);
    return answer && answer->find("is running") != std::string::npos &&
           answer->find("not running") == std::string::npos;
}

}  // namespace

CupsScheduler::CupsScheduler() {
    const std::string cupsd = findScheduler();
    if (cupsd.empty()) {
        whyNot_ = "cupsd is not installed (Debian packages cups and cups-bsd)";
        return;
    }
    const std::string root = folder_.path();
    // The scheduler runs its back-ends as its own user, who must reach the job files.
    ::chmod(root.c_str(), 0755);
    for (const char* sub : {"spool", "tmp", "cache", "state", "log"}) folder_.subfolder(sub);
    const std::string socket = root + "cups.sock";
    writeBytes(root + "cupsd.conf", schedulerConfiguration(socket));
    writeBytes(root + "cups-files.conf", filesConfiguration(root));

    // The old value is copied into a string because the setenv below may invalidate the pointer
    // getenv returned.
    if (const char* previous = std::getenv(kServerVariable)) {
        hadServer_ = true;
        previousServer_ = previous;
    }
    ::setenv(kServerVariable, socket.c_str(), 1);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = root + "log/cupsd.out";
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The output goes to a file so that a failed start can quote it. File actions run in order:
    // stderr is duplicated only after stdout points at the file.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // The scheduler outlives many a till of the test: it holds none of their files.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // With -f the scheduler stays in the foreground, so the spawned pid remains the one to signal
    // and wait for.
    std::vector<std::string> arguments{
        cupsd, "-f", "-c", root + "cupsd.conf", "-s", root + "cups-files.conf"};
    // These pointers reach into the strings of arguments, which must stay unchanged until the
    // spawn; the null pointer ends the list.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn returns the error number itself, so strerror gets this result and not errno.
    const int started =
        ::posix_spawn(&child, cupsd.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        whyNot_ = "cupsd could not be started: " + std::string(std::strerror(started));
        return;
    }
    process_ = child;
    // A hundred rounds with a pause of 100 ms give the scheduler at least ten seconds. A child
    // that has ended is noticed at once instead of being polled to the end.
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        if (::waitpid(process_, &status, WNOHANG) == process_) {
            // waitpid has already reaped the child, so its pid may be reused; -1 keeps the
            // destructor from signalling it.
            process_ = -1;
            whyNot_ =
                "cupsd ended at its start (no permission?): " + readBytes(output) + errorLog();
            return;
        }
        if (schedulerAnswers()) return;
        std::this_thread::sleep_for(100ms);
    }
    whyNot_ = "cupsd did not answer on its socket: " + errorLog();
    ::kill(process_, SIGKILL);
    ::waitpid(process_, nullptr, 0);
    process_ = -1;
}

CupsScheduler::~CupsScheduler() {
    // A frozen scheduler could not act on SIGTERM, so SIGCONT goes first.
    if (process_ > 0) {
        ::kill(process_, SIGCONT);
        ::kill(process_, SIGTERM);
        bool ended = false;
        // Up to 500 waits of 10 ms leave about five seconds for an orderly end before SIGKILL.
        for (int i = 0; i < 500 && !ended; ++i) {
            ended = ::waitpid(process_, nullptr, WNOHANG) == process_;
            if (!ended) std::this_thread::sleep_for(10ms);
        }
        if (!ended) {
            ::kill(process_, SIGKILL);
            ::waitpid(process_, nullptr, 0);
        }
    }
    if (hadServer_) {
        ::setenv(kServerVariable, previousServer_.c_str(), 1);
    } else {
        ::unsetenv(kServerVariable);
    }
}

// The first argument is the program's name and must be present; it is replaced by its full path
// where tool finds one.
bool CupsScheduler::client(std::vector<std::string> arguments) {
    arguments.front() = tool(arguments.front());
    return platform::runClientProgram(std::move(arguments), 10s).has_value();
}

bool CupsScheduler::addRawQueue(const std::string& queue, const std::string& deviceUri) {
    // After -p, -E enables the queue; placed before it, lpadmin would read it as a demand for
    // encryption.
    return client({"lpadmin", "-p", queue, "-E", "-v", deviceUri}) && acceptJobs(queue);
}

bool CupsScheduler::removeQueue(const std::string& queue) {
    return client({"lpadmin", "-x", queue});
}

bool CupsScheduler::makeDefault(const std::string& queue) {
    return client({"lpadmin", "-d", queue});
}

bool CupsScheduler::refuseJobs(const std::string& queue) {
    return client({"cupsreject", queue});
}

// Undoes both refuseJobs and stopQueue, as accepting jobs and printing them are separate states of
// a queue.
bool CupsScheduler::acceptJobs(const std::string& queue) {
    return client({"cupsaccept", queue}) && client({"cupsenable", queue});
}

// The queue still accepts jobs while stopped and holds them until startQueue.
bool CupsScheduler::stopQueue(const std::string& queue) {
    return client({"cupsdisable", queue});
}

bool CupsScheduler::startQueue(const std::string& queue) {
    return client({"cupsenable", queue});
}

void CupsScheduler::freeze() {
    ::kill(process_, SIGSTOP);
}

void CupsScheduler::thaw() {
    ::kill(process_, SIGCONT);
}

std::string CupsScheduler::pendingJobs() {
    // A failed lpstat gives the same empty text as a queue without jobs.
    return platform::runClientProgram({"lpstat", "-o"}, 10s).value_or("");
}

std::string CupsScheduler::errorLog() const {
    const std::string log = readBytes(folder_.file("log/error_log"));
    // Keeps the last 2000 bytes, where the newest entries are: of a 2500-byte log the first 500
    // are dropped.
    return log.size() > 2000 ? log.substr(log.size() - 2000) : log;
}

}  // namespace testing_support
