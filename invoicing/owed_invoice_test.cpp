// The owed invoice's mark read back as written, whatever bytes its texts hold, and a mark cut
// short anywhere refused.

#include "invoicing/owed_invoice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "invoicing/owed_print_words.h"
#include "platform/text.h"

namespace invoicing {
namespace {

using namespace platform::literals;

// A mark whose texts imitate the layout around them: equals signs, colons, line ends and a whole
// "teksti=3:abc" field, beside an empty text. They read back only if the reader goes by the length
// written before each text and not by searching for a separator. `stored` also switches
// hasGoodsLines and the print mode, so the two variants cover both values of each.
OwedInvoice awkwardMark(bool stored) {
    OwedInvoice owed;
    owed.voucher = "004711";
    owed.kind = InvoiceDocumentKind::InternalInvoice;
    owed.invoiceNumber = 99999;
    owed.date = 45000.5;
    owed.sellerName = "MATTI=MEIKÄLÄINEN"_w;
    owed.paymentTerm = "14 PV NETTO\r\n7:";
    owed.customerReference = "";
    owed.deliveryDate = "15.03.2023";
    owed.paymentCode = 6;
    owed.hasGoodsLines = stored;
    owed.customerFrameCaption = "Merkintä: 12:34"_w;
    owed.customerGroup = "SISÄINEN"_w;
    owed.detailCaption = "teksti=3:abc\r\n";
    // Has to pass the reader's own check of the invoice text: the header's first six characters
    // give customer key 42, and the long line must fit the invoice's line width.
    owed.invoiceText = "000042 15.03.2023\r\n" + std::string(98, 'X') + "\r\n";
    owed.stored = stored;
    owed.printMode = stored ? "VAT=FI123" : "";
    return owed;
}

// An offer's or order's mark: the voucher series may still stand at 0.
OwedInvoice printMark(InvoiceDocumentKind kind, long paymentCode) {
    // Built on the variant that is not stored, because an offer or order under the stored heading
    // is refused. paymentCode is a parameter so that a test can also pair a kind with a code that
    // is not its own.
    OwedInvoice owed = awkwardMark(false);
    owed.voucher = "000000";
    owed.kind = kind;
    owed.invoiceNumber = 1;
    owed.paymentCode = paymentCode;
    return owed;
}

// Takes the mark by value, so the caller's mark keeps its cause.
OwedInvoice withCause(OwedInvoice owed, OwedCause cause) {
    owed.cause = cause;
    return owed;
}

TEST(OwedInvoiceMark, ReadsBackAsWrittenAndRefusesEveryCut) {
    const std::pair<const char*, OwedInvoice> marks[] = {
        {"to make", awkwardMark(false)},
        {"stored", awkwardMark(true)},
        {"offer", printMark(InvoiceDocumentKind::Offer, 89)},
        {"order confirmation", printMark(InvoiceDocumentKind::OrderConfirmation, 99)},
        {"stored, not printed", withCause(awkwardMark(true), OwedCause::PrintFailed)},
        {"stored, handed over", withCause(awkwardMark(true), OwedCause::HandedOver)},
        {"offer not printed",
         withCause(printMark(InvoiceDocumentKind::Offer, 89), OwedCause::PrintFailed)},
        {"order handed over",
         withCause(printMark(InvoiceDocumentKind::OrderConfirmation, 99), OwedCause::HandedOver)},
    };
    for (const auto& [name, owed] : marks) {
        SCOPED_TRACE(name);
        const std::string bytes = encodeOwedInvoice(owed);
        // The defaulted operator== compares each field, so a field that is written but not read
        // back fails here. ASSERT ends the test at once, as the cuts below prove nothing about a
        // mark that is refused whole.
        ASSERT_EQ(decodeOwedInvoice(bytes), owed);
        // Tries each length from 0 to one byte short of the whole. The last cut loses only the
        // final line feed and must still be refused.
        for (std::size_t length = 0; length < bytes.size(); ++length)
            EXPECT_FALSE(decodeOwedInvoice(bytes.substr(0, length))) << length;
        EXPECT_FALSE(decodeOwedInvoice(bytes + "x"));
    }
}

// A value outside the domain of its kind: an offer's mark never moves money as an invoice's
// does, nor an invoice's read as an offer's.
TEST(OwedInvoiceMark, RefusesAKindWithAnotherKindsValues) {
    // Works on a copy, so that each row below differs from a readable mark in one value and its
    // refusal can be laid to that value.
    const auto changed = [](OwedInvoice owed, const auto& change) {
        change(owed);
        return owed;
    };
    // The rows are stopped at different steps: wrong codes in readSaleFacts, voucher 000000, the
    // delivery note and number 0 in readNumbers, the stored offer and the cause without a stored
    // invoice in decodeOwedInvoice itself.
    const std::pair<const char*, OwedInvoice> marks[] = {
        {"an offer made by the invoice's code", printMark(InvoiceDocumentKind::Offer, 6)},
        {"an offer made by the order's code", printMark(InvoiceDocumentKind::Offer, 99)},
        {"an order made by the offer's code",
         printMark(InvoiceDocumentKind::OrderConfirmation, 89)},
        {"an invoice made by the offer's code",
         changed(awkwardMark(false), [](OwedInvoice& o) { o.paymentCode = 89; })},
        {"an invoice of voucher 000000",
         changed(awkwardMark(false), [](OwedInvoice& o) { o.voucher = "000000"; })},
        {"an offer marked stored", changed(printMark(InvoiceDocumentKind::Offer, 89),
                                           [](OwedInvoice& o) { o.stored = true; })},
        {"a delivery note",
         changed(awkwardMark(false),
                 [](OwedInvoice& o) { o.kind = InvoiceDocumentKind::DeliveryNote; })},
        {"offer number 0", changed(printMark(InvoiceDocumentKind::Offer, 89),
                                   [](OwedInvoice& o) { o.invoiceNumber = 0; })},
        {"an invoice still to make with a cause",
         withCause(awkwardMark(false), OwedCause::PrintFailed)},
    };
    for (const auto& [name, owed] : marks) {
        SCOPED_TRACE(name);
        // The encoder checks nothing and writes these values as they are, so the refusal comes
        // from the decoder.
        EXPECT_FALSE(decodeOwedInvoice(encodeOwedInvoice(owed)));
    }
}

// A mark written before causes were kept, byte for byte as the till wrote it then, reads as one
// left by a till that stopped; a cause outside the known ones is refused.
TEST(OwedInvoiceMark, ACauseIsReadOnlyAsOneOfTheKnown) {
    // Spelled out by hand and not made by the encoder, so a change of layout made on both sides at
    // once still fails here. The number before a colon counts bytes: "000001 15.03.2023" is 17,
    // and its line end makes the 19 of teksti.
    const std::string earlier = std::string("LASKU TALLENNETTU\r\n") +
                                "tosite=000001\r\nlaji=1\r\nnumero=1\r\npaiva=5:45000\r\n" +
                                "koodi=6\r\nrivit=1\r\nmyyja=0:\r\nehto=0:\r\nviite=0:\r\n" +
                                "toimitus=0:\r\nkehys=0:\r\nryhma=0:\r\nlisa=0:\r\n" +
                                "teksti=19:000001 15.03.2023\r\n\r\ntulostus=0:\r\n";
    const std::optional<OwedInvoice> read = decodeOwedInvoice(earlier);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->cause, OwedCause::Stopped);
    // Writing the mark again must give the same bytes, which holds only while no cause field is
    // written for Stopped.
    EXPECT_EQ(encodeOwedInvoice(*read), earlier);
    // The cause stands just before the print mode, so each variant is made by inserting it at this
    // position.
    const std::size_t at = earlier.find("tulostus=");
    // In turn: the value that is never written, one above HandedOver, no digits, a line end
    // without its carriage return, and a stray letter after the digits.
    for (const char* cause : {"syy=0\r\n", "syy=3\r\n", "syy=\r\n", "syy=1\n", "syy=01x\r\n"}) {
        SCOPED_TRACE(cause);
        EXPECT_FALSE(decodeOwedInvoice(earlier.substr(0, at) + cause + earlier.substr(at)));
    }
    // Accepted because the heading says the invoice is stored; under the plain heading an invoice
    // with the same cause would be refused.
    const std::optional<OwedInvoice> handed =
        decodeOwedInvoice(earlier.substr(0, at) + "syy=2\r\n" + earlier.substr(at));
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->cause, OwedCause::HandedOver);
}

