#pragma once
// A CUPS scheduler of the test's own: cupsd in the foreground with a private configuration in a
// temporary folder, listening only on a private socket that CUPS_SERVER names for this process
// and the clients it starts (lp, lpstat), no system service touched. It is stopped by its process
// id at the end. Where it cannot start (cupsd missing, no permission), `whyNotRunning` says why,
// for the test to skip with.
//
//     CupsScheduler cups;
//     if (!cups.running()) GTEST_SKIP() << cups.whyNotRunning();
//     cups.addRawQueue("kuitti", "socket://127.0.0.1:" + std::to_string(port));

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace testing_support {

class CupsScheduler {
  public:
    CupsScheduler();
    CupsScheduler(const CupsScheduler&) = delete;
    CupsScheduler& operator=(const CupsScheduler&) = delete;
    // Stops the scheduler (a stopped one is let go on first) and puts CUPS_SERVER back.
    ~CupsScheduler();

    bool running() const { return process_ > 0; }
    pid_t processId() const { return process_; }
    const std::string& whyNotRunning() const { return whyNot_; }

    // A raw queue (no driver: the job's bytes go to the device unchanged), enabled and accepting.
    // false when lpadmin refused.
    bool addRawQueue(const std::string& queue, const std::string& deviceUri);
    // Removes the queue with its jobs (lpadmin -x), as a printer taken away.
    bool removeQueue(const std::string& queue);
    // The queue the desktop's printing takes when none is named (lpadmin -d).
    bool makeDefault(const std::string& queue);
    // Where the scheduler writes the files of the jobs it is taking.
    std::string requestFolder() const { return folder_.path() + "spool"; }
    // cupsreject and cupsaccept.
    bool refuseJobs(const std::string& queue);
    bool acceptJobs(const std::string& queue);
    // cupsdisable and cupsenable: a stopped queue takes jobs and holds them.
    bool stopQueue(const std::string& queue);
    bool startQueue(const std::string& queue);
    // Stops the scheduler's process where it stands (SIGSTOP) and lets it go on (SIGCONT).
    void freeze();
    void thaw();
    // The jobs not yet completed ("lpstat -o"), one line each.
    std::string pendingJobs();

  private:
    bool client(std::vector<std::string> arguments);
    // The error log's end, for a reason to skip with.
    std::string errorLog() const;

    TempFolder folder_;
    pid_t process_ = -1;
    std::string whyNot_;
    std::string previousServer_;
    bool hadServer_ = false;
};

}  // namespace testing_support
