/*
 * Resolves the picture folder, giving an empty string also when creating it fails.
 */
#include "support/ScreenshotFolder.h"

#include <QDir>
#include <QtGlobal>

QString ScreenshotFolder()
{
    const QString folder = qEnvironmentVariable("AMELDO_SCREENSHOT_DIR");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return folder;
}
