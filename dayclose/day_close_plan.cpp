/*
 * Encodes a day close's plan as a text of named, length-prefixed fields, decodes it again, checks
 * paths the plan names and replaces the till's plan file. encodeDayClosePlan and
 * decodeDayClosePlan go through the same names in the same order, so a change to one needs the
 * same change in the other. The reader first splits the bytes and compares the checksum, and only
 * then hands out fields by name. Its first failure sticks, so the decoder reads straight through
 * and asks once, at the end, whether all went well.
 */
#include "dayclose/day_close_plan.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <utility>

#include "core/data_subfolders.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/confined_path.h"

namespace dayclose {

namespace {

constexpr std::string_view kHeader = "NOXWIN PAIVAN LOPETUS 1\r\n";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kChecksum = "tarkiste";
constexpr int64_t kLargestFile = std::numeric_limits<int64_t>::max();

// FNV-1a over the bytes, in 16 hexadecimal digits: a plan cut short or changed by hand does not
// pass for a plan.
std::string checksumOf(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        // Without the cast, a byte above 0x7F would be sign-extended where char is signed and give
        // another hash, so a plan with such letters would not read back on another platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char text[17];
    // Leading zeros are kept, so the text is 16 digits for any hash, and the 17th character of the
    // buffer holds the terminator.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

class FieldWriter {
  public:
    FieldWriter() : out_(kHeader) {}

    void put(std::string_view name, std::string_view value) {
        // The length is what lets a value hold blanks and line ends: put("rivi", "abc") appends
        // "rivi 3", CR LF, "abc", CR LF. The name has no such protection, as the reader ends it at
        // the first blank.
        out_.append(name).append(" ").append(std::to_string(value.size())).append(kLineEnd);
        out_.append(value).append(kLineEnd);
    }
    void putNumber(std::string_view name, int64_t value) { put(name, std::to_string(value)); }

    void putBatch(std::string_view prefix, const ExportBatch& batch) {
        const std::string p(prefix);
        put(p + ".polku", batch.path);
        put(p + ".rivit", batch.bytes);
        // No count of messages is written. The reader knows another message follows when the next
        // field is ".tyyli", so the style must stay the first field of each.
        for (const ExportMessage& message : batch.messages) {
            putNumber(p + ".tyyli", message.style);
            put(p + ".otsikko", message.title);
            put(p + ".teksti", message.prompt);
        }
    }

    void putAppend(std::string_view prefix, const PlannedAppend& append) {
        const std::string p(prefix);
        put(p + ".polku", append.path);
        putNumber(p + ".pituus", append.lengthBefore);
        put(p + ".rivit", append.bytes);
        putNumber(p + ".valmis", append.done ? 1 : 0);
    }

    // The fields written, sealed by the checksum of all before it.
    std::string take() {
        // The argument is computed before put() appends anything, so the checksum covers the
        // header and the fields so far but not its own field. The text is then moved out, which
        // ends the writer's use.
        put(kChecksum, checksumOf(out_));
        return std::move(out_);
    }

  private:
    std::string out_;
};

std::optional<int64_t> wholeNumber(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The number must fill the whole text: "12" and "-2" pass, while "", "12x", " 12", "+5" and a
    // value beyond 64 bits give nullopt.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

// The fields in file order, read one after the other by name; any field out of its place, or a
// value that is not what its name calls for, spoils the whole reading.
class FieldReader {
  public:
    // Splits everything up front and copies names and values, so the reader does not need `bytes`
    // once it is constructed.
    explicit FieldReader(std::string_view bytes) {
        if (!bytes.starts_with(kHeader)) {
            failed_ = true;
            return;
        }
        const std::string_view all = bytes;
        bytes.remove_prefix(kHeader.size());
        std::size_t lastStart = 0;
        while (!bytes.empty() && !failed_) {
            // Keeps the offset at which the latest field begins. After the loop that is the start
            // of the checksum field, and the bytes before it are those the writer hashed.
            lastStart = all.size() - bytes.size();
            readField(bytes);
        }
        if (failed_ || fields_.empty() || fields_.back().first != kChecksum ||
            fields_.back().second != checksumOf(all.substr(0, lastStart))) {
            failed_ = true;
            return;
        }
        // With the checksum gone, whole() can compare the read position with the plan's own fields
        // alone.
        fields_.pop_back();
    }

    // Looks at the next field without consuming it, which is how optional and repeated fields are
    // recognised. It is false after a failure, so the loops built on it end.
    bool at(std::string_view name) const {
        return !failed_ && next_ < fields_.size() && fields_[next_].first == name;
    }
    std::string text(std::string_view name) {
        if (!at(name)) {
            failed_ = true;
            return {};
        }
        return fields_[next_++].second;
    }
    int64_t number(std::string_view name, int64_t lowest, int64_t highest) {
        // A missing field comes back from text() as "", which wholeNumber refuses, so both kinds
        // of error end in the same branch.
        const std::optional<int64_t> value = wholeNumber(text(name));
        if (!value || *value < lowest || *value > highest) {
            failed_ = true;
            return 0;
        }
        return *value;
    }
    int32_t number32(std::string_view name) {
        // The cast loses nothing, since number() has already refused values outside the 32-bit
        // range.
        return static_cast<int32_t>(
            number(name, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    }

    ExportBatch batch(std::string_view prefix) {
        const std::string p(prefix);
        ExportBatch batch;
        batch.path = text(p + ".polku");
        batch.bytes = text(p + ".rivit");
        while (at(p + ".tyyli")) {
            ExportMessage& message = batch.messages.emplace_back();
            message.style = number32(p + ".tyyli");
            message.title = text(p + ".otsikko");
            message.prompt = text(p + ".teksti");
        }
        return batch;
    }

    PlannedAppend append(std::string_view prefix) {
        const std::string p(prefix);
        PlannedAppend append;
        append.path = text(p + ".polku");
        // The lowest value is kNotBegun, so -2 and -1 pass with their special meanings and -3
        // spoils the reading.
        append.lengthBefore = number(p + ".pituus", kNotBegun, kLargestFile);
        append.bytes = text(p + ".rivit");
        append.done = number(p + ".valmis", 0, 1) == 1;
        return append;
    }

    // True when every field was read, each as its name calls for.
    bool whole() const { return !failed_ && next_ == fields_.size(); }

  private:
    void readField(std::string_view& bytes) {
        const std::size_t headEnd = bytes.find(kLineEnd);
        const std::size_t blank = bytes.find(' ');
        // A blank found after the first line end belongs to a later line, so the head itself has
        // no length and is refused.
        if (headEnd == std::string_view::npos || blank == std::string_view::npos ||
            blank > headEnd) {
            failed_ = true;
            return;
        }
        const std::optional<int64_t> length =
            wholeNumber(bytes.substr(blank + 1, headEnd - blank - 1));
        const std::size_t valueStart = headEnd + kLineEnd.size();
        // The sum is made unsigned, where even the largest int64_t plus 2 does not overflow. This
        // bound must come before the substr below it, which throws when its start lies past the
        // end.
        if (!length || *length < 0 ||
            static_cast<uint64_t>(*length) + kLineEnd.size() > bytes.size() - valueStart ||
            bytes.substr(valueStart + static_cast<std::size_t>(*length), kLineEnd.size()) !=
                kLineEnd) {
            failed_ = true;
            return;
        }
        const auto size = static_cast<std::size_t>(*length);
        fields_.emplace_back(std::string(bytes.substr(0, blank)),
                             std::string(bytes.substr(valueStart, size)));
        // Moves the caller's view on to the next field. For "rivi 3", CR LF, "abc", CR LF the
        // value starts at 8, and 8 + 3 + 2 = 13 bytes are dropped.
        bytes.remove_prefix(valueStart + size + kLineEnd.size());
    }

    std::vector<std::pair<std::string, std::string>> fields_;
    std::size_t next_ = 0;
    bool failed_ = false;
};

}  // namespace

std::string dayClosePlanName(const core::Till& till) {
    return "DALMO." + till.storeRecord.tillId.str() + "L";
}

std::string encodeDayClosePlan(const DayClosePlan& plan) {
    FieldWriter out;
    out.putNumber("alku", plan.dayStart);
    out.putNumber("loppu", plan.dayEnd);
    for (const std::string& line : plan.settlementLines) out.put("rivi", line);
    out.putBatch("viite", plan.references);
    out.putBatch("tilitys", plan.settlement.lines);
    out.putNumber("tilitys.numero", plan.settlement.number);
    out.put("tilitys.siirto", plan.settlement.transferPath);
    out.putNumber("tilitys.siirtonumero", plan.settlement.transferNumber);
    out.putBatch("myynnit", plan.salesExport);
    // The batch is left out when it has no path, and the decoder then leaves its own batch empty.
    // The other batches are written even when empty, because the decoder demands their fields.
    if (!plan.bookkeepingEntries.path.empty()) out.putBatch("kirjanpito", plan.bookkeepingEntries);
    for (const PlannedAppend& append : plan.appends) out.putAppend("lisays", append);
    for (const PlannedAppend& append : plan.carried) out.putAppend("siirretty", append);
    return out.take();
}

std::optional<DayClosePlan> decodeDayClosePlan(std::string_view bytes) {
    FieldReader in(bytes);
    DayClosePlan plan;
    plan.dayStart = in.number32("alku");
    plan.dayEnd = in.number32("loppu");
    while (in.at("rivi")) plan.settlementLines.push_back(in.text("rivi"));
    plan.references = in.batch("viite");
    plan.settlement.lines = in.batch("tilitys");
    plan.settlement.number = in.number32("tilitys.numero");
    plan.settlement.transferPath = in.text("tilitys.siirto");
    plan.settlement.transferNumber = in.number32("tilitys.siirtonumero");
    plan.salesExport = in.batch("myynnit");
    if (in.at("kirjanpito.polku")) plan.bookkeepingEntries = in.batch("kirjanpito");
    while (in.at("lisays.polku")) plan.appends.push_back(in.append("lisays"));
    while (in.at("siirretty.polku")) plan.carried.push_back(in.append("siirretty"));
    // Catches a failure in any read above and also fields left over, such as one standing out of
    // its order.
    if (!in.whole()) return std::nullopt;
    return plan;
}

bool planPathsAllowed(const core::Till& till, const DayClosePlan& plan,
                      const std::vector<std::string>& ownExports) {
    const auto allowed = [&](const std::string& path) {
        // An empty path names no file and passes, as does an exact match with one of the till's
        // own exports, wherever that lies.
        if (path.empty() ||
            std::find(ownExports.begin(), ownExports.end(), path) != ownExports.end())
            return true;
        // The plan lies in the shared folder: it never leads into the till's own folders, which
        // another till's plan (or anyone's) must not reach.
        const std::string& folder = till.dataFolder;
        // An empty data folder has to be refused first, since every path starts with "". Only the
        // part after the folder goes to confinedPath.
        return !folder.empty() && path.starts_with(folder) &&
               platform::confinedPath(folder, std::string_view(path).substr(folder.size()),
                                      core::kDataSubfolders);
    };
    std::vector<const std::string*> paths = {&plan.references.path, &plan.settlement.lines.path,
                                             &plan.settlement.transferPath, &plan.salesExport.path};
    for (const auto* appends : {&plan.appends, &plan.carried}) {
        for (const PlannedAppend& append : *appends) paths.push_back(&append.path);
    }
    return std::all_of(paths.begin(), paths.end(),
                       [&](const std::string* path) { return allowed(*path); });
}

void storeDayClosePlan(const core::Till& till, const DayClosePlan& plan) {
    // Folder and name are joined as they stand, so dataFolder must end with its own separator.
    core::replaceTextFile(till, till.dataFolder + dayClosePlanName(till), encodeDayClosePlan(plan));
}

}  // namespace dayclose
