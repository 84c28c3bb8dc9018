#include "reports/engine/aggregated_statistics.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/amount_format.h"
#include "core/field_help.h"
#include "core/file_table.h"
#include "core/item_index.h"
#include "core/key_info_search_text.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/till.h"
#include "customers/bonus_dialog.h"
#include "platform/text.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/number_ranges.h"
#include "reports/engine/party_columns.h"
#include "reports/engine/party_limits.h"
#include "reports/engine/register_lines.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_progress.h"
#include "reports/engine/report_text.h"
#include "reports/engine/row_conditions.h"
#include "reports/engine/selected_lines.h"
#include "reports/engine/statistics_exports.h"
#include "reports/engine/statistics_keys.h"
#include "reports/engine/statistics_lines.h"
#include "reports/log_selection_record.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace reports::engine {

namespace {

using platform::Currency;

constexpr int16_t kHelpSales = 97;  // "Myynnin laskenta "
constexpr int16_t kHelpRows = 95;   // "Rivien muodostus "
constexpr std::size_t kAnyLimit = 10;
constexpr std::size_t kNameWidth = 25;
constexpr std::size_t kCodeWidth = 13;
// How many lines ahead the place of a line's product is asked for.
constexpr std::size_t kProductLookAhead = 8;
const std::string kDots(kNameWidth, '.');
const char kUpperSeparator = platform::upperChar('\xFE');

constexpr NumberRange kCustomerTest[] = {{18, 18}, {54, 54}, {71, 71}, {83, 83}, {133, 133}};
constexpr NumberRange kSupplierTest[] = {{57, 57}, {72, 72}, {135, 135}};
constexpr NumberRange kPartyColumnRows[] = {{18, 18},   {31, 31},   {83, 83},
                                            {121, 121}, {133, 133}, {135, 135}};
constexpr NumberRange kLabels[] = {{54, 54}, {57, 57}};
constexpr NumberRange kListings[] = {{71, 72}};

bool isPassive(const core::KeyRecord& key) {
    return key.passiveFlag.view() == "1";
}

// The key record of a row into journalKeyRecord. A number the register lacks names no party: the
// row keeps its figures under a name of dots rather than under the key read before.
void loadRowKeyRecord(core::Till& till, int32_t keyRecordNumber) {
    core::KeyRecord& key = till.reportEngine.journalKeyRecord;
    if (const auto read =
            core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot), keyRecordNumber)) {
        key = *read;
        return;
    }
    key = core::KeyRecord{};
    key.recordNumber = keyRecordNumber;
    key.key = " " + kDots;
}

// The row of lines without a party or group: named by the placeholder, no address.
void loadNoKeyRecord(core::Till& till, const std::string& name) {
    core::KeyRecord& key = till.reportEngine.journalKeyRecord;
    key = core::KeyRecord{};
    key.key = " " + name;
}

class AggregatedStatistics {
  public:
    explicit AggregatedStatistics(core::Till& till)
        : till_(till),
          engine_(till.reportEngine),
          run_(till.reportEngine.run),
          number_(till.reportEngine.run.reportNumber),
          layout_(statisticsLayout(number_)),
          keySource_(rowKeySource(number_)),
          comparesYears_(inRanges(kYearComparison, number_)) {}

    void produce() {
        start();
        if (!collect()) return;
        till_.files.close(kSelectionSlot);
        if (writesStatisticsExport(number_)) export_.emplace(till_, number_);
        if (!run_.partyKeyLetter.empty() && !addEveryParty()) return;
        if (!writeRows()) return;
        finish();
    }

  private:
    void showHelp(int16_t help) {
        core::showFieldHelp(till_, help);
        if (ReportRunView* view = till_.reportEngine.runView) view->redrawRun();
    }

    void startPass(double expected, int16_t help) {
        run_.progressExpected = expected;
        run_.progressCount = 0;
        showHelp(help);
    }

