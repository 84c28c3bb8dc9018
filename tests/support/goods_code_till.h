#pragma once
// The goods receipt window in front with supplier 100 taken and the focus on the product code, in
// a data set of its own with numbered messages ("viesti n"), printing to a recording receipt
// printer, the history view recorded: where the tests of the goods receipt's product code start.
// For the tests of the goods receipt only (header-only: the test support library does not link
// the goods receipt).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "tests/support/device_till.h"
#include "tests/support/every_document_prints.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "ui/controls.h"

namespace testing_support {

struct GoodsCodeTill : DeviceTill {
    GoodsCodeTill() {
        writeNumberedMessages(*t);
        t->app = &t.app;
        t->currentModule = '2';
        t.hooks.showRecentTransactions = [this](core::Till&, int16_t step) {
            history.push_back(step);
        };
        queues.queues = {"Kuitti"};
        set("Kirjoitin", "Kuitti");
        set("Viive", "0");
        set("Portti", "RAW");
        t.app.form<EveryDocumentPrints>();
        data.addKey("H100", "Tukku Oy");
        w().show();
        w().akoodi2.setText("100");
        codeField();
    }

    goodsin::GoodsReceiptWindow& w() { return t.app.form<goodsin::GoodsReceiptWindow>(*t); }
    void codeField() {
        w().Tkoodi2.setEnabled(true);
        EXPECT_TRUE(w().Tkoodi2.setFocus());
    }
    void type(const std::string& keys) { t.driver.typeText(keys); }
    void press(int key, int shift = 0) { t.driver.pressKey(key, shift); }
    std::string focused() const { return t.driver.focusedName(); }
    void addProduct(const std::string& code) {
        data.addProduct(sampleProduct(code, "TUOTE " + code));
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> shown;
        for (const ui::ShownBox& box : t.boxes.shown()) shown.push_back(box.prompt);
        return shown;
    }
    std::vector<std::string> voucher() {
        std::vector<std::string> lines;
        for (int i = 0; i < w().ostlista.listCount(); ++i) lines.push_back(w().ostlista.list(i));
        return lines;
    }
    // A program of the program folder that runs the shell lines.
    void companion(const std::string& name, const std::string& body) {
        const std::string file = t.folder->file(name);
        writeBytes(file, "#!/bin/sh\n" + body + "\n");
        ::chmod(file.c_str(), 0755);
    }
    core::ControlRecord storedControl() {
        return recordsOf<core::ControlRecord>(readBytes(t->dataFolder + "DALMO.000")).front();
    }

    ProductDataSet data{t};
    std::vector<int16_t> history;
};

}  // namespace testing_support
