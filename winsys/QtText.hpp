#pragma once
// Conversions between the program's 8-bit texts and Qt's strings (inside winsys only).
// Texts are UTF-8, as Qt takes the local 8-bit encoding on Linux.

#include <QByteArray>
#include <QString>
#include <string>

inline QString ToQt(const std::string& text) { return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())); }

inline std::string FromQt(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

inline QByteArray ToBytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

inline std::string FromBytes(const QByteArray& bytes) { return std::string(bytes.constData(), static_cast<size_t>(bytes.size())); }

// Paths: the file system's own encoding.
inline QString PathToQt(const std::string& path) { return QString::fromLocal8Bit(ToBytes(path)); }
inline std::string PathFromQt(const QString& path) { return FromBytes(path.toLocal8Bit()); }
