#pragma once

#include <QJsonObject>
#include <QString>

class CMainFrame;

// A diagnostic picture of the main window in numbers (global coordinates):
// screen, window, theme, ribbon tabs and visible controls, docks and the
// MDI windows. Written on request ("--report-layout <file>") so that a
// screen test can find what it looks at.
namespace LayoutReport {

QJsonObject Describe(const CMainFrame& frame);
// Writes the description through a temporary file, so a reader never sees
// half a file. False when the file could not be written.
bool Write(const CMainFrame& frame, const QString& path);

} // namespace LayoutReport
