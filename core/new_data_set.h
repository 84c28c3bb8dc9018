#pragma once
// A new data set: what a data-set folder receives at its first login, when its DALMO.000 holds no
// record.

namespace core {

struct Till;

// Makes the data-set folder a working data set: the five system records of DALMO.000 with their
// defaults, the main user "SYS" with every right as record 1 of DALMO.002 with its index entry and
// journal record 1, and the payment-card tables shipped beside the program (dalmo.vro, dalmo.ltu
// and dalmo.kty become DALMO.012, DALMO.008 and DALMO.009, replacing any files of those names).
// Needs the write-mode bracket open and leaves it open; the system records are on disk before
// anything else is written. A shipped table missing from the program folder is named in a message
// and left out: the data set is created without it. Other failures throw.
void createDefaultDatabase(Till& till);

}  // namespace core
