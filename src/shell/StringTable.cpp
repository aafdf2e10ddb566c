/*
 * Looks texts up by id with a binary search over the span AllEntries supplies, which works only
 * while the entries stay in ascending id order. Caption and Description split what Get returns at
 * its first line feed, and an unknown id ends as null, false or an empty text rather than an
 * error.
 */
#include "shell/StringTable.h"

#include <algorithm>

namespace stringtable_detail {
std::span<const StringTable::Entry> AllEntries();
}

std::span<const StringTable::Entry> StringTable::Entries()
{
    return stringtable_detail::AllEntries();
}

const StringTable::Entry* StringTable::Find(quint16 id)
{
    const auto entries = Entries();
    const auto it = std::lower_bound(entries.begin(), entries.end(), id,
                                     [](const Entry& e, quint16 key) { return e.id < key; });
    // lower_bound stops at the first id not below the key: with ids 10, 20 and 30, asking for 15
    // lands on 20, so equality still has to be tested.
    if (it == entries.end() || it->id != id)
        return nullptr;
    return &*it;
}

QString StringTable::Get(quint16 id)
{
    const Entry* e = Find(id);
    return e ? QString::fromUtf8(e->text) : QString();
}

QString StringTable::Caption(quint16 id)
{
    const QString text = Get(id);
    const qsizetype lf = text.indexOf(QLatin1Char('\n'));
    return lf < 0 ? text : text.mid(lf + 1);
}

QString StringTable::Description(quint16 id)
{
    const QString text = Get(id);
    const qsizetype lf = text.indexOf(QLatin1Char('\n'));
    return lf < 0 ? QString() : text.left(lf);
}

bool StringTable::Has(quint16 id)
{
    return Find(id) != nullptr;
}
