/*
 * Each overload writes its Qt type to the stream as plain text, and the list printer calls the
 * string printer for its elements, so strings are quoted alike.
 */
#pragma once
// Lets GoogleTest print Qt strings readably in failure messages.

#include <QString>
#include <QRect>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i) *os << ", ";
        PrintTo(list[i], os);
    }
    *os << '}';
}

inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
