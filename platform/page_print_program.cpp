/*
 * Has page printing and measuring done by a separate program, which gets each request in a
 * temporary file. printLines and measurePageWithin wait for the program up to the time limit.
 * measurePage starts it in the background, one run at a time, and collects the answer at a later
 * call, so it must be called again until a page comes. The encoded request is also the key under
 * which a page is remembered.
 */
#include "platform/page_print_program.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/page_print_request.h"

namespace platform {

// The request in a file of its own in the temporary folder, removed with its owner.
class PageRequestFile {
  public:
    // Does not throw when the file cannot be made or written: path() then stays empty, and the
    // callers take that as a failure.
    explicit PageRequestFile(const std::string& bytes) {
        std::string name =
            (std::filesystem::temp_directory_path() / "noxwin-sivut-XXXXXX").string();
        // mkostemp fills in the X's in `name` and creates the file for the user alone; O_CLOEXEC
        // keeps the descriptor out of programs started meanwhile.
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return;
        // Set before the writing, so that the destructor removes a half-written file too.
        path_ = name;
        std::size_t written = 0;
        // One write may take only a part of the bytes; the loop goes on from where it stopped.
        while (written < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        // Closed whatever happened above; a write error may be reported only here, so a failed
        // close counts as not written.
        const bool closed = ::close(fd) == 0;
        written_ = closed && written == bytes.size();
    }
    // A copy would unlink the file while the other object still hands out its path.
    PageRequestFile(const PageRequestFile&) = delete;
    PageRequestFile& operator=(const PageRequestFile&) = delete;
    ~PageRequestFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    // Empty when the request could not be written whole.
    std::string path() const { return written_ ? path_ : std::string(); }

  private:
    std::string path_;
    bool written_ = false;
};

namespace {

// The program's arguments for a request; none (nothing to start) without a request file.
std::vector<std::string> programArguments(const std::filesystem::path& program,
                                          const PageRequestFile& request) {
    if (request.path().empty()) return {};
    return {program.string(), kPagePrintOption, request.path()};
}

}  // namespace

// The order of the members matters: `request` is built from `key` and `client` from `request`, and
// in destruction `client` goes before the file is removed.
struct PagePrintProgram::Measuring {
    Measuring(std::string bytes, const std::filesystem::path& program,
              std::chrono::milliseconds timeLimit)
        : key(std::move(bytes)),
          request(key),
          client(programArguments(program, request), timeLimit) {}

    std::string key;  // the request itself
    PageRequestFile request;
    BackgroundClient client;
};

PagePrintProgram::PagePrintProgram(std::filesystem::path program,
                                   std::chrono::milliseconds timeLimit)
    : program_(std::move(program)), timeLimit_(timeLimit) {}

// Defined here because the unique_ptr needs the whole of Measuring to delete it.
PagePrintProgram::~PagePrintProgram() = default;

PagePrint PagePrintProgram::printLines(const std::string& queue, const PrinterFont& font,
                                       const std::vector<std::string>& lines) {
    const PageRequestFile request(encodePagePrintRequest({false, queue, font, lines}));
    if (request.path().empty()) return PagePrint::Failed;
    const ClientResult result = runClient(programArguments(program_, request), timeLimit_);
    if (result.timedOut) return PagePrint::NoAnswer;
    // Having an output is what counts, not its content: a program that prints nothing and succeeds
    // gives Printed.
    return result.output ? PagePrint::Printed : PagePrint::Failed;
}

// Neither reads nor fills `measured_`, so each call starts the program.
PagePrintProgram::WaitedMeasure PagePrintProgram::measurePageWithin(const std::string& queue,
                                                                    const PrinterFont& font) {
    const PageRequestFile request(encodePagePrintRequest({true, queue, font, {}}));
    if (request.path().empty()) return {};
    const ClientResult result = runClient(programArguments(program_, request), timeLimit_);
    if (result.timedOut) return {std::nullopt, true};
    if (!result.output) return {};
    return {decodePageMeasure(*result.output), false};
}

std::optional<PageMeasure> PagePrintProgram::measurePage(const std::string& queue,
                                                         const PrinterFont& font) {
    // Sizes are rounded to tenths in the key, so 10.01 and 10.04 points share one remembered page.
    const std::string key = encodePagePrintRequest({true, queue, font, {}});
    // The run under way may be for another queue or font, so its answer is stored under its own
    // key. An answer that cannot be decoded is not stored.
    if (measuring_) {
        const BackgroundClient::State state = measuring_->client.poll();
        if (state == BackgroundClient::State::Answered) {
            if (const auto page = decodePageMeasure(measuring_->client.output()))
                measured_[measuring_->key] = *page;
        }
        // Frees the place after a failed run as well, so that this same call can ask again below.
        if (state != BackgroundClient::State::Running) measuring_.reset();
    }
    if (const auto known = measured_.find(key); known != measured_.end()) return known->second;
    if (!measuring_) measuring_ = std::make_unique<Measuring>(key, program_, timeLimit_);
    return std::nullopt;
}

}  // namespace platform
