#pragma once
// The tills of the data set: which till ids a record of the journal may carry. Another till is
// known by its lock file or day marker in the data folder, or by a session event of it in the
// journal (a login, a hand-over, a log-out, a close): the purge deletes the other tills' lock files
// and markers but keeps an open day with the login that began it, so a till is not forgotten
// until it logs in again. A settled record of any other till id was written over.

#include <set>
#include <string>
#include <string_view>

#include "core/log_record.h"
#include "platform/file.h"

namespace core {

struct Till;

// The till ids that lock files (DALMO.<till>H) and day markers (DALMO.<till>@) in the folder
// name, in capitals.
std::set<std::string> tillsNamedInFolder(const std::string& folder);

// Whether the record is a session event of the user log ("3" to "7").
bool isSessionEvent(const LogRecord& record);

class DataSetTills {
  public:
    // This till and those the data folder names by their lock files and markers.
    explicit DataSetTills(const Till& till);

    // Takes the till of a session event; for a pass that reads the journal anyway.
    void note(const LogRecord& record);

    // The till id as a record carries it, whatever the case.
    bool contains(std::string_view tillId) const;
    // The same, or a session event of it in the journal. The journal is read from its end
    // backwards only until such an event is found, noting every session event passed; a later
    // question goes on from there, so that the journal is read at most once. A till that still
    // works has a session event near the end: a day close at the end of a long journal reads
    // only its last records.
    bool containsReadingJournal(const platform::File& journal, std::string_view tillId);

  private:
    std::set<std::string> tills_;
    // The records from the journal's start up to this one are not read yet; -1 before the first
    // read.
    int32_t unread_ = -1;
};

}  // namespace core
