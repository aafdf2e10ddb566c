/*
 * Drives the running program's windows from test code and reads back what they show. Click settles
 * the event loop, refreshes the commands through the router, finds a control by object name or by
 * cleaned text, triggers it and settles the loop again, so a test can assert at once. Press, Type
 * and Key act directly on a button or the focused widget and leave draining to the caller. A
 * control that is missing or disabled is reported as a non-fatal failure, so the test goes on.
 * Inner windows are looked up in the main window's MDI area, hidden ones skipped.
 */
#include "JourneyFixture.h"

#include "../app/panes/StacklossModel.h"
#include "app/CMainFrame.h"
#include "dataedit/CDadosEditView.h"
#include "kit/ribbon/RibbonBar.h"
#include "kit/ribbon/RibbonPage.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileError.h"
#include "shell/CommandRouter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A control's text as the user reads it.
QString Plain(QString text)
{
    // Cutting at the tab drops a menu entry's shortcut, and simplified() turns line breaks into
    // single spaces: "&Salvar\tCtrl+S" gives "Salvar".
    text.remove(QLatin1Char('&'));
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        text.truncate(tab);
    return text.simplified();
}

// Brings the ribbon tab holding control to the front, as the user clicks
// the tab before the control.
void ShowTabOf(RibbonBar& ribbon, QWidget* control)
{
    // A control outside any ribbon page, such as one in a popup, leaves the current tab as it is.
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* page = qobject_cast<RibbonPage*>(w)) {
            const qsizetype index = ribbon.Pages().indexOf(page);
            if (index >= 0)
                ribbon.SetCurrentTab(static_cast<int>(index));
            return;
        }
}

// A null control fails both casts and ends in the "no control" failure. The enabled checks matter
// because click() and trigger() do nothing on a disabled control, which would otherwise pass
// unnoticed.
bool ClickControl(RibbonBar& ribbon, QObject* control, const QString& what)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        ShowTabOf(ribbon, button);
        if (!button->isEnabled()) {
            ADD_FAILURE() << "disabled: " << what.toStdString();
            return false;
        }
        button->click();
        return true;
    }
    if (auto* action = qobject_cast<QAction*>(control)) {
        if (!action->isEnabled()) {
            ADD_FAILURE() << "disabled: " << what.toStdString();
            return false;
        }
        action->trigger();
        return true;
    }
    ADD_FAILURE() << "no control: " << what.toStdString();
    return false;
}

// Buttons of the ribbon's tabs first, then entries of its menus.
QObject* Preferred(const QList<QObject*>& candidates)
{
    // A command can have both a button and an action; the button wins wherever it stands in the
    // list.
    for (QObject* c : candidates)
        if (qobject_cast<QAbstractButton*>(c))
            return c;
    return candidates.isEmpty() ? nullptr : candidates.front();
}

}  // namespace

JourneyFixture::JourneyFixture()
{
    // A journey ends with every dialog answered and closed.
    m_expectNoDialogsLeft = true;
    Drain();
}

QString JourneyFixture::TempFile(const QString& name) const
{
    return QDir(m_env.Path()).filePath(name);
}

QString JourneyFixture::WriteStacklossModel() const
{
    const QString path = TempFile(QStringLiteral("stackloss.ald"));
    // Declared before dados, so it is destroyed after the object that points to it.
    dadoModelo modelo;
    CDados_Ameldo dados;
    dados.m_pModelo = &modelo;
    FillStackloss(modelo, dados);
    ModelFileError error;
    // ASSERT_EQ cannot be used in a function that returns a value, so the path is returned even
    // when writing fails.
    EXPECT_EQ(WriteModelFile(dados, path.toStdWString(), true, error), 1) << error.message;
    return path;
}

