#include "core/outside_file_work.h"

#include <cerrno>

#include <sys/stat.h>

#include "platform/file.h"
#include "platform/system_error_text.h"

namespace core {

using platform::File;

bool appendAtLength(const std::string& path, int64_t length, std::string_view bytes) {
    File file = File::open(path, platform::Access::ReadWrite, platform::Share::DenyNone,
                           platform::Create::IfMissing);
    const int64_t found = file.size();
    const auto size = static_cast<int64_t>(bytes.size());
    // Compared without a sum: the length comes from a journal, which may name any number.
    if (length >= 0 && found - size >= length) {
        std::string there(bytes.size(), '\0');
        there.resize(file.readAt(length, there));
        // An earlier try's bytes may still be only in the system's cache: the journal that
        // names them is emptied once this returns. They are written again, not only flushed: a
        // flush of theirs that failed may have left them there marked as stored, and is reported
        // once, so a flush that succeeds now would prove nothing of them.
        if (there == bytes) {
            file.writeAt(length, bytes);
            file.sync();
            return false;
        }
    }
    int64_t at = found;
    if (length >= 0 && found >= length) {
        at = length;
        if (found > length) file.truncate(length);
    }
    try {
        file.writeAt(at, bytes);
        file.sync();
        return file.createdByOpen();
    } catch (const platform::FileError&) {
        // What part of the bytes went in is cut off again, so that a reader never meets it;
        // should even that fail, the error told is the write's.
        try {
            file.truncate(at);
        } catch (const platform::FileError&) {
        }
        throw;
    }
}

std::string workNameOf(const std::string& path) {
    return path + "~";
}

void writeWorkFile(const std::string& path, std::string_view content) {
    File written = File::open(workNameOf(path), platform::Access::ReadWrite,
                              platform::Share::DenyWrite, platform::Create::IfMissing);
    written.truncate(0);
    written.writeAt(0, content);
    written.sync();
}

std::string identityOf(const std::string& path) {
    const std::string actual = platform::resolvePath(path);
    struct stat info {};
    if (::stat(platform::nativePath(actual).c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        throw platform::FileError(
            platform::systemErrorText(errno, platform::FileStep::Read, actual),
            {platform::OpenFailure::Kind::Other, errno, actual});
    }
    // The digest catches a change in place that the time of the last change is too coarse for.
    uint64_t digest = 0xcbf29ce484222325ULL;
    char buffer[65536];
    for (int64_t at = 0;;) {
        const std::size_t read = platform::peekFile(actual, at, buffer);
        for (std::size_t n = 0; n < read; ++n) {
            digest ^= static_cast<unsigned char>(buffer[n]);
            digest *= 0x100000001b3ULL;
        }
        if (read < sizeof buffer) break;
        at += static_cast<int64_t>(read);
    }
    return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino) + ':' +
           std::to_string(info.st_size) + ':' + std::to_string(info.st_mtim.tv_sec) + '.' +
           std::to_string(info.st_mtim.tv_nsec) + ':' + std::to_string(digest);
}

void deleteOrFail(const std::string& path) {
    if (!platform::deleteFile(path)) {
        const int error = errno;
        if (platform::fileExists(path)) {
            throw platform::FileError(
                platform::systemErrorText(error, platform::FileStep::Delete, path),
                {platform::OpenFailure::Kind::Other, error, path});
        }
    }
}

void deleteIfSame(const std::string& path, const std::string& identity) {
    if (identity.empty() || identityOf(path) != identity) return;
    deleteOrFail(path);
    platform::flushFolder(path.substr(0, path.find_last_of('/') + 1));
}

}  // namespace core
