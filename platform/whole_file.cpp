/*
 * Writes the new bytes beside the file under its work name and renames them over it. The order
 * matters: the work name is cleared first, the bytes are complete before the rename, and the
 * folder is flushed after it. A FileError on the way becomes the cause in the result instead of
 * reaching the caller.
 */
#include "platform/whole_file.h"

#include "platform/file.h"

namespace platform {
namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace

std::string wholeFileWorkName(const std::string& path) {
    return path + "~";
}

WholeFileReplace replaceFileWhole(const std::string& path, std::string_view bytes, bool flushed) {
    const std::string work = wholeFileWorkName(path);
    WholeFileReplace replace;
    try {
        replace.cleared = clearWorkName(work);
        {
            File file = File::open(work, Access::ReadWrite, Share::DenyWrite, Create::IfMissing);
            // Emptied because a work file left by an earlier run may be longer than the new bytes.
            file.truncate(0);
            file.writeAt(0, bytes);
            if (flushed) file.sync();
        }
        renameFile(work, path);
        if (flushed) flushFolder(folderOf(path));
        replace.written = true;
    } catch (const FileError& error) {
        // Only a file of the write's own: what could not be moved aside is no work of ours.
        if (!notPlainFileAt(work)) deleteFile(work);
        replace.cause = error.what();
    }
    return replace;
}

}  // namespace platform
