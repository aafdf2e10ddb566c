#pragma once

// The one fixture of the journeys: the real program started offscreen — its
// services, main window, document templates and ribbon — and driven only as
// a user drives it. A journey clicks the ribbon's controls, presses dialog
// buttons, types into the focused editor, answers every prompt through the
// script and lets the event loop run; it asserts on the windows that are
// open, what they show and the files written.

#include "../app/program/QuietProgramFixture.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <Qt>

class CDadosEditView;
class CMainFrame;
class QMdiSubWindow;

class JourneyFixture : public QuietProgramFixture {
protected:
    JourneyFixture();

    // A file name in the journey's own temporary folder (removed at the end).
    QString TempFile(const QString& name) const;
    // Brownlee's stack-loss model (21 rows, "stack.loss" the dependent) as a
    // model file in the temporary folder; its path.
    QString WriteStacklossModel() const;

    // The ribbon's control for the command (a button of a tab, or an entry
    // of the program menu or of a popup) clicked as the user clicks it, then
    // the event loop run. False, and a failure, when there is no such control
    // or it is disabled.
    bool Click(quint16 id);
    // The same, by the control's text ("&" and line breaks ignored).
    bool Click(const QString& text);

    // Runs the event loop until the program is quiet: posted events, the
    // commands posted to the router, deferred deletions and zero timers.
    void Drain();

    // Presses the button of window whose text is text ("&" ignored); false,
    // and a failure, when there is none or it is disabled.
    static bool Press(QWidget& window, const QString& text);
    // Types into the widget holding the focus, as keys.
    static void Type(const QString& text);
    static void Key(Qt::Key key);

    CMainFrame& MainWindow() const;
    // The sample grid of "Editar Dados" (the rows to project, on the other
    // tab, are a grid of the same class), or null.
    CDadosEditView* SampleGrid() const;
    // The main window's inner windows, by title (containing text).
    QMdiSubWindow* FindWindow(const QString& titleContains) const;
    QStringList WindowTitles() const;
    // The first inner window showing a widget of class T, or null.
    template <class T>
    T* FindView() const
    {
        for (QWidget* widget : InnerWidgets()) {
            if (auto* self = dynamic_cast<T*>(widget))
                return self;
            if (T* view = widget->findChild<T*>())
                return view;
        }
        return nullptr;
    }
    // Titles of the dialogs the program ran so far, in order (each one was
    // answered by the script).
    QStringList DialogsShown();

    ScriptedPrompt& Script() { return m_prompt.Script(); }

private:
    QList<QWidget*> InnerWidgets() const;
};

// A number as a window or the report shows it (a trailing "%" aside),
// whichever decimal separator the user has; a test failure when it is none.
double ShownNumber(QString text);
