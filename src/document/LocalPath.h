#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

// A file name from the interface as the file system spells it (the local
// 8-bit encoding, as Qt's own file classes do).
inline std::filesystem::path FileSystemPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}
