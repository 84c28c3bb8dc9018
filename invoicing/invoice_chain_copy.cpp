#include "invoicing/invoice_chain_copy.h"

#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"

namespace invoicing {

namespace {

// Written beside its final name and then renamed, so that the chain's transfer never takes a
// part of it.
void putChainCopy(const std::string& from, const std::string& to) {
    const std::string content = platform::File::openSharedRead(from).readAll();
    const std::string partial = to + ".tmp";
    {
        platform::File copy =
            platform::File::open(partial, platform::Access::ReadWrite, platform::Share::DenyAll,
                                 platform::Create::IfMissing);
        copy.truncate(0);
        copy.writeAt(0, content);
        copy.sync();
    }
    platform::renameFile(partial, to);
    platform::flushFolder(to.substr(0, to.find_last_of('/') + 1));
}

}  // namespace

std::string chainCopyName(const std::string& shopId, const std::string& fileName) {
    return "id_000_" + shopId + "_" + fileName;
}

void uploadInvoiceCopyToChain(core::Till& till, const std::string& documentPath,
                              const std::string& title) {
    if (title != "LASKU" && title != "HYVITYSLASKU") return;
    const std::string shopId = till.registry.get("NoxNet", platform::w("Myymälä"), "");
    if (shopId.empty()) return;
    const std::string fileName = documentPath.substr(documentPath.find_last_of('/') + 1);
    const std::string folder = till.dataFolder + "upload/";
    if (!platform::folderExists(folder) || !platform::fileExists(documentPath)) return;
    try {
        putChainCopy(documentPath, folder + chainCopyName(shopId, fileName));
    } catch (const platform::FileError&) {
        // The chain's transfer has no part in the sale: a copy it misses is its own to ask for.
        platform::deleteFile(folder + chainCopyName(shopId, fileName) + ".tmp");
    }
}

}  // namespace invoicing
