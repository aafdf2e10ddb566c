#pragma once

#include "kit/KitTestSupport.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"
#include "support/document/InMemoryModelFileStore.h"
#include "support/document/RecordingView.h"
#include "support/document/ScriptedDocumentDialogs.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <mutex>

class CAmeldoDoc;
class CChildFrame;
class CMainFrame;
class CProjetarDadosView;
class CProjetarFormView;
class CProjetarFrame;
class CProjetarTabView;
class MdiWindowFactory;
class QAction;
class ShellContext;

// Every warning Qt prints about an item view's editor while a test runs; the
// fixture fails the test on any of them.
class EditorWarnings
{
public:
    EditorWarnings();
    ~EditorWarnings();
    QStringList Take();

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    QtMessageHandler m_previous;
};

// The main window with the program's window creators and projection, and
// the stack-loss model (R's stackloss, its equation
//   lm(log(stack.loss) ~ log(Air.Flow) + Water.Temp + I(1/Acid.Conc.))
// calculated; StackLoss a total value without a base variable) in a
// document on the in-memory store, saved, with another window of its own
// so that it outlives the projection window. Two items to project:
// (70, 20, 85) and (60, 22, 88).
class ProjectionSafety : public PinnedSeparators
{
protected:
    void SetUp() override;
    void TearDown() override;

    // "Projetar" on the document, then the event loop.
    CProjetarFrame* Abrir();
    CChildFrame* Moldura() const;
    CProjetarFrame* Frame() const;
    CProjetarTabView* Tab() const;
    CProjetarFormView* Form() const;
    CProjetarDadosView* Dados() const;
    // A button of the projection window's toolbar, clicked; then the
    // event loop.
    void Clicar(quint16 id);
    // Keys into the form's open editor, as typed (the old text replaced).
    void Digitar(const QString& text);
    // Enter in the open editor, or on the selected item to open its editor.
    void Enter();
    // The value the rows hold for `item` (0-based) of variable `variable`.
    double Valor(int item, int variable) const;
    int Itens() const;

    static void Drain();
    ScriptedPrompt& Prompt() { return m_prompt.Script(); }

    TempEnvironmentGuard m_env;
    EditorWarnings m_warnings;
    ScopedPrompt m_prompt;
    std::unique_ptr<ShellContext> m_shell;
    std::unique_ptr<CMainFrame> m_main;
    std::shared_ptr<MdiWindowFactory> factory;
    std::shared_ptr<InMemoryModelFileStore> files;
    CallLog log;
    QPointer<CAmeldoDoc> doc;
    std::unique_ptr<RecordingView> view;
    QPointer<CChildFrame> outra;
};