    void start() {
        run_.currentCostMode = false;
        run_.bonusPercent = {};
        run_.pendingLabelParty = 0;
        run_.secondLabelParty = 0;
        run_.rowCountTotal = {};
        const std::string costing =
            platform::upperCase(till_.registry.get("Asiakas", "Katelaskenta", ""));
        // The report's own name asks for it; the comparison is the name as typed.
        if ((costing == "KYSY" || till_.installationVariant == "ZUZEDIZ") &&
            till_.reportEngine.reportInfo[1].find("KATE") != std::string::npos) {
            run_.currentCostMode =
                till_.boxes.show(" Lasketaanko kate nykyhinnoin? ", ui::kYesNo + ui::kIconQuestion,
                                 " Kysymys") == ui::kAnswerYes;
        }
        engine_.historyLookupOff = 1;
        openAggregateFiles(till_);
        if (number_ == 83) {
            run_.bonusPercent = engine_.givenBonusPercent.amount();
            // The report window leaves the prompt of the percent loaded over the heading; the
            // run is done with it.
            auto* bonus =
                till_.app == nullptr ? nullptr : till_.app->existingForm<customers::BonusDialog>();
            if (bonus != nullptr) bonus->unload();
        }
    }

    // Margins at today's prices: the line costs the product's present average price. A product
    // no longer in the register keeps the line's own cost.
    void costAtCurrentPrice(core::LogRecord& line) {
        if (lineProducts_.snapshot(till_).read(line.itemCode, engine_.journalProduct)) {
            line.amount5 = engine_.journalProduct.averagePrice;
        }
    }

    bool collect() {
        const int32_t count =
            till_.files.isOpen(kSelectionSlot)
                ? core::recordCount(till_.files.at(kSelectionSlot), LogSelectionRecord::kSize)
                : 0;
        startPass(static_cast<double>(count), kHelpSales);
        if (count == 0) return true;
        // Keys that follow from the product are totalled by item code first, and each code's
        // totals moved onto its product's key at the end; product rows are the item code.
        const bool byItemCode = keyFollowsFromProduct(number_);
        const bool itemKeyed =
            byItemCode || statisticsRowKind(number_) == StatisticsRowKind::product;
        const platform::File& selection = till_.files.at(kSelectionSlot);
        const platform::File& journal = till_.files.at(core::kJournalSlot);
        SelectedLines selected(selection, journal, 1, count);
        for (auto batch = selected.next(); !batch.lines.empty(); batch = selected.next()) {
            if (!addBatch(batch, itemKeyed)) return false;
        }
        if (byItemCode) {
            // The products are found in the order their codes first came.
            rekeyAggregate(till_, [this](const platform::FixedString<13>& code) {
                return productRowKey(till_, number_, lineProducts_.of(till_, code));
            });
        }
        return true;
    }

    // Keys the lines of a batch and adds them; false when the user stops the run.
    bool addBatch(const SelectedLines::Batch& batch, bool itemKeyed) {
        const KeyedLine* lastRead = nullptr;
        const bool readsProduct = !itemKeyed && rowKeyReadsProduct(number_);
        for (std::size_t i = 0; i < batch.lines.size(); ++i) {
            const std::size_t ahead = i + kProductLookAhead;
            if (readsProduct && ahead < batch.lines.size() && batch.lines[ahead].keyed) {
                lineProducts_.prefetch(till_, batch.lines[ahead].line.itemCode);
            }
            KeyedLine& keyed = batch.lines[i];
            if (!keyed.keyed) continue;
            lastRead = &keyed;
            const auto index = batch.firstIndex + static_cast<int32_t>(i);
            keyed.keyed = keyLine(keyed, index, itemKeyed);
        }
        // The line read last stays in hand, as the passes after this one expect.
        if (lastRead != nullptr) engine_.journalLogRecord = lastRead->line;
        if (itemKeyed) {
            addByItemCode(batch.lines);
        } else {
            addLinesToAggregate(till_, batch.lines);
        }
        return advanceProgress(till_, static_cast<int32_t>(batch.lines.size()));
    }

