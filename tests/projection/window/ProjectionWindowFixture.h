#pragma once

#include "app/CMainFrame.h"
#include "app/MdiWindowFactory.h"
#include "app/ShellContext.h"
#include "kit/KitTestSupport.h"
#include "projection/CProjetarDadosView.h"
#include "projection/CProjetarFormView.h"
#include "projection/ProjectionPage.h"
#include "projection/ProjectionPageRegistry.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"
#include "support/document/InMemoryModelFileStore.h"
#include "support/document/RecordingView.h"
#include "support/document/ScriptedDocumentDialogs.h"
#include "support/projection/RecordingProjection.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CChildFrame;
class CAmeldoDoc;
class CProjetarFrame;
class CProjetarTabView;
class PropertyGrid;
class PropertyGridItem;

// What the recording pages saw: the order they were made in and the links
// each was given.
struct PageRecord
{
    std::vector<std::string> made;
    std::vector<std::pair<std::string, ProjectionPageLinks>> links;
};

// Pages that record their links and otherwise behave as the real ones.
class RecordingDadosPage : public CProjetarDadosView
{
public:
    RecordingDadosPage(CAmeldoDoc& document, QWidget* parent, PageRecord& record);
    void ConnectPages(const ProjectionPageLinks& links) override;

private:
    PageRecord& m_record;
};

class RecordingFormPage : public CProjetarFormView
{
public:
    RecordingFormPage(CAmeldoDoc& document, QWidget* parent, PageRecord& record);
    void ConnectPages(const ProjectionPageLinks& links) override;

private:
    PageRecord& m_record;
};

class RecordingGrafPage : public QWidget, public ProjectionPage
{
public:
    RecordingGrafPage(QWidget* parent, PageRecord& record);
    void ConnectPages(const ProjectionPageLinks& links) override;
    void OnInitialUpdate() override {}

protected:
    const QWidget* PageWidget() const override { return this; }

private:
    PageRecord& m_record;
};

// The main window with the program's window creators, a model document on
// the in-memory store (saved, not modified) with another window of its own
// so that it outlives the projection window, and a projection that counts
// its runs. The model is the projection engine's: area, pad and y (y the
// dependent, last), four equations, two rows to project (100, 2) and
// (150, 3).
class ProjectionWindow : public PinnedSeparators
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The recording pages instead of the program's (before Abrir).
    void UsarPaginasGravadoras(bool comGrafico = true);
    // "Projetar" (32816) on the document, then the event loop.
    CProjetarFrame* Abrir();
    CChildFrame* Moldura() const;
    CProjetarFrame* Frame() const;
    CProjetarTabView* Tab() const;

    static void Drain();
    ScriptedPrompt& Prompt() { return m_prompt.Script(); }
    bool Logou(const std::string& linha) const;
    int Hints(const std::string& linha) const;
    // A choice made in an item's drop-down list, as the user makes it.
    static void Escolher(PropertyGrid& grade, PropertyGridItem* item, int indice);

    TempEnvironmentGuard m_env;
    ScopedPrompt m_prompt;
    std::unique_ptr<ShellContext> m_shell;
    std::unique_ptr<CMainFrame> m_main;
    std::shared_ptr<MdiWindowFactory> factory;
    std::shared_ptr<InMemoryModelFileStore> files;
    std::shared_ptr<ScriptedDocumentDialogs> dialogs;
    CallLog log;
    QPointer<CAmeldoDoc> doc;
    std::unique_ptr<RecordingView> view;
    QPointer<CChildFrame> outra;
    std::unique_ptr<ScopedRecordingProjection> projection;
    PageRecord record;
    // NeSelec of every model the store wrote.
    std::vector<int> neSelecGravado;
};
