#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points TMPDIR (hence QDir::tempPath() and the trace log) and the user's
// QSettings at a fresh temporary folder for one scope, so that a test never
// reads or writes the real profile or temporary folder.
class TempEnvironmentGuard
{
public:
    TempEnvironmentGuard();
    ~TempEnvironmentGuard();
    TempEnvironmentGuard(const TempEnvironmentGuard&) = delete;
    TempEnvironmentGuard& operator=(const TempEnvironmentGuard&) = delete;

    bool IsValid() const { return m_dir.isValid(); }
    QString Path() const { return m_dir.path(); }
    QString TempPath() const;     // the folder TMPDIR now names
    QString SettingsPath() const; // where QSettings now writes

private:
    QTemporaryDir m_dir;
    bool m_hadTmpDir = false;
    QByteArray m_oldTmpDir;
};
