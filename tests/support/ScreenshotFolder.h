#pragma once

#include <QString>

// Where tests keep pictures for a person to look at: the folder named by the
// environment variable AMELDO_SCREENSHOT_DIR (made when missing), or empty
// when it is not set. A plain test run leaves nothing behind in the build
// tree or the temporary folder; set the variable to see the pictures.
QString ScreenshotFolder();
