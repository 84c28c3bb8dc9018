#pragma once
// One export file's share of the day close: the lines composed before anything is written, what
// to tell the user once they are, and the way they reach the file. The day close composes every
// batch first and keeps them (day_close_plan.h), so that a close cut short appends the very same
// lines when it is run again; an export run on its own appends them straight away.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
struct Till;
}

namespace platform {
class FileError;
}

namespace dayclose {

struct ExportMessage {
    std::string prompt;
    int32_t style = 0;
    std::string title;

    bool operator==(const ExportMessage&) const = default;
};

struct ExportBatch {
    // The file the lines go to; empty when nothing is to be appended (the export is switched off
    // or could not be composed, which `messages` then says).
    std::string path;
    std::string bytes;
    // Shown once the lines are in the file, or when there is nothing to append; a file that
    // cannot be written gives its own message instead.
    std::vector<ExportMessage> messages;

    bool operator==(const ExportBatch&) const = default;
};

void showExportMessages(core::Till& till, const std::vector<ExportMessage>& messages);

class ExportAppender {
  public:
    virtual ~ExportAppender() = default;
    // Appends the bytes to the file (created when absent) and forces them to the disk, whole or
    // not at all: a failure leaves the file as it was and throws platform::FileError.
    virtual void append(const std::string& path, std::string_view bytes) = 0;
    // The bytes that a cut-short run of the same day close began appending to the file, which a
    // repeat appends rather than anything composed anew; nullopt when none was begun.
    virtual std::optional<std::string> begun(const std::string& path) const = 0;
    // Keeps bytes whose append failed, for the next day close to append before its own day; true
    // when they are kept (and so are not lost), false when nothing could be kept.
    virtual bool keep(const std::string& path, std::string_view bytes) = 0;
};

// Appends at once, with nothing to resume.
class DirectAppender final : public ExportAppender {
  public:
    void append(const std::string& path, std::string_view bytes) override;
    std::optional<std::string> begun(const std::string&) const override { return std::nullopt; }
    bool keep(const std::string&, std::string_view) override { return false; }
};

// What a failed append's message says: the error, and what became of the bytes. `kept` tells
// whether the appender kept them for the next day close.
using FailureText = std::function<std::string(const platform::FileError&, bool kept)>;

// The sentence of a message that says where failed bytes were kept and when they are written.
std::string keptForNextDayClose(const core::Till& till, const std::string& path);

// Appends the batch by the appender in a write-mode bracket of its own, so that the batches of
// tills closing together come one after the other, and says what there is to say once the
// bracket is left: the batch's messages when it was appended (or had nothing to append), else the
// failure as `failed` words it. True when the lines are in the file or kept for it.
// A batch that cannot be appended is kept by the appender when it can (see keep()); true also
// then, since the lines are not lost.
bool appendExportBatch(core::Till& till, const ExportBatch& batch, ExportAppender& appender,
                       const FailureText& failed);

}  // namespace dayclose
