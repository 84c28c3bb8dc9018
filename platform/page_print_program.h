#pragma once
// The desktop's printing run in a program of its own, so that a print system that stops
// answering (a stopped or stalled scheduler holds every call of the desktop's printing until it
// answers again) costs the till a bounded wait and never a freeze: each document is handed to
// the program in a request file (platform/page_print_request.h), and the program is ended at the
// time limit. A page measure is never waited for: it is asked in the background and answered
// from what the printer said before.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/client_program.h"
#include "platform/page_printer.h"

namespace platform {

class PagePrintProgram : public PagePrinter {
  public:
    // `program` does the printing when started with kPagePrintOption and the request file.
    explicit PagePrintProgram(std::filesystem::path program,
                              std::chrono::milliseconds timeLimit = kClientTimeLimit);
    PagePrintProgram(const PagePrintProgram&) = delete;
    PagePrintProgram& operator=(const PagePrintProgram&) = delete;
    ~PagePrintProgram() override;

    // Waits for the program up to the time limit: NoAnswer when it was still printing then (it
    // is ended; the print system may have taken the document all the same), Failed when it
    // could not be started or could not print.
    PagePrint printLines(const std::string& queue, const PrinterFont& font,
                         const std::vector<std::string>& lines) override;
    // The page as the printer last answered for this queue and font; until it has answered
    // (the first call asks it in the background, and a call after a failed or overdue answer
    // asks again), nullopt.
    std::optional<PageMeasure> measurePage(const std::string& queue,
                                           const PrinterFont& font) override;

    // The page asked and waited for, up to the time limit: nullopt when the printer cannot say,
    // or (`timedOut`) did not answer in time. For a program that prints one document and goes,
    // and has no earlier answer to go by.
    struct WaitedMeasure {
        std::optional<PageMeasure> page;
        bool timedOut = false;
    };
    WaitedMeasure measurePageWithin(const std::string& queue, const PrinterFont& font);

  private:
    struct Measuring;

    std::filesystem::path program_;
    std::chrono::milliseconds timeLimit_;
    std::map<std::string, PageMeasure> measured_;
    std::unique_ptr<Measuring> measuring_;
};

}  // namespace platform
