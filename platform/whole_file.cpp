#include "platform/whole_file.h"

#include "platform/file.h"

namespace platform {
namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace

bool replaceFileWhole(const std::string& path, std::string_view bytes, bool flushed,
                      std::string* cause) {
    const std::string work = path + "~";
    try {
        {
            File file = File::open(work, Access::ReadWrite, Share::DenyWrite, Create::IfMissing);
            file.truncate(0);
            file.writeAt(0, bytes);
            if (flushed) file.sync();
        }
        renameFile(work, path);
        if (flushed) flushFolder(folderOf(path));
        return true;
    } catch (const FileError& error) {
        deleteFile(work);
        if (cause != nullptr) *cause = error.what();
        return false;
    }
}

}  // namespace platform
