#include "ui/window/QtSettingsStore.h"

#include "ui/Texts.h"

namespace lootforge::ui {
namespace {

QString keyOf(const std::string& key) { return QString::fromStdString(key); }

}  // namespace

QtSettingsStore::QtSettingsStore() : settings_(QStringLiteral("Quillmoor"), QStringLiteral("lootforge")) {}

std::optional<std::string> QtSettingsStore::readString(const std::string& key) const {
    const QVariant v = settings_.value(keyOf(key));
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    return toAnsi(v.toString());
}

std::optional<std::int32_t> QtSettingsStore::readNumber(const std::string& key) const {
    const QVariant v = settings_.value(keyOf(key));
    switch (v.typeId()) {
    case QMetaType::Int: return v.toInt();
    // A registry DWORD above INT_MAX comes as an unsigned number.
    case QMetaType::UInt: return static_cast<std::int32_t>(v.toUInt());
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const qlonglong n = v.toLongLong();
        if (n < INT32_MIN || n > UINT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
    }
#ifndef Q_OS_WIN
    // Outside the registry every value is stored as text: a number is a
    // text that is a whole decimal number and nothing else.
    case QMetaType::QString: {
        bool ok = false;
        const int n = v.toString().toInt(&ok, 10);
        if (!ok) return std::nullopt;
        return n;
    }
#endif
    default: return std::nullopt;
    }
}

void QtSettingsStore::writeString(const std::string& key, const std::string& value) {
    settings_.setValue(keyOf(key), fromAnsi(value));
}

void QtSettingsStore::writeNumber(const std::string& key, std::int32_t value) {
    settings_.setValue(keyOf(key), static_cast<int>(value));
}

void QtSettingsStore::remove(const std::string& key) { settings_.remove(keyOf(key)); }

}  // namespace lootforge::ui
