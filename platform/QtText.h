/*
 * Converts texts between the program's UTF-8 std::string and QString, and maps Desktop icons onto
 * QMessageBox icons.
 */
#pragma once

#include "platform/Desktop.h"

#include <QMessageBox>
#include <QString>

#include <string>

// Texts cross between the program (UTF-8 bytes) and Qt here.
namespace qttext {

// Lines written "\r\n" break as "\n".
inline QString fromText(std::string text) {
    // Only the '\r' of each pair is erased and the search resumes at the following '\n', so
    // "a\r\nb" becomes "a\nb".
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at, 1);
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toText(const QString& text) {
    return text.toUtf8().toStdString();
}

inline QMessageBox::Icon boxIcon(Desktop::Icon icon) {
    switch (icon) {
    case Desktop::Icon::Information:
        return QMessageBox::Information;
    case Desktop::Icon::Question:
        return QMessageBox::Question;
    case Desktop::Icon::Warning:
        return QMessageBox::Warning;
    case Desktop::Icon::Error:
        return QMessageBox::Critical;
    case Desktop::Icon::None:
        break;
    }
    // None, and any value the switch does not list, gives no icon.
    return QMessageBox::NoIcon;
}

} // namespace qttext
