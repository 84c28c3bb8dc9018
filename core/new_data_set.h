#pragma once
// A new data set: what a data-set folder receives at its first login, when its DALMO.000 holds no
// record (or fewer than a finished data set holds).

#include <cstdint>

namespace core {

struct Till;

// Records of DALMO.000 in a finished data set: the control record and the four settings records.
inline constexpr int32_t kSystemRecordCount = 5;

// Makes the data-set folder a working data set: the five system records of DALMO.000 with their
// defaults, the main user "SYS" with every right as record 1 of DALMO.002 with its index entry and
// journal record 1, and the payment-card tables shipped beside the program (dalmo.vro, dalmo.ltu
// and dalmo.kty become DALMO.012, DALMO.008 and DALMO.009, replacing any files of those names).
// Needs the write-mode bracket open and leaves it open. The system records are written last, once
// everything else is on the disk: a DALMO.000 shorter than kSystemRecordCount records is a data set
// whose creation was cut short, and making it again over what it holds completes it. A shipped
// table missing from the program folder is named in a message and left out: the data set is
// created without it. Other failures throw.
void createDefaultDatabase(Till& till);

}  // namespace core
