// The mark of the A4 documents owed by a voucher paid at the till: read back as written, an
// invoice's mark beside it read as before, and a mark whose values leave their domains or
// disagree with each other refused.

#include "invoicing/owed_paid_documents.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "invoicing/owed_invoice_mark.h"
#include "platform/text.h"

namespace invoicing {
namespace {

using namespace platform::literals;
using Kind = InvoiceDocumentKind;

// A record of the document's layout: 84 bytes, the text padded with blanks.
std::string record(const std::string& text) {
    // The text may be at most 84 bytes: a longer one would wrap the unsigned subtraction and ask
    // for a huge string, which throws.
    return text + std::string(84 - text.size(), ' ');
}

// Header records 1 (title), 2 (number) and 10 (total), the others blank, and one print line.
std::string job(const std::string& title, const std::string& number, const std::string& total) {
    // Counted from one, as jobFits counts records when it cuts them out, so record 10 begins at
    // byte 9 * 84 = 756.
    std::string bytes;
    for (int n = 1; n <= 30; ++n) {
        bytes += record(n == 1 ? title : n == 2 ? number : n == 10 ? total : "");
    }
    // The print line makes 31 records, 2604 bytes. It is needed, for jobFits refuses a job with no
    // record beyond its header.
    return bytes + record("KAHVI                  1 KPL      13.50");
}

// The total stands twice and must agree: raw 135000 is 13.50, which the decoder formats to 14
// characters, follows with EUR and compares with the whole of record 10.
OwedPaidDocument cardDocument() {
    return {Kind::CardPaymentDocument, true, platform::Currency::fromRaw(135'000),
            job("KORTTIMAKSU", "@K01-000042", "         13.50EUR")};
}
// Left unstored, so it can stand second as well as alone. It carries the card document's number,
// since both are numbered by the one voucher.
OwedPaidDocument cashInvoice() {
    return {Kind::CashInvoice, false, platform::Currency::fromRaw(135'000),
            job("KÄTEISLASKU"_w, "@K01-000042", "         13.50EUR")};
}

// Voucher 000042 and till 01 must match @K01-000042 in both jobs. The cause is left out and so
// stays Stopped, which is written as no line at all.
OwedPaidDocuments soundMark() {
    return {"000042", "VAT=FI123", {cardDocument(), cashInvoice()}};
}

TEST(OwedPaidDocuments, AMarkReadsBackAsWritten) {
    // One and two documents, a first one stored and not yet stored, and totals above, below and at
    // zero, each under a title its sign allows. The causes stand only where the first document is
    // stored, as the decoder demands.
    const std::vector<OwedPaidDocuments> marks = {
        soundMark(),
        {"000042", "", {cashInvoice()}},
        {"000042",
         "L",
         {{Kind::CashInvoice, false, platform::Currency::fromRaw(-135'000),
           job("HYVITYS KÄTEISLASKU"_w, "@K01-000042", "        -13.50EUR")}}},
        {"000042",
         "",
         {{Kind::CashInvoice, true, platform::Currency::fromRaw(0),
           job("MYYNTITILIIN", "@K01-000042", "          0.00EUR")}}},
        {"000042", "VAT=FI123", {cardDocument(), cashInvoice()}, OwedCause::HandedOver},
        {"000042", "", {cardDocument()}, OwedCause::PrintFailed},
    };
    for (const OwedPaidDocuments& owed : marks) {
        const std::string bytes = encodeOwedPaidDocuments(owed);
        EXPECT_TRUE(isPaidDocumentsMark(bytes));
        // Compares every field, the cause and the job's bytes among them; an empty result fails
        // too.
        EXPECT_EQ(decodeOwedPaidDocuments(bytes, "01"), owed);
        // The invoice's reader takes none of it, and none of it is another till's.
        EXPECT_FALSE(decodeOwedInvoice(bytes));
        // The mark has no field for the till. For till 02 the decoder expects @K02-000042 in
        // record 2 and finds @K01-000042.
        EXPECT_FALSE(decodeOwedPaidDocuments(bytes, "02"));
    }
}

TEST(OwedPaidDocuments, AnInvoicesMarkStillReadsAsAnInvoices) {
    OwedInvoice invoice;
    invoice.voucher = "000007";
    invoice.invoiceNumber = 3;
    invoice.date = 45000;
    invoice.paymentCode = 6;
    invoice.invoiceText = "000001 15.03.2023\r\n";
    const std::string bytes = encodeOwedInvoice(invoice);
    // Both sorts of mark lie under one file name, and the heading alone parts them. Were this
    // true, owedToFinish would take a sound invoice's mark for a damaged one and set it aside.
    EXPECT_FALSE(isPaidDocumentsMark(bytes));
    EXPECT_EQ(decodeOwedInvoice(bytes), invoice);
    EXPECT_FALSE(decodeOwedPaidDocuments(bytes, "01"));
}

TEST(OwedPaidDocuments, AMarkWhoseValuesLeaveTheirDomainsOrDisagreeIsRefused) {
    // The encoder checks nothing, so a changed value is written in good layout with its right
    // length, and the refusal must come from the decoder's check of that value.
    const auto with = [](const std::function<void(OwedPaidDocuments&)>& change) {
        OwedPaidDocuments owed = soundMark();
        change(owed);
        return encodeOwedPaidDocuments(owed);
    };
    const std::string sound = with([](auto&) {});
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"voucher 000000", with([](auto& o) { o.voucher = "000000"; })},
        {"a voucher of five digits", with([](auto& o) { o.voucher = "00042"; })},
        {"another voucher than the documents'", with([](auto& o) { o.voucher = "000043"; })},
        {"no documents", with([](auto& o) { o.documents.clear(); })},
        {"the cash invoice before the card document",
         with([](auto& o) { std::swap(o.documents[0], o.documents[1]); })},
        {"two cash invoices", with([](auto& o) { o.documents[0] = cashInvoice(); })},
        {"the second stored before the first", with([](auto& o) {
             // The second entry's flag is what refuses this: documentsInOrder allows none stored
             // after the first.
             o.documents[0].stored = false;
             o.documents[1].stored = true;
         })},
        {"an invoice's kind", with([](auto& o) { o.documents[1].kind = Kind::Invoice; })},
        {"a total the header does not carry",
         with([](auto& o) { o.documents[1].total = platform::Currency::fromRaw(1'135'000); })},
        {"a refund's total under a sale's title", with([](auto& o) {
             // Total and record 10 change together and still agree, so only the title is wrong: a
             // negative total needs the refund's.
             o.documents[1].total = platform::Currency::fromRaw(-135'000);
             o.documents[1].job = job("KÄTEISLASKU"_w, "@K01-000042", "        -13.50EUR");
         })},
        {"the card document's title on the cash invoice",
         with([](auto& o) { o.documents[1].job = o.documents[0].job; })},
        {"another till's number", with([](auto& o) {
             o.documents[1].job = job("KÄTEISLASKU"_w, "@K02-000042", "         13.50EUR");
         })},
        {"a job of the header alone", with([](auto& o) { o.documents[1].job.resize(30 * 84); })},
        {"a job cut inside a record", with([](auto& o) { o.documents[1].job.pop_back(); })},
        {"a control byte in the print mode", with([](auto& o) { o.printMode = "A\r\nB"; })},
        {"another heading", "LASKU\r\n" + sound.substr(sound.find("\r\n") + 2)},
        {"a count past two",
         [&] {
             // The decoder reads the count with a limit of two, so it stops here, before any
             // document is read.
             std::string bytes = sound;
             bytes.replace(bytes.find("asiakirjat=2"), 12, "asiakirjat=3");
             return bytes;
         }()},
        {"a stored flag of 2",
         [&] {
             std::string bytes = sound;
             bytes.replace(bytes.find("tila=1"), 6, "tila=2");
             return bytes;
         }()},
        {"a total that is no number",
         [&] {
             // The new value is also six bytes long, so the length before it stays true. The
             // number ends at the point after 13, and totalOf refuses a text not used up to its
             // end.
             std::string bytes = sound;
             bytes.replace(bytes.find("summa=6:135000"), 14, "summa=6:13.500");
             return bytes;
         }()},
        {"a cause while the first document is not stored", with([](auto& o) {
             // The unstored cash invoice is now first and would be sound alone; the cause makes it
             // refused.
             o.documents.erase(o.documents.begin());
             o.cause = OwedCause::PrintFailed;
         })},
        {"bytes after the last document", sound + "x"},
        {"the mark cut short", sound.substr(0, sound.size() / 2)},
    };
    // Without this, a fault in the common sound mark would make every refusal below pass for the
    // wrong reason.
    ASSERT_TRUE(decodeOwedPaidDocuments(sound, "01"));
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(decodeOwedPaidDocuments(bytes, "01"));
    }
}

// A mark written before causes were kept, byte for byte as the till wrote it then, reads as one
// left by a stop and keeps its bytes; a cause is read only as one of the known, in its place.
TEST(OwedPaidDocuments, ACauseIsReadOnlyAsOneOfTheKnown) {
    // Blank records 3 to 9 and 11 to 30 put the total in record 10 and the print line in record
    // 31.
    const std::string job = record("KÄTEISLASKU"_w) + record("@K01-000042") +
                            std::string(7 * 84, ' ') + record("         13.50EUR") +
                            std::string(20 * 84, ' ') + record("KAHVI");
    // Spelled out and not encoded, so that a change of the encoder's layout shows here instead of
    // changing both sides alike.
    const std::string earlier =
        "MAKSETUT ASIAKIRJAT\r\ntosite=000042\r\ntulostus=0:\r\n"
        "asiakirjat=1\r\nlaji=" +
        std::to_string(static_cast<int>(Kind::CashInvoice)) +
        "\r\ntila=1\r\nsumma=6:135000\r\ntyo=" + std::to_string(job.size()) + ":" + job + "\r\n";
    const std::optional<OwedPaidDocuments> read = decodeOwedPaidDocuments(earlier, "01");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->cause, OwedCause::Stopped);
    EXPECT_EQ(encodeOwedPaidDocuments(*read), earlier);
    // The cause belongs between the voucher and the print mode, the one place where readCause
    // looks for it.
    const std::size_t at = earlier.find("tulostus=");
    const auto withCause = [&](const std::string& line) {
        return earlier.substr(0, at) + line + earlier.substr(at);
    };
    // In turn: zero, which is never written because a stop has no line; a number past the last
    // cause; no digits; a line end without its carriage return; and a letter after the digits.
    for (const char* cause : {"syy=0\r\n", "syy=3\r\n", "syy=\r\n", "syy=1\n", "syy=01x\r\n"}) {
        SCOPED_TRACE(cause);
        EXPECT_FALSE(decodeOwedPaidDocuments(withCause(cause), "01"));
    }
    // After the print mode it is out of its place.
    const std::size_t count = earlier.find("asiakirjat=");
    // By then the missing line has been read as a stop, and the decoder wants the count where it
    // meets the cause.
    EXPECT_FALSE(decodeOwedPaidDocuments(
        earlier.substr(0, count) + "syy=2\r\n" + earlier.substr(count), "01"));
    // The entry has tila=1, so a cause is allowed, and 2 is the highest one known.
    const std::optional<OwedPaidDocuments> handed =
        decodeOwedPaidDocuments(withCause("syy=2\r\n"), "01");
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->cause, OwedCause::HandedOver);
}

}  // namespace
}  // namespace invoicing
