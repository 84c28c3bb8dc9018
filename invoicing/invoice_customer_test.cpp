/*
 * Checks reading an invoice customer by record number against a small register on disk. The
 * fixture writes two customers, so 1 and 2 are the valid numbers. Known numbers must give the key
 * and its information without a box, others exactly one box and no customer.
 */
#include "invoicing/invoice_customer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "tests/support/register_data_set.h"
#include "tests/support/till_fixture.h"

namespace invoicing {
namespace {

using platform::literals::operator""_w;

class InvoiceCustomerTill {
  public:
    // Records are numbered in the order they are added: the sale without a customer is 1 and
    // Virtanen is 2. The register is written before the data files are set up from it.
    InvoiceCustomerTill() {
        data.key("A*");
        data.key("AVIRTANEN OY", "Virtanen Oy\r\nKatu 1", "XML=003712");
        data.write(t->dataFolder);
        core::manageDataFiles(*t, 0);
    }
    testing_support::TestTill t;
    testing_support::RegisterDataSet data;
};

TEST(InvoiceCustomer, TheKeyAndItsInformationByRecordNumber) {
    InvoiceCustomerTill c;
    const auto customer = readInvoiceCustomer(*c.t, 2);
    ASSERT_TRUE(customer.has_value());
    EXPECT_EQ(invoiceCustomerCode(customer->key), "VIRTANEN OY");
    EXPECT_EQ(customer->info.infoText.trimmed(), "Virtanen Oy\r\nKatu 1");
    EXPECT_EQ(customer->info.notesText.trimmed(), "XML=003712");

    const auto noCustomer = readInvoiceCustomer(*c.t, 1);
    ASSERT_TRUE(noCustomer.has_value());
    EXPECT_EQ(invoiceCustomerCode(noCustomer->key), "*");
    EXPECT_TRUE(c.t.boxes.shown().empty());
}

TEST(InvoiceCustomer, AnUnknownRecordIsToldNamingTheKeyFile) {
    // With two records in the file, 3 is the first number past its end; 0 and -1 lie before its
    // start.
    for (const int32_t number : {0, 3, -1}) {
        SCOPED_TRACE(number);
        InvoiceCustomerTill c;
        EXPECT_FALSE(readInvoiceCustomer(*c.t, number).has_value());
        ASSERT_EQ(c.t.boxes.shown().size(), 1u);
        const std::string& prompt = c.t.boxes.shown()[0].prompt;
        EXPECT_NE(prompt.find(c.t->dataFolder + "DALMO.005"), std::string::npos) << prompt;
        EXPECT_NE(prompt.find(platform::w("Asiakirjaa ei tehty")), std::string::npos) << prompt;
    }
}

}  // namespace
}  // namespace invoicing
