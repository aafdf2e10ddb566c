/*
 * Tells files of the same name apart by adding their folder. CollidingFolders compares every pair
 * of paths and returns a list parallel to its input, which Labels then joins to the names by index
 * through WithFolder.
 */
#include "kit/FileNameLabels.h"

#include <QDir>
#include <QFileInfo>

namespace FileNameLabels {

QStringList CollidingFolders(const QStringList& paths)
{
    QStringList names;
    QStringList folders;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        names << (path.isEmpty() ? QString() : info.fileName());
        folders << (path.isEmpty() ? QString() : QDir::toNativeSeparators(info.absolutePath()));
    }
    QStringList result;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        bool collides = false;
        // The same file listed twice is no collision, because the folders must differ. For
        // /a/x.ald, /b/x.ald and /a/y.ald the first two get their folders and the third an empty
        // string.
        for (qsizetype j = 0; j < paths.size() && !collides; ++j)
            collides = j != i && !names[i].isEmpty() && names[j] == names[i] && folders[j] != folders[i];
        result << (collides ? folders[i] : QString());
    }
    return result;
}

QString WithFolder(const QString& name, const QString& folder)
{
    return folder.isEmpty() ? name : name + QStringLiteral(" — ") + folder;
}

QStringList Labels(const QStringList& paths)
{
    const QStringList folders = CollidingFolders(paths);
    QStringList labels;
    for (qsizetype i = 0; i < paths.size(); ++i)
        labels << WithFolder(QFileInfo(paths[i]).fileName(), folders[i]);
    return labels;
}

} // namespace FileNameLabels