// What the start's question says kept each kind's print owed, by the mark's cause.
TEST(OwedInvoiceMark, TheStartsWordsSayTheCauseTheMarkHolds) {
    struct Case {
        InvoiceDocumentKind kind;
        OwedCause cause;
        std::string words;
    };
    const Case cases[] = {
        {InvoiceDocumentKind::Invoice, OwedCause::Stopped,
         ", mutta kassa pysähtyi ennen kuin lasku ehti tulostukseen"_w},
        {InvoiceDocumentKind::Invoice, OwedCause::PrintFailed,
         ", mutta lasku ei tulostunut: tulostusohjelma ei ottanut sitä tai levy ei toiminut, "
         "kuten silloin kerrottiin"_w},
        {InvoiceDocumentKind::Invoice, OwedCause::HandedOver,
         ", ja lasku annettiin tulostukseen, mutta sen tulostusmerkintää ei voitu poistaa, joten "
         "ei tiedetä, tulostuiko se"_w},
        {InvoiceDocumentKind::Offer, OwedCause::Stopped,
         ", mutta kassa pysähtyi ennen kuin se ehti tulostukseen"_w},
        {InvoiceDocumentKind::Offer, OwedCause::PrintFailed,
         ", mutta se ei tulostunut: tulostusohjelma ei ottanut sitä tai levy ei toiminut, kuten "
         "silloin kerrottiin"_w},
        {InvoiceDocumentKind::OrderConfirmation, OwedCause::Stopped,
         ", mutta kassa pysähtyi ennen kuin sen tilausvahvistus ehti tulostukseen"_w},
        {InvoiceDocumentKind::OrderConfirmation, OwedCause::HandedOver,
         ", ja sen tilausvahvistus annettiin tulostukseen, mutta sen tulostusmerkintää ei voitu "
         "poistaa, joten ei tiedetä, tulostuiko se"_w},
    };
    for (const Case& c : cases) {
        // An invoice can hold a cause other than Stopped only when stored, while an offer or order
        // must not be stored, so the two come from different makers.
        OwedInvoice owed = c.kind == InvoiceDocumentKind::Invoice
                               ? awkwardMark(true)
                               : printMark(c.kind, c.kind == InvoiceDocumentKind::Offer ? 89 : 99);
        // awkwardMark makes an internal invoice; this turns it into a plain one. Its payment code
        // stays valid, as both invoice kinds share one.
        owed.kind = c.kind;
        owed.cause = c.cause;
        SCOPED_TRACE(platform::toUtf8(c.words));
        // The words are taken from the mark read back, so they rest on what its bytes keep.
        const std::optional<OwedInvoice> read = decodeOwedInvoice(encodeOwedInvoice(owed));
        ASSERT_TRUE(read);
        EXPECT_EQ(leftUnprintedWords(*read), c.words);
        if (c.kind != InvoiceDocumentKind::Invoice) {
            // Holds for each cause in the table, not just Stopped: `stopped` carries the words of
            // the cause the mark holds.
            EXPECT_EQ(printWordsOf(*read).stopped, c.words);
        }
    }
}

}  // namespace
}  // namespace invoicing
