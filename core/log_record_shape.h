#pragma once
// What the records without money look like in the fields they leave empty. A record of another
// kind whose type letter was written over keeps its own fields: its amounts, links and texts tell
// it from the kind its letter now names, so that it is named as damaged rather than read as a
// session event, a day's end or a text.

#include "core/log_record.h"

namespace core {

// The amounts, the account event kind, the customer link and the document text empty (the text
// blank, or zero bytes as the data set's first record leaves it): what a record that moves no
// money leaves of them.
bool leavesMoneyFieldsEmpty(const LogRecord& record);

// A session event ("3" to "7") as the user log writes it: no money, no key, no supplier link;
// only the log-out "6" carries the day-closed mark (attribute 1 and the day's start in extra, or
// the earlier mark -1 in the key field). The log-out names the user logged out, and it and the
// end of a session that was left open name their user in the line number too.
bool isSessionEventShape(const LogRecord& record);

// A log-out "6" in every field that the user log writes for it.
bool isLogOutShape(const LogRecord& record);

// A text line as the sale and the notes write it: Windows-1252 text, no control bytes. The bytes
// of an amount or a link are never all text, so a money record read as a text record fails.
bool isTextLine(std::string_view text);

}  // namespace core
