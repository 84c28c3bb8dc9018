#pragma once
// The listing producer's own copies of the records it reads, apart from the record store's shared
// buffers and the report engine's, so that a listing never disturbs what a window or another pass
// holds. They live as long as the till and keep what the last listing read.

#include <string>

#include "core/key_record.h"
#include "core/log_record.h"
#include "customers/key_info_record.h"
#include "products/product_record.h"
#include "users/person_record.h"

namespace reports::engine {

struct ListingBuffers {
    // The key being listed (from the sorted key register) and its information record.
    core::KeyRecord listingKeyRecord;
    customers::KeyInfoRecord listingKeyInfo;
    // The answer of the limit list for the key's group or the key itself, while a key is tested.
    std::string limitMark = " ";
    // The journal line being listed, its product as it was at the line's time, and the person
    // of the personnel listing.
    core::LogRecord listingLogRecord;
    products::ProductRecord listingProduct;
    users::PersonRecord listingPerson;
};

}  // namespace reports::engine
