#pragma once
// Texts of the string table as Qt strings, and the conversions between the
// document's narrow text (Windows-1252 on Windows, Latin-1 here) and QString.

#include <QString>

#include <string>
#include <string_view>

namespace lootforge::ui {

// Narrow text of the document or the string table, shown as-is.
QString fromAnsi(std::string_view text);
// A text of the game's files (talk tables, palettes), which are Windows-1252.
QString fromGameText(std::string_view text);
// A field's text for the document; characters outside Latin-1 become '?'.
std::string toAnsi(const QString& text);

// File names between the core (the system's narrow encoding) and Qt.
std::string toNativePath(const QString& path);
QString fromNativePath(const std::string& path);

// String `id` of the string table.
QString text(int id);
// Part `part` (0 status text, 1 tooltip, 2 button label) of a command's
// string, whose parts are separated by line feeds; empty when missing.
QString commandPart(int id, int part);
// The display name of an index-list entry (its first line).
QString listName(int id);

}  // namespace lootforge::ui