    // Lines keyed by their item code, each added to the record its code was given at its first
    // line: the code's number comes from the line before it of the same product, not from a
    // search of the run's keys.
    void addByItemCode(std::span<const KeyedLine> lines) {
        const auto first =
            std::find_if(lines.begin(), lines.end(), [](const KeyedLine& l) { return l.keyed; });
        if (first == lines.end()) return;
        LineCodes& codes = engine_.lineCodes;
        if (!codesStarted_) {
            const platform::File& journal = till_.files.at(core::kJournalSlot);
            codes.start(first->record, core::recordCount(journal, core::LogRecord::kSize),
                        lineProducts_.snapshot(till_));
            keyNumberOfCode_.clear();
            codesStarted_ = true;
        }
        lineKeyNumbers_.assign(lines.size(), 0);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i + kProductLookAhead < lines.size())
                codes.prefetch(lines[i + kProductLookAhead].line);
            if (!lines[i].keyed) continue;
            const LineCodes::Numbered numbered = codes.number(lines[i].record, lines[i].line);
            const auto at = static_cast<std::size_t>(numbered.number);
            if (numbered.added) {
                if (keyNumberOfCode_.size() <= at)
                    keyNumberOfCode_.resize(static_cast<std::size_t>(codes.size()), 0);
                keyNumberOfCode_[at] = aggregateRecordNumber(till_, lines[i].key);
                keepRowProduct(keyNumberOfCode_[at], codes.productRecord(numbered.number));
            }
            lineKeyNumbers_[i] = keyNumberOfCode_[at];
        }
        addNumberedLinesToAggregate(till_, lines, lineKeyNumbers_);
    }

    // A product row keyed by a code the register holds shows the product of the record the
    // code was found at, read by the record rather than searched again.
    void keepRowProduct(int32_t aggregate, int32_t record) {
        if (record < 1 || statisticsRowKind(number_) != StatisticsRowKind::product ||
            keyFollowsFromProduct(number_))
            return;
        const auto at = static_cast<std::size_t>(aggregate - 1);
        if (rowProducts_.size() <= at) rowProducts_.resize(at + 1, 0);
        rowProducts_[at] = record;
    }

    // The key of the line at `index` of the selection (from 0); false for a line the report
    // leaves out.
    bool keyLine(KeyedLine& keyed, int32_t index, bool itemKeyed) {
        core::LogRecord& line = keyed.line;
        if (comparesYears_) {
            markComparisonYear(line, index, run_.firstPeriodSelections);
        } else if (run_.currentCostMode) {
            costAtCurrentPrice(line);
        }
        if (itemKeyed) {
            keyed.key = line.itemCode;
            return true;
        }
        return statisticsRowKey(till_, keySource_, number_, line, lineProducts_, keyed.key);
    }

    bool addEveryParty() {
        core::LogRecord& line = engine_.journalLogRecord;
        line.amount1 = line.amount2 = line.amount3 = line.amount5 = Currency{};
        const std::string letter = run_.partyKeyLetter;
        const int32_t first = std::abs(core::findKeyIndexPosition(till_, letter));
        const int32_t last = std::abs(core::findKeyIndexPosition(till_, letter + '\xFF')) - 1;
        run_.progressExpected = last - first + 1;
        run_.progressCount = 0;
        const platform::File& index = till_.files.at(core::kKeyIndexSlot);
        for (int32_t position = first; position <= last; ++position) {
            if (const auto key = core::readRecord<core::KeyRecord>(index, position)) {
                addToAggregate(till_, aggregateNumberKey(key->recordNumber), 1, Currency{});
            }
            if (!advanceProgress(till_)) return false;
        }
        return true;
    }

    bool writeRows() {
        const int32_t count = engine_.aggregateKeyCount();
        startPass(count, kHelpRows);
        for (int32_t position = 1; position <= count; ++position) {
            readAggregateEntry(till_, position);
            // Four divisions a row, of a row that may be one of every product sold.
            if (showsPercentages(layout_)) computeRowPercentages(till_);
            run_.rowPrintFlag = 2;
            const std::string* lead = &nameRow();
            if (statisticsRowKind(number_) == StatisticsRowKind::party) {
                includeParty(position == count);
                if (inRanges(kPartyColumnRows, number_)) lead = &run_.lineText;
            }
            if (number_ == 121)
                run_.rowCountTotal += Currency::fromUnits(engine_.currentAggregate.rowCount);
            if (number_ == 83 && engine_.currentAggregate.voucherCount == 0) {
                engine_.currentAggregate.voucherCount = 1;
            }
            layStatisticsRowLine(till_, layout_, *lead, run_.reportLine);
            if (run_.rowPrintFlag > 0) {
                addToPrintedTotals(till_);
                writeReportLine(till_, run_.reportLine);
            }
            if (!advanceProgress(till_)) return false;
        }
        return true;
    }

    // The row's name into lineText; returns the name columns of its layout, lineText itself or
    // a text the run keeps: every key of a run is a row.
    const std::string& nameRow() {
        std::string key = engine_.aggregateKeyEntry.key.str();
        switch (statisticsRowKind(number_)) {
            case StatisticsRowKind::product:
                return nameProduct(key);
            case StatisticsRowKind::seller:
                return nameSeller(key);
            case StatisticsRowKind::party:
                // Kept apart: taking the party in may lay its columns anew into lineText.
                nameParty(key);
                lead_.assign(run_.lineText);
                return lead_;
            case StatisticsRowKind::key:
                break;
        }
        // The group per VAT rate: the group in the first 11 digits, the rate in the last two.
        std::string vat;
        if (number_ == 96) {
            vat = platform::mid(key, 12, 2);
            key = platform::left(key, 11);
        }
        run_.rowKeyRecordNumber = static_cast<int32_t>(platform::leadingNumber(key));
        if (run_.rowKeyRecordNumber > 0) {
            loadRowKeyRecord(till_, run_.rowKeyRecordNumber);
        } else {
            loadNoKeyRecord(till_, kDots);
        }
        run_.lineText = formatPartyColumns(till_);
        applyRowConditions(till_);
        if (number_ != 96) return run_.lineText;
        lead_ = core::padRight(run_.lineText, 40) +
                core::formatIntegerOrGroupedAmount(
                    Currency::fromUnits(platform::leadingNumber(vat)), 10) +
                "%";
        return lead_;
    }

    const std::string& nameProduct(const std::string& key) {
        products::ProductRecord& product = engine_.journalProduct;
        const auto row = static_cast<std::size_t>(engine_.aggregateKeyEntry.recordNumber - 1);
        const int32_t record = row < rowProducts_.size() ? rowProducts_[row] : 0;
        const ProductSnapshot& products = lineProducts_.snapshot(till_);
        if ((record < 1 || !products.readRecord(record, product)) &&
            !products.read(engine_.aggregateKeyEntry.key, product)) {
            product = products::ProductRecord{};
            product.code = key;
            product.name = kDots;
        }
        // Laid into the text the run keeps, a row costs no new string.
        std::string& text = run_.lineText;
        text.assign(product.code.view().substr(0, kCodeWidth));
        text.append("  ").append(product.name.view().substr(0, kNameWidth));
        applyRowConditions(till_);
        if (number_ == 130) {
            const std::string notes = std::string(product.notes.view());
            lead_ = run_.lineText + " " + core::padRight(notes.substr(0, notes.find("\r\n")), 13);
            return lead_;
        }
        if (number_ == 144) {
            text.assign(keyNameOf(product.groupKeyRecord)).push_back('\t');
            text.append(keyNameOf(product.classKeyRecord)).push_back('\t');
            core::appendPadded(text, product.code.view(), kCodeWidth);
            text.push_back('\t');
            core::appendPadded(text, product.name.view(), kNameWidth);
            text.push_back('\t');
            // Every product sold goes to the export, whatever the row conditions say of its row.
            if (export_) export_->addProductSales(run_.lineText);
        }
        return run_.lineText;
    }

    // The 25 characters after the key letter; blanks for a key the register lacks. Read once a
    // run for each key: every product row names its group and class.
    const std::string& keyNameOf(int32_t keyRecordNumber) {
        if (const auto known = keyNames_.find(keyRecordNumber); known != keyNames_.end())
            return known->second;
        const auto key =
            core::readRecord<core::KeyRecord>(till_.files.at(core::kKeySlot), keyRecordNumber);
        return keyNames_
            .emplace(keyRecordNumber,
                     key ? std::string(key->key.view().substr(1)) : std::string(kNameWidth, ' '))
            .first->second;
    }

    const std::string& nameSeller(const std::string& key) {
        const std::optional<users::PersonRecord> person = core::findItemByCode(till_, key).person;
        const std::string name = person ? std::string(person->personName.view()) : kDots;
        run_.lineText =
            platform::right(key, 3) + std::string(12, ' ') + core::padRight(name, kNameWidth);
        applyRowConditions(till_);
        return run_.lineText;
    }

    void nameParty(const std::string& key) {
        const int32_t party = static_cast<int32_t>(platform::leadingNumber(key));
        run_.rowKeyRecordNumber = party;
        core::KeyRecord& record = engine_.journalKeyRecord;
        if (party < 1) {
            // Lines without a party: listed as a row of their own, free of the row conditions.
            run_.rowPrintFlag = 1;
            loadNoKeyRecord(till_, "..." + std::string(12, ' ') + std::string(10, '.'));
            run_.lineText = std::string(record.key.view().substr(1));
            record.passiveFlag = " ";
            passive_ = false;
            return;
        }
        loadRowKeyRecord(till_, party);
        passive_ = isPassive(record);
        // A party without a name and address gets no label and no export line. Its search text
        // then begins with the separator, upper-cased with the rest of the text.
        if (core::composeKeyInfoSearchText(till_, party).starts_with(kUpperSeparator)) {
            run_.rowPrintFlag = 1;
        }
        run_.lineText = std::string(record.key.view().substr(1));
        applyRowConditions(till_);
        const bool customerTicked = limitBoxTicked(till_, 1) || limitBoxTicked(till_, 7);
        const bool supplierTicked = limitBoxTicked(till_, 2) || limitBoxTicked(till_, 8);
        if (inRanges(kCustomerTest, number_) && customerTicked) {
            applyCustomerLimits(till_);
        } else if (inRanges(kSupplierTest, number_) && supplierTicked) {
            applySupplierLimits(till_);
        } else {
            record.passiveFlag = "X";
        }
    }

    void includeParty(bool lastEntry) {
        core::KeyRecord& record = engine_.journalKeyRecord;
        if (engine_.limitBoxStates[kAnyLimit] == 0) {
            // Without limits the register exports and the bonus list leave passive parties out.
            record.passiveFlag = number_ > 70 && passive_ ? "1" : "X";
        }
        if (record.passiveFlag.view() != "X") run_.rowPrintFlag = 0;
        if (inRanges(kPartyColumnRows, number_)) run_.lineText = formatPartyColumns(till_);
        const int32_t party = run_.rowKeyRecordNumber;
        if (inRanges(kLabels, number_)) {
            if (run_.rowPrintFlag == 2) {
                (run_.pendingLabelParty == 0 ? run_.pendingLabelParty : run_.secondLabelParty) =
                    party;
            }
            if (run_.secondLabelParty != 0 || lastEntry) {
                writeAddressListEntry(till_, run_.pendingLabelParty, run_.secondLabelParty);
                run_.pendingLabelParty = 0;
                run_.secondLabelParty = 0;
            }
            run_.rowPrintFlag = 0;
        } else if (inRanges(kListings, number_)) {
            if (run_.rowPrintFlag == 2) {
                if (export_) export_->addParty(party);
                writeAddressListEntry(till_, party, party);
            }
            run_.rowPrintFlag = 0;
        } else if (number_ == 83 && run_.rowPrintFlag == 2 && export_) {
            export_->addBonus(party);
        }
    }

    void finish() {
        closeAggregateFiles(till_);
        if (export_) exportPath_ = export_->put();
        if (layout_ == StatisticsLayout::none) {
            writeReportLine(till_, run_.ruleLine);
            return;
        }
        writeReportLine(till_, run_.blankLine);
        writeReportLine(till_, run_.ruleLine);
        engine_.currentAggregate = engine_.printedTotals;
        if (showsPercentages(layout_)) computeRowPercentages(till_);
        if (const auto total = statisticsTotalLine(till_, number_, exportPath_)) {
            run_.reportLine = *total;
            writeReportLine(till_, run_.reportLine);
        }
        writeReportLine(till_, run_.doubleRuleLine);
    }

    core::Till& till_;
    ReportEngineState& engine_;
    ReportRunState& run_;
    const int16_t number_;
    const StatisticsLayout layout_;
    const RowKeySource keySource_;
    const bool comparesYears_;
    // The party of the row in hand is passive.
    bool passive_ = false;
    // The export file the run writes, "" when none.
    std::optional<StatisticsExport> export_;
    std::string exportPath_;
    // The name columns of a row where they are not lineText itself.
    std::string lead_;
    LineProducts lineProducts_;
    // Whether the engine's line codes are started for this run's lines, when it keys them by
    // item code; the record number of each code's key by the code's number; and the numbers of a
    // batch's lines.
    bool codesStarted_ = false;
    std::vector<int32_t> keyNumberOfCode_;
    std::vector<int32_t> lineKeyNumbers_;
    // The item file record of each product row's product, by the row key's record number; 0
    // where it is searched by the key.
    std::vector<int32_t> rowProducts_;
    // The names keyNameOf has read, by key record.
    std::unordered_map<int32_t, std::string> keyNames_;
};

}  // namespace

void runAggregatedStatistics(core::Till& till) {
    AggregatedStatistics(till).produce();
}

}  // namespace reports::engine
