/*
 * Holds the recent paths in memory and mirrors them to numbered profile keys. Load() replaces the
 * list from the profile, while Add() and Remove() change it, save it and only then emit Changed().
 */
#include "app/RecentFileList.h"

#include "app/ShellContext.h"

#include <QSettings>

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString Key(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}


} // namespace

RecentFileList::RecentFileList(QObject* parent) : QObject(parent) {}

void RecentFileList::Load()
{
    QSettings profile(QString::fromUtf8(ShellContext::kOrganization),
                      QString::fromUtf8(ShellContext::kApplication));
    profile.beginGroup(kSection);
    QStringList paths;
    for (int i = 0; i < kSize; ++i) {
        const QString path = profile.value(Key(i)).toString();
        // When a path is stored twice, its first and therefore most recent place wins.
        if (!path.isEmpty() && !paths.contains(path))
            paths.push_back(path);
    }
    profile.endGroup();
    // Loading an identical list again emits nothing.
    if (paths != m_paths) {
        m_paths = paths;
        emit Changed();
    }
}

void RecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    // Paths are compared as exact text, so two spellings of one file stay two entries.
    m_paths.removeAll(path);
    m_paths.push_front(path);
    while (m_paths.size() > kSize)
        m_paths.pop_back();
    Save();
    emit Changed();
}

void RecentFileList::Remove(int index)
{
    if (index < 0 || index >= m_paths.size())
        return;
    m_paths.removeAt(index);
    Save();
    emit Changed();
}

QString RecentFileList::At(int index) const
{
    return index >= 0 && index < m_paths.size() ? m_paths.at(index) : QString();
}

void RecentFileList::Save() const
{
    QSettings profile(QString::fromUtf8(ShellContext::kOrganization),
                      QString::fromUtf8(ShellContext::kApplication));
    profile.beginGroup(kSection);
    for (int i = 0; i < kSize; ++i) {
        if (i < m_paths.size())
            profile.setValue(Key(i), m_paths.at(i));
        else
            profile.remove(Key(i));
    }
    profile.endGroup();
}
