#pragma once
// The increment files DALMO.@nn of the card blacklist as one import sees them. Nothing of them
// changes on the disk before the import's bracket commits: a block merged into its increment is
// written as the run's new version DALMO.onn, and an increment the run deletes is only marked;
// at the commit the new versions take the increments' names and the deleted go, all or nothing
// with the rest of the import.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace core {
struct Till;
}  // namespace core

namespace cards {

class BlacklistIncrements {
  public:
    // The increments of the data folder as they are now.
    explicit BlacklistIncrements(std::string dataFolder);

    // The file holding block `code`'s increment for this run, "" when it has none.
    std::string current(const std::string& code) const;
    bool exists(const std::string& code) const { return !current(code).empty(); }
    void drop(const std::string& code);
    void dropAll();
    // The file to which the block's new increment goes (DALMO.o<code>), noted in the bracket's
    // journal so that a rollback removes it.
    std::string renewed(core::Till& till, const std::string& code);
    // The increments of the run, in the order the folder lists their names.
    std::vector<std::string> currentFiles() const;

    // Inside the bracket: the deletes and renames that make the run's increments the folder's at
    // the commit.
    void commit(core::Till& till) const;
    // Inside the bracket: every increment of the folder deleted at the commit, and the run's new
    // versions dropped now.
    void discard(core::Till& till) const;

  private:
    std::string incrementPath(const std::string& code) const;
    std::string versionPath(const std::string& code) const;

    std::string folder_;
    // Block codes, upper-cased, of the increments found, those the run deleted and those it wrote.
    std::set<std::string> found_;
    std::set<std::string> dropped_;
    std::set<std::string> renewed_;
};

}  // namespace cards
