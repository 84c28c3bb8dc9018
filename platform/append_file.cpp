#include "platform/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file.h"
#include "platform/system_error_text.h"

namespace platform {

namespace {

// Closes the descriptor however the append ends.
class AppendDescriptor {
  public:
    explicit AppendDescriptor(int fd) : fd_(fd) {}
    ~AppendDescriptor() { ::close(fd_); }
    AppendDescriptor(const AppendDescriptor&) = delete;
    AppendDescriptor& operator=(const AppendDescriptor&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

[[noreturn]] void throwAppendFailure(const std::string& path, int error) {
    const auto kind = error == ENOENT   ? OpenFailure::Kind::Missing
                      : error == EACCES ? OpenFailure::Kind::NoPermission
                      : error == ENOSPC ? OpenFailure::Kind::DiskFull
                                        : OpenFailure::Kind::Other;
    throw FileError(systemErrorText(error, FileStep::Write, path), {kind, error, path});
}

}  // namespace

void appendWholeBlock(const std::string& path, std::string_view bytes) {
    const int fd =
        ::open(nativePath(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throwAppendFailure(path, errno);
    const AppendDescriptor descriptor(fd);
    // With O_APPEND the offset is not used: the block goes to the end as it is at the write.
    ssize_t written = -1;
    do {
        written = ::pwrite(fd, bytes.data(), bytes.size(), 0);
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(bytes.size())) return;
    const int error = written < 0 ? errno : ENOSPC;
    // The part written is the file's end: cut it off. Should even that fail, the error told is the
    // write's, which is what the caller must know.
    struct stat after {};
    if (written > 0 && ::fstat(fd, &after) == 0 && after.st_size >= written)
        (void)::ftruncate(fd, after.st_size - written);
    throwAppendFailure(path, error);
}

}  // namespace platform
