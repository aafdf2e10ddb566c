#pragma once

#include <QString>
#include <QtGlobal>

#include <span>

// The program's texts keyed by number: command captions and prompts, titles
// and messages. A command entry has the form "description\nshort name"; an
// entry without a line feed is its own caption.
class StringTable
{
public:
    struct Entry
    {
        quint16 id;
        const char* text; // UTF-8
    };

    // The whole entry; empty when the id has none.
    static QString Get(quint16 id);
    // The short name after the line feed, or the whole entry without one.
    static QString Caption(quint16 id);
    // The text before the line feed; empty without one.
    static QString Description(quint16 id);
    static bool Has(quint16 id);

    // Every entry, sorted by id.
    static std::span<const Entry> Entries();

private:
    static const Entry* Find(quint16 id);
};
