#pragma once

#include "../program/QuietProgramFixture.h"

#include <QString>
#include <QStringList>

#include <functional>

class CDados_Ameldo;
class QMdiSubWindow;
class PropertyGrid;
struct dadoModelo;

// The program as a user meets it, with model files written into the test's
// own folders and opened through File Open.
class WindowFlowTest : public QuietProgramFixture
{
protected:
    using Fill = std::function<void(dadoModelo&, CDados_Ameldo&)>;

    // Writes a model file <folder>/<name> filled by fill; its path.
    QString WriteModel(const QString& folder, const QString& name, const Fill& fill);
    // File Open with the path typed in the dialog.
    void Open(const QString& path);
    // A ribbon command, as a click on its control.
    void Trigger(quint16 id);

    QMdiSubWindow* Active() const;
    QList<QMdiSubWindow*> Windows() const;
    // The captions of the data pane's rows, in order.
    QStringList DataPaneCaptions() const;
    PropertyGrid* DataPaneGrid() const;
};

// Stack-loss with its variables renamed: another model of the same shape
// whose panes can be told apart.
void FillRenamedStackloss(dadoModelo& modelo, CDados_Ameldo& dados);
