/*
 * Shows notices and yes-or-no questions in Qt message boxes, or writes them to the error output
 * when onScreen finds no usable screen. The answer is decided anew at each call.
 */
#include "companions/companion_notices.h"

#include <QGuiApplication>
#include <cstdlib>
#include <iostream>

#include "platform/text.h"
#include "ui/message_box.h"
#include "ui/qt/qt_message_boxes.h"

namespace companions {

bool onScreen() {
    const bool display =
        std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    // The instance is tested first, so the platform name is read only once an application exists.
    return display && QGuiApplication::instance() != nullptr &&
           QGuiApplication::platformName() != QStringLiteral("offscreen");
}

// The till's own boxes, with their Finnish buttons.
void tellUser(const std::string& text) {
    if (!onScreen()) {
        std::cerr << text << '\n';
        return;
    }
    ui::qt::QtMessageBoxes().show(platform::toWindows1252(text), ui::kOkOnly + ui::kIconExclamation,
                                  " HUOMAUTUS");
}

void tellCleared(const std::optional<platform::WorkNameCleared>& cleared) {
    if (cleared) tellUser(platform::toUtf8(platform::clearedText(*cleared)));
}

std::optional<bool> askUser(const std::string& question) {
    if (!onScreen()) {
        std::cerr << question << '\n';
        // No answer is distinct from "no": the caller must choose what to do when nobody could be
        // asked.
        return std::nullopt;
    }
    return ui::qt::QtMessageBoxes().show(platform::toWindows1252(question),
                                         ui::kYesNo + ui::kIconQuestion,
                                         " Tulostusvirhe ") == ui::kAnswerYes;
}

}  // namespace companions
