/*
 * Lets window tests drive the program through its command router and a scripted file dialog.
 * WriteModel puts a model file in the test's folder, and Open queues that path as the dialog's
 * answer before triggering the command. Window and data pane getters then read the outcome from
 * the main frame.
 */
#include "WindowFlowFixture.h"

#include "../panes/StacklossModel.h"

#include "app/CMainFrame.h"
#include "kit/PropertyGrid.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileError.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

QString WindowFlowTest::WriteModel(const QString& folder, const QString& name, const Fill& fill)
{
    const QString dir = QDir(m_env.Path()).filePath(folder);
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name);
    dadoModelo modelo;
    CDados_Ameldo dados;
    // dados only points at modelo, so both locals must live until the file is written.
    dados.m_pModelo = &modelo;
    fill(modelo, dados);
    ModelFileError error;
    // A nonzero result means success. A failed write marks the test failed but still returns the
    // path.
    EXPECT_NE(WriteModelFile(dados, path.toStdString(), true, error), 0) << path.toStdString();
    return path;
}

void WindowFlowTest::Open(const QString& path)
{
    m_prompt.Script().ExpectOpenFile(path);
    Trigger(ID_FILE_OPEN);
}

void WindowFlowTest::Trigger(quint16 id)
{
    CommandRouter& router = m_shell->Router();
    // Enabled states are refreshed first, so the check below sees the current state of the
    // program.
    router.UpdateAll();
    QAction* action = router.Action(id);
    EXPECT_TRUE(action->isEnabled()) << id;
    action->trigger();
    DrainProgramEvents();
}

QMdiSubWindow* WindowFlowTest::Active() const
{
    return m_app->MainFrame()->MdiArea()->activeSubWindow();
}

QList<QMdiSubWindow*> WindowFlowTest::Windows() const
{
    return m_app->MainFrame()->MdiArea()->subWindowList(QMdiArea::CreationOrder);
}

PropertyGrid* WindowFlowTest::DataPaneGrid() const
{
    QDockWidget* dock = m_app->MainFrame()->Pane(CMainFrame::kPaneDados);
    return dock ? dock->findChild<PropertyGrid*>() : nullptr;
}

QStringList WindowFlowTest::DataPaneCaptions() const
{
    QStringList captions;
    PropertyGrid* grid = DataPaneGrid();
    auto* tree = grid ? grid->findChild<QTreeWidget*>() : nullptr;
    if (!tree)
        return captions;
    // The iterator goes depth first, so child rows follow their parent.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        captions << (*it)->text(0);
    return captions;
}

void FillRenamedStackloss(dadoModelo& modelo, CDados_Ameldo& dados)
{
    FillStackloss(modelo, dados);
    // Renaming comes after the fill, so the data stay those of stack-loss.
    modelo.m_Variaveis.Nome = {L"Vazão de ar", L"Temperatura da água", L"Concentração", L"Perda", L"Dia"};
}
