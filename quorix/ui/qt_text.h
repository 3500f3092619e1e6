// Texts between the core's byte strings and Qt's, and the help context a
// control carries for F1.
#pragma once

#include <QObject>
#include <QString>

#include <string>

// The core's texts are single bytes; Latin-1 keeps every byte as it is.
inline QString Q(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string S(const QString& text) { return text.toLatin1().toStdString(); }

inline void SetHelpContext(QObject* object, int context) { object->setProperty("HelpContext", context); }
