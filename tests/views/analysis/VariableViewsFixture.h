/*
 * Gives the tests a document whose window commands end in a recording factory. SetUp rebuilds the
 * harness's document with that factory and then fills the model, so a command sent to the document
 * reaches create(), which puts the real view into a fake frame and keeps a guarded pointer to it.
 * LastFrame and ViewOf lead from that record back to the view under test.
 */
#pragma once

// The variables window and the chart of variables on the analysis fixture,
// opened through the model's own commands by a window factory that puts
// each view into a FakeChildFrame deleted on close; pt-BR separators while
// the test runs.

#include "document/CAmeldoDoc.h"
#include "document/WindowFactory.h"
#include "document/commands/DataVariableCommands.h"
#include "core/model/NumberText.h"
#include "support/FakeShell.h"
#include "support/analysis/AnalysisFixture.h"
#include "support/document/DocumentTestHarness.h"
#include "views/analysis/CExibirVariaveisTab.h"
#include "views/analysis/CGraficoVariaveis.h"

#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace variable_views {

// Makes the two windows as the program's factory does, into fake frames.
class VariableWindowFactory : public WindowFactory
{
public:
    explicit VariableWindowFactory(CallLog* log) : m_log(log) {}
    // A frame closed by a test has already cleared its QPointer, and deleting null does nothing,
    // so no frame is deleted twice.
    ~VariableWindowFactory() override
    {
        for (const QPointer<FakeChildFrame>& frame : frames)
            delete frame.data();
    }

    bool canCreate(WindowKind kind) const override
    {
        return kind == WindowKind::Variaveis || kind == WindowKind::GraficoVariaveis;
    }
    QWidget* create(WindowKind kind, CAmeldoDoc& document) override
    {
        const bool variables = kind == WindowKind::Variaveis;
        auto* frame = new FakeChildFrame(variables ? "variaveis" : "grafico", m_log);
        // Closing has to destroy the frame, because the tests detect a closed window by its
        // pointer turning null.
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->resize(1000, 600);
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* view = variables ? CExibirVariaveisTab::Create(document, frame)
                                  : CGraficoVariaveis::Create(document, frame);
        layout->addWidget(view);
        frame->show();
        frames.emplace_back(frame);
        ++created;
        return frame;
    }
    void raise(QWidget*) override { ++raised; }

    // In order of creation; a closed frame stays in the list as a null entry.
    std::vector<QPointer<FakeChildFrame>> frames;
    int created = 0;
    int raised = 0;

private:
    CallLog* m_log;
};

class VariableViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedFormat = CurrentNumberFormat();
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        SetNumberFormat(format);
        // The harness's document again, with the variable commands and this
        // factory.
        h.view.reset();
        factory = std::make_shared<VariableWindowFactory>(&h.log);
        DocumentServices services;
        services.files = h.files;
        services.shell = h.shell;
        services.windows = factory;
        services.dialogs = h.dialogs;
        services.commands = DataVariableCommand::Factories();
        // The harness's view was reset above because a view holds a plain pointer to its document,
        // and this assignment replaces the document.
        h.doc = std::make_unique<CAmeldoDoc>(std::move(services));
        h.view = std::make_unique<RecordingView>(h.doc.get(), &h.log);
        FillAnalysisFixture(h.doc->m_Modelo, h.doc->m_Dados);
    }
    void TearDown() override
    {
        // Open frames go while the document their views refer to still exists; their posted events
        // run next, before the number format is restored.
        for (const QPointer<FakeChildFrame>& frame : factory->frames)
            delete frame.data();
        DocumentTestHarness::RunPosted();
        SetNumberFormat(m_savedFormat);
    }

    // Null before the first window is made and also after the newest one has been closed.
    FakeChildFrame* LastFrame() const { return factory->frames.empty() ? nullptr : factory->frames.back().data(); }
    // Looks at direct children, so a view of the same class nested deeper is not found; a null
    // frame gives null.
    template <class View>
    View* ViewOf(FakeChildFrame* frame) const
    {
        return frame ? frame->findChild<View*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }
    dadoModelo& Model() { return h.doc->m_Modelo; }

    NumberFormat m_savedFormat;
    DocumentTestHarness h;
    std::shared_ptr<VariableWindowFactory> factory;
};

}  // namespace variable_views
