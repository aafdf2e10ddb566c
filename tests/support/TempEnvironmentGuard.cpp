/*
 * Redirects TMPDIR and the user-scope QSettings paths into a private temporary folder, and points
 * them back when the object dies.
 */
#include "support/TempEnvironmentGuard.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

TempEnvironmentGuard::TempEnvironmentGuard()
{
    m_hadTmpDir = qEnvironmentVariableIsSet("TMPDIR");
    m_oldTmpDir = qgetenv("TMPDIR");
    // The old TMPDIR is captured before this return, so the destructor can restore it even when no
    // folder could be made and nothing was redirected.
    if (!m_dir.isValid())
        return;
    QDir(m_dir.path()).mkpath(QStringLiteral("tmp"));
    QDir(m_dir.path()).mkpath(QStringLiteral("settings"));
    qputenv("TMPDIR", QFile::encodeName(TempPath()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, SettingsPath());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, SettingsPath());
}

TempEnvironmentGuard::~TempEnvironmentGuard()
{
    // qgetenv gives an empty array both for an unset and for an empty variable, so the flag
    // decides between restoring and removing it.
    if (m_hadTmpDir)
        qputenv("TMPDIR", m_oldTmpDir);
    else
        qunsetenv("TMPDIR");
    // QSettings has no way to read the old path back; its default is the
    // user's configuration folder.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
}

QString TempEnvironmentGuard::TempPath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("tmp"));
}

QString TempEnvironmentGuard::SettingsPath() const
{
    return m_dir.path() + QStringLiteral("/settings");
}
