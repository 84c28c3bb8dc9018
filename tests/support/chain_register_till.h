#pragma once
// A till that asks the chain's register: a data set with the key headers, the party windows of the
// sale and the goods receipt and the product window, the chain "K12" set and its service on a
// local server, every lookup switched on. Header-only: the test support library does not link
// the windows.

#include "core/till.h"
#include "platform/internet_connection.h"
#include "tests/support/local_http_server.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

struct ChainRegisterTill {
    ChainRegisterTill() {
        writeNumberedMessages(*t);
        t->app = &t.app;
        t->defaultVatRateText = "24";
        t->internetConnection = &connection;
        t->transactionTime = t.clock->now();
        for (const char* key : {"H*", "R*", "S*", "A*", "C*", "G*"}) data.addKey(key);
        t->registry.set("NoxNet", "Ketju", "K12");
        t->registry.set("NoxNet", "Osoite", server.address());
        for (const char* lock : {"Asiakaslukko", "Toimittajalukko", "Tuotelukko"})
            t->registry.set("Asiakas", lock, "On");
    }

    TestTill t;
    ProductDataSet data{t};
    LocalHttpServer server;
    platform::FakeInternetConnection connection;
};

}  // namespace testing_support
