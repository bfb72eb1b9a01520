// Writing a document file: one element per line, CR LF line ends, fixed
// indentation, fields in a fixed order per element.

#include <charconv>
#include <string>
#include <string_view>

#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "platform/FileSystem.h"
#include "resources/StringTable.h"

namespace lootforge {
namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<lootforge-data>\r\n";
constexpr std::string_view kFooter = "</lootforge-data>\r\n";

void appendInt(std::string& out, int value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// Markup characters become entity references; every other byte is copied,
// but for CR. Escaping '>' as well keeps "]]>" out of the file. A parser
// reads a raw CR (alone or before LF) as LF, so CR is written as a character
// reference to come back as it was; LF and tab come back as they are.
void appendEscaped(std::string& out, std::string_view text) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t hit = text.find_first_of("&<>\r", start);
        if (hit == std::string_view::npos) {
            out.append(text.substr(start));
            return;
        }
        out.append(text.substr(start, hit - start));
        switch (text[hit]) {
        case '&': out.append("&amp;"); break;
        case '<': out.append("&lt;"); break;
        case '>': out.append("&gt;"); break;
        default: out.append("&#13;"); break;
        }
        start = hit + 1;
    }
}

// One line "<open>value<close>", the tags with their indentation and line end.
void intLine(std::string& out, std::string_view open, int value, std::string_view close) {
    out.append(open);
    appendInt(out, value);
    out.append(close);
}

void textLine(std::string& out, std::string_view open, std::string_view text, std::string_view close) {
    out.append(open);
    appendEscaped(out, text);
    out.append(close);
}

// Fixed-point with six decimals, as printf's "%f" in the C locale.
void floatLine(std::string& out, std::string_view open, float value, std::string_view close) {
    char digits[64];  // the largest float takes 39 digits before the point
    const auto result =
        std::to_chars(digits, digits + sizeof digits, static_cast<double>(value), std::chars_format::fixed, 6);
    out.append(open);
    out.append(digits, result.ptr);
    out.append(close);
}

void chanceLine(std::string& out, int chance) { intLine(out, "   <Chance>", chance, "</Chance>\r\n"); }
void nameLine(std::string& out, const std::string& name) { textLine(out, "   <Name>", name, "</Name>\r\n"); }
void countLine(std::string& out, int count) { intLine(out, "   <Count>", count, "</Count>\r\n"); }
void rangeLine(std::string& out, int range) { intLine(out, "   <Range>", range, "</Range>\r\n"); }

}  // namespace

void Table::writeXml(std::string& out) const {
    out.append(" <Table>\r\n");
    textLine(out, "  <Name>", Name, "</Name>\r\n");
    intLine(out, "  <Command>", toInt(Command), "</Command>\r\n");
    intLine(out, "  <Global>", Global ? 1 : 0, "</Global>\r\n");
    intLine(out, "  <TableType>", toInt(Type), "</TableType>\r\n");
    if (Number > 0) intLine(out, "  <Number>", Number, "</Number>\r\n");
    for (const auto& entry : entries) entry->writeXml(out);
    out.append(" </Table>\r\n");
}

void NoneEntry::writeXml(std::string& out) const {
    out.append("  <None>\r\n");
    chanceLine(out, DecisionKey);
    out.append("  </None>\r\n");
}

void GoldEntry::writeXml(std::string& out) const {
    out.append("  <Gold>\r\n");
    chanceLine(out, DecisionKey);
    countLine(out, Count);
    intLine(out, "   <Die>", Die, "</Die>\r\n");
    floatLine(out, "   <Multiplier>", Multiplier, "</Multiplier>\r\n");
    out.append("  </Gold>\r\n");
}

void ItemEntry::writeXml(std::string& out) const {
    out.append("  <Item>\r\n");
    chanceLine(out, DecisionKey);
    nameLine(out, Name);
    countLine(out, Count);
    rangeLine(out, Range);
    out.append("  </Item>\r\n");
}

void EncounterEntry::writeXml(std::string& out) const {
    out.append("  <Encounter>\r\n");
    chanceLine(out, DecisionKey);
    nameLine(out, Name);
    countLine(out, Count);
    rangeLine(out, Range);
    out.append("  </Encounter>\r\n");
}

void PlaceableEntry::writeXml(std::string& out) const {
    out.append("  <Placeable>\r\n");
    chanceLine(out, DecisionKey);
    nameLine(out, Name);
    out.append("  </Placeable>\r\n");
}

void TableRefEntry::writeXml(std::string& out) const {
    out.append("  <TableRef>\r\n");
    chanceLine(out, DecisionKey);
    nameLine(out, Name);
    countLine(out, Count);
    rangeLine(out, Range);
    intLine(out, "   <Modifier>", Modifier, "</Modifier>\r\n");
    intLine(out, "   <Specific>", Specific, "</Specific>\r\n");
    out.append("  </TableRef>\r\n");
}

void ProfileEntry::writeXml(std::string& out) const {
    out.append("  <Profile>\r\n");
    nameLine(out, Name);
    intLine(out, "   <RespawnType>", RespawnType, "</RespawnType>\r\n");
    intLine(out, "   <RespawnTime>", RespawnTime, "</RespawnTime>\r\n");
    textLine(out, "   <RespawnName>", RespawnName, "</RespawnName>\r\n");
    textLine(out, "   <DeathOpenSpawn>", DeathOpenSpawn, "</DeathOpenSpawn>\r\n");
    textLine(out, "   <DeathOpenSound>", DeathOpenSound, "</DeathOpenSound>\r\n");
    intLine(out, "   <DeathOpenDamage>", DeathOpenDamage, "</DeathOpenDamage>\r\n");
    textLine(out, "   <TreasureTable>", TreasureTable, "</TreasureTable>\r\n");
    out.append("  </Profile>\r\n");
}

std::string TableDocument::toXml() const {
    // A table takes about 120 bytes, an entry up to about 300 (profiles);
    // most entries take less than 160.
    std::size_t entryCount = 0;
    for (const auto& table : tables_) entryCount += table->entries.size();
    std::string out;
    out.reserve(kHeader.size() + kFooter.size() + tables_.size() * 128 + entryCount * 160);
    out.append(kHeader);
    for (const auto& table : tables_) table->writeXml(out);
    out.append(kFooter);
    return out;
}

bool TableDocument::saveDocument(const std::string& path) {
    const std::string bytes = toXml();
    std::string reason;
    switch (platform::writeFileReplacing(path, bytes, &reason)) {
    case platform::WriteStatus::Ok:
        return true;
    case platform::WriteStatus::OpenFailed:
        prompter().ask(makeFilePrompt(strings::OpenOutputFailed, path, reason, PromptOwner::NoOwner));
        return false;
    case platform::WriteStatus::WriteFailed:
        break;
    }
    prompter().ask(makeFilePrompt(strings::WriteOutputFailed, path, reason, PromptOwner::NoOwner));
    return false;
}

}  // namespace lootforge
