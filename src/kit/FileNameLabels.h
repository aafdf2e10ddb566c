#pragma once

#include <QString>
#include <QStringList>

// The names under which lists show files: the bare file name, and where
// another file of the list has the same name, the usual "name — folder" so
// that two "stackloss.ald" from different folders can be told apart.
namespace FileNameLabels {

// One label per path, in the same order.
QStringList Labels(const QStringList& paths);

// The folder to add after a name: empty unless another path of the list
// has the same file name in another folder.
QStringList CollidingFolders(const QStringList& paths);

// "name — folder", or the name alone when the folder is empty.
QString WithFolder(const QString& name, const QString& folder);

} // namespace FileNameLabels
