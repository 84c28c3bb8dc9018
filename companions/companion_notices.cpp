#include "companions/companion_notices.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <cstdlib>
#include <iostream>

namespace companions {

bool onScreen() {
    const bool display =
        std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    return display && QGuiApplication::instance() != nullptr &&
           QGuiApplication::platformName() != QStringLiteral("offscreen");
}

void tellUser(const std::string& text) {
    if (!onScreen()) {
        std::cerr << text << '\n';
        return;
    }
    QMessageBox::warning(nullptr, QStringLiteral(" HUOMAUTUS"), QString::fromStdString(text));
}

std::optional<bool> askUser(const std::string& question) {
    if (!onScreen()) {
        std::cerr << question << '\n';
        return std::nullopt;
    }
    return QMessageBox::question(nullptr, QStringLiteral(" Tulostusvirhe "),
                                 QString::fromStdString(question),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace companions
