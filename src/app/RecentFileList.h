#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The most recently opened files, most recent first, at most five. Kept in
// the user profile under "Recent File List", keys "File1" to "File5", and
// written back on every change so that a crash loses nothing.
class RecentFileList : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSize = 5;

    explicit RecentFileList(QObject* parent = nullptr);

    // Reads the list from the profile (entries that are empty are skipped).
    void Load();
    // Puts the path first; an entry for the same path moves up instead of
    // appearing twice; the oldest entry drops off beyond five.
    void Add(const QString& path);
    // Drops entry i (0 = most recent); out of range does nothing.
    void Remove(int index);
    // Entry i, or empty when there is none.
    QString At(int index) const;
    int Count() const { return static_cast<int>(m_paths.size()); }
    QStringList Paths() const { return m_paths; }

signals:
    void Changed();

private:
    void Save() const;

    QStringList m_paths;
};
