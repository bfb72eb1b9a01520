/*
 * Converts between narrow strings and QString, one function for each encoding, and looks up string
 * table entries through the Latin-1 conversion.
 */
#include "ui/Texts.h"

#include <QFile>
#include <QStringList>

#include "game/Windows1252.h"
#include "resources/StringTable.h"

namespace lootforge::ui {

// Each byte becomes the character of the same number, so toAnsi() gives back exactly the same
// bytes.
QString fromAnsi(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString fromGameText(std::string_view text) { return QString::fromStdString(windows1252ToUtf8(text)); }

std::string toAnsi(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // Works on UTF-16 units: U+00E9 becomes the byte E9, U+20AC becomes '?', and a character
    // stored as a surrogate pair becomes two '?'.
    for (QChar c : text) out.push_back(c.unicode() < 256 ? static_cast<char>(c.unicode()) : '?');
    return out;
}

std::string toNativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString fromNativePath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

QString text(int id) { return fromAnsi(loadString(id)); }

QString commandPart(int id, int part) {
    // For "Open a file\nOpen", part 1 is "Open" and part 2 is empty.
    const QStringList parts = text(id).split(QLatin1Char('\n'));
    return part < parts.size() ? parts[part] : QString();
}

QString listName(int id) { return fromAnsi(firstLine(loadString(id))); }

}  // namespace lootforge::ui
