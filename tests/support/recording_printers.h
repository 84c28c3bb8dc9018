#pragma once
// Printing services of a machine as a test sets them up: a queue list with the raw jobs handed to
// it, a text-page printer that keeps the documents, and an ING printer object that records its
// calls. Each answers as told.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ing_printer.h"
#include "platform/page_printer.h"
#include "platform/print_queues.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

struct RawJob {
    std::string queue;
    std::string bytes;
    std::string title;
    bool operator==(const RawJob&) const = default;
};

// Its jobs are numbered from 1 in the order taken.
class FakePrintQueues : public platform::PrintQueues {
  public:
    std::optional<std::vector<std::string>> installed() override {
        if (!answers) return std::nullopt;
        return queues;
    }
    std::optional<std::string> defaultQueue() override {
        if (!answers) return std::nullopt;
        return defaultName;
    }
    platform::RawSubmission submitRaw(const std::string& queue, const std::string& file,
                                      const std::string& title) override {
        if (!takesJobs) return {platform::RawSubmission::Outcome::Refused};
        jobs.push_back({queue, readBytes(file), title});
        if (answersLate) return {platform::RawSubmission::Outcome::NoAnswer};
        return {platform::RawSubmission::Outcome::Taken, static_cast<int>(jobs.size())};
    }
    bool answersWithin(std::chrono::milliseconds) override { return answers; }
    std::optional<bool> accepting(const std::string&) override { return takesJobs; }
    std::optional<std::vector<int>> jobNumbers(const std::string& queue) override {
        std::vector<int> numbers;
        for (std::size_t i = 0; i < jobs.size(); ++i)
            if (jobs[i].queue == queue) numbers.push_back(static_cast<int>(i + 1));
        return numbers;
    }

    std::vector<std::string> queues;
    std::string defaultName;
    bool takesJobs = true;
    // It takes each job but the till hears nothing of it within its limit.
    bool answersLate = false;
    // The print system answers the question for its queues in time.
    bool answers = true;
    std::vector<RawJob> jobs;
};

// A real print system watched: each raw job's spool bytes as handed over and whether the print
// system took it; a test may step in right before a job goes (to stop the scheduler mid-job), and
// may have the answer of a job that went through come too late for the till.
class WatchedPrintQueues : public platform::PrintQueues {
  public:
    struct Submission {
        std::string bytes;
        bool taken = false;
    };

    explicit WatchedPrintQueues(platform::PrintQueues& real) : real_(real) {}
    std::optional<std::vector<std::string>> installed() override { return real_.installed(); }
    std::optional<std::string> defaultQueue() override { return real_.defaultQueue(); }
    platform::RawSubmission submitRaw(const std::string& queue, const std::string& file,
                                      const std::string& title) override {
        std::string bytes = readBytes(file);
        if (beforeSubmit) beforeSubmit();
        platform::RawSubmission answer = real_.submitRaw(queue, file, title);
        const bool taken = answer.outcome == platform::RawSubmission::Outcome::Taken;
        submissions.push_back({std::move(bytes), taken});
        if (taken && answerTooLate) answer = {platform::RawSubmission::Outcome::NoAnswer};
        return answer;
    }
    std::optional<std::vector<int>> jobNumbers(const std::string& queue) override {
        return real_.jobNumbers(queue);
    }
    // Every job the print system took, one after the other.
    std::string takenBytes() const {
        std::string all;
        for (const Submission& submission : submissions)
            if (submission.taken) all += submission.bytes;
        return all;
    }

    std::function<void()> beforeSubmit;
    // The job goes through, but the till hears nothing of it within its limit.
    bool answerTooLate = false;
    std::vector<Submission> submissions;

  private:
    platform::PrintQueues& real_;
};

struct PrintedDocument {
    std::string queue;
    platform::PrinterFont font;
    std::vector<std::string> lines;
    bool operator==(const PrintedDocument&) const = default;
};

class RecordingPagePrinter : public platform::PagePrinter {
  public:
    platform::PagePrint printLines(const std::string& queue, const platform::PrinterFont& font,
                                   const std::vector<std::string>& lines) override {
        if (!works) return platform::PagePrint::Failed;
        if (silent) return platform::PagePrint::NoAnswer;
        documents.push_back({queue, font, lines});
        return platform::PagePrint::Printed;
    }
    std::optional<platform::PageMeasure> measurePage(const std::string& /*queue*/,
                                                     const platform::PrinterFont& font) override {
        measuredFonts.push_back(font);
        return page;
    }

    bool works = true;
    // It takes the documents but answers too late for the till.
    bool silent = false;
    std::vector<PrintedDocument> documents;
    // What measurePage answers (nullopt: the printer cannot be asked), and the fonts asked about.
    std::optional<platform::PageMeasure> page;
    std::vector<platform::PrinterFont> measuredFonts;
};

// The calls in order as "openPort:1", "printerCommand:...", "printText:...", "close".
class RecordingIngPrinter : public platform::IngPrinter {
  public:
    explicit RecordingIngPrinter(std::vector<std::string>& calls, bool printWorks = true)
        : calls_(calls), printWorks_(printWorks) {}
    bool openPort(const std::string& port) override { return note("openPort:" + port); }
    bool printerCommand(const std::string& command) override {
        return note("printerCommand:" + command);
    }
    bool printText(const std::string& text) override {
        note("printText:" + text);
        return printWorks_;
    }
    bool close() override { return note("close"); }

  private:
    bool note(std::string call) {
        calls_.push_back(std::move(call));
        return true;
    }
    std::vector<std::string>& calls_;
    bool printWorks_;
};

// Makes a RecordingIngPrinter for each print, all noting into one list of calls.
class RecordingIngPrinterMaker : public platform::IngPrinterMaker {
  public:
    explicit RecordingIngPrinterMaker(std::vector<std::string>& calls, bool printWorks = true)
        : calls_(calls), printWorks_(printWorks) {}
    std::unique_ptr<platform::IngPrinter> make() override {
        return std::make_unique<RecordingIngPrinter>(calls_, printWorks_);
    }

  private:
    std::vector<std::string>& calls_;
    bool printWorks_;
};

}  // namespace testing_support
