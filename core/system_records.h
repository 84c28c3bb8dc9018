#pragma once
// The system records of DALMO.000 in memory, kept in step with the other tills, and the lookup
// lists of the card tables that go with them.

namespace core {

struct Till;

// Reads records 1 to 5 of the open DALMO.000 (slot 6) into controlRecord, storeRecord,
// receiptSettings, bankSettings and invoiceSettings; a record the file does not hold leaves its
// memory copy as it was.
void readSystemRecords(Till& till);

// Rereads record 1 and, when the settings were changed since this till last loaded them
// (ControlRecord::settingsChangedTime later than Till::settingsLoadedTime, or never loaded),
// reloads them inside the write-mode bracket: record 1 again, records 4 and 5 (kept as they are
// on a till with another data folder and a till id that is not a number above 0), the lookup
// lists and the settings pages. Otherwise nothing but record 1 is touched.
void refreshSystemRecords(Till& till);

// Reads the card tables (Till::cardTables) from the card text files of the data folder: the card
// terms of DALMO.011 (lines beginning with a digit, 79 characters, one line per card prefix and
// usage code, the first 11 characters), the bank codes of DALMO.008 (29 characters) and the
// connection terms of DALMO.010 (72 characters), both the lines whose third character is ":". A
// missing file leaves its table empty.
void fillLookupLists(Till& till);

}  // namespace core
