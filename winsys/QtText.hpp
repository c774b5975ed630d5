#pragma once
// Conversions between the program's 8-bit texts and Qt's strings (inside winsys only).
// Texts inside the program are UTF-8 on every platform; the Windows platform files turn
// them into the system's wide text at their own calls, so no text ever goes through an
// ANSI code page (whose best-fit mapping would turn one name into another).

#include <QByteArray>
#include <QString>
#include <string>

#include "os/OutsideText.hpp"

inline QString ToQt(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

inline std::string FromQt(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

inline QByteArray ToBytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

inline std::string FromBytes(const QByteArray& bytes) { return std::string(bytes.constData(), static_cast<size_t>(bytes.size())); }

// Paths: UTF-8 as well (Qt's file names on Linux are UTF-8 too, so these keep a Linux path's bytes
// exactly as the plain texts do; a name whose bytes are no UTF-8 is kept by the list box itself).
inline QString PathToQt(const std::string& path) { return ToQt(path); }
// What the user typed or pasted ends at its first NUL, as any text from outside does.
inline std::string TypedFromQt(const QString& text) { return std::string(TextBeforeNul(FromQt(text))); }
// A path from the toolkit (a file dialog's choice, typed or pasted) likewise.
inline std::string PathFromQt(const QString& path) { return TypedFromQt(path); }