void JourneyFixture::Drain()
{
    // The router runs one posted command per turn of the loop, and a
    // command may post the next; a hundred turns is far more than any
    // chain of follow-ups.
    for (int i = 0; i < 100; ++i) {
        // processEvents() alone does not deliver deleteLater() requests made at this loop level,
        // so they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

CMainFrame& JourneyFixture::MainWindow() const
{
    return *m_app->MainFrame();
}

double ShownNumber(QString text)
{
    // "12,5 %" becomes "12.5". Thousands separators are not removed: "1.220,5" becomes "1.220.5",
    // which fails, and the result is then 0.
    text = text.remove(QLatin1Char('%')).trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return value;
}

CDadosEditView* JourneyFixture::SampleGrid() const
{
    for (CDadosEditView* view : MainWindow().findChildren<CDadosEditView*>())
        if (!view->m_bAvaliacao)
            return view;
    return nullptr;
}

bool JourneyFixture::Click(quint16 id)
{
    Drain();  // the actions show the state of the moment
    m_shell->Router().UpdateAll();
    // Controls carry their command id in the object name: id 105 is looked up as "cmd105".
    const QString name = QStringLiteral("cmd%1").arg(id);
    QObject* control = Preferred(MainWindow().findChildren<QObject*>(name));
    const bool clicked = ClickControl(*MainWindow().Ribbon(), control, name);
    Drain();
    return clicked;
}

bool JourneyFixture::Click(const QString& text)
{
    Drain();
    m_shell->Router().UpdateAll();
    QList<QObject*> found;
    // Buttons are searched in the ribbon only, so one with the same text in an inner window is not
    // taken.
    for (QAbstractButton* button : MainWindow().Ribbon()->findChildren<QAbstractButton*>())
        if (Plain(button->text()) == text)
            found.append(button);
    for (QAction* action : MainWindow().findChildren<QAction*>())
        if (Plain(action->text()) == text)
            found.append(action);
    const bool clicked = ClickControl(*MainWindow().Ribbon(), Preferred(found), text);
    Drain();
    return clicked;
}

bool JourneyFixture::Press(QWidget& window, const QString& text)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (Plain(button->text()) == text) {
            // The first button with the text decides; a disabled one ends the search.
            if (!button->isEnabled()) {
                ADD_FAILURE() << "disabled: " << text.toStdString();
                return false;
            }
            button->click();
            return true;
        }
    ADD_FAILURE() << "no button " << text.toStdString() << " in "
                  << window.windowTitle().toStdString();
    return false;
}

void JourneyFixture::Type(const QString& text)
{
    // Key by key to whatever holds the focus then: the first key of a grid
    // cell opens its editor, which takes the others.
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) {
            ADD_FAILURE() << "nothing holds the focus";
            return;
        }
        QTest::keyClicks(focus, QString(c));
    }
}

void JourneyFixture::Key(Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        ADD_FAILURE() << "nothing holds the focus";
        return;
    }
    QTest::keyClick(focus, key);
}

QList<QWidget*> JourneyFixture::InnerWidgets() const
{
    QList<QWidget*> widgets;
    // Empty subwindows are left out too, so FindView can dereference each entry.
    for (QMdiSubWindow* sub : MainWindow().MdiArea()->subWindowList())
        if (sub->isVisible() && sub->widget())
            widgets.append(sub->widget());
    return widgets;
}

QMdiSubWindow* JourneyFixture::FindWindow(const QString& titleContains) const
{
    // The first match is returned, so the text must tell similar titles apart: "stackloss" fits
    // both "stackloss.ald" and "stackloss (importado).ald".
    for (QMdiSubWindow* sub : MainWindow().MdiArea()->subWindowList())
        if (sub->isVisible() && sub->windowTitle().contains(titleContains))
            return sub;
    return nullptr;
}

QStringList JourneyFixture::WindowTitles() const
{
    QStringList titles;
    for (QMdiSubWindow* sub : MainWindow().MdiArea()->subWindowList())
        if (sub->isVisible())
            titles.append(sub->windowTitle());
    return titles;
}

QStringList JourneyFixture::DialogsShown()
{
    QStringList titles;
    // Records also hold other prompts, such as file choices, which are skipped here.
    for (const ScriptedPrompt::Record& record : m_prompt.Script().Records())
        if (record.kind == ScriptedPrompt::Kind::Dialog)
            titles.append(record.title);
    return titles;
}
