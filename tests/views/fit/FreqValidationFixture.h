#pragma once

// A model document with ten considered rows of three enabled numeric
// variables V, W and D, its first view in the model's own frame under a main
// frame with a command router, and room for one result window in a frame of
// its own. V holds 10, 11, 14, 15, 22, 26, 37, 50, 50, 49; W holds 1 to 10;
// D is 0/1 (six 0, four 1). The linear regression is not calculated.

#include "document/CAmeldoDoc.h"
#include "core/model/NumberText.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "support/FakeShell.h"
#include "support/ScriptedPrompt.h"
#include "support/TestApplication.h"
#include "support/document/DocumentTestHarness.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Records each run of a document command.
class FreqRecordingCommand : public DocumentCommand
{
public:
    FreqRecordingCommand(quint16 id, std::vector<const CAmeldoDoc*>* runs) : m_id(id), m_runs(runs) {}
    quint16 id() const override { return m_id; }
    void run(CAmeldoDoc& document) override { m_runs->push_back(&document); }

private:
    quint16 m_id;
    std::vector<const CAmeldoDoc*>* m_runs;
};

inline void FillTenRowModel(dadoModelo& modelo, CDados_Ameldo& dados)
{
    modelo.Initialize(3, 3, 10, 0, 1);
    modelo.m_Variaveis.Nome = {L"V", L"W", L"D"};
    modelo.m_RL.VarDep = 1;
    dados.SetModelo(&modelo, true, true);
    const double v[10] = {10, 11, 14, 15, 22, 26, 37, 50, 50, 49};
    const double d[10] = {0, 0, 1, 0, 1, 0, 0, 1, 1, 0};
    for (int r = 0; r < 10; ++r)
        dados.m_Linhas[static_cast<std::size_t>(r)]->m_Valores << v[r], r + 1.0, d[r];
}

class FreqValidationWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureTestApplication();
        savedFormat = CurrentNumberFormat();
        SetNumberFormat(NumberFormat{});  // "," and "."
        router = std::make_unique<CommandRouter>();
        main = std::make_unique<FakeMainFrame>("main", &log);
        router->SetMainFrame(main.get());
        DocumentServices services;
        services.commands.push_back(
            [this] { return std::make_unique<FreqRecordingCommand>(ID_RL_CALCULAR, &runs); });
        doc = std::make_unique<CAmeldoDoc>(std::move(services));
        FillTenRowModel(doc->m_Modelo, doc->m_Dados);
        modelFrame = new FakeChildFrame("modelo", &log);
        auto* first = new FakeView("modelo.view", &log, doc.get(), modelFrame);
        modelFrame->SetActiveView(first);
        main->AddChild(modelFrame);
        viewFrame = new FakeChildFrame("resultado", &log);
        viewFrame->resize(900, 600);
    }
    void TearDown() override
    {
        main.reset();
        DocumentTestHarness::RunPosted();
        doc.reset();
        SetNumberFormat(savedFormat);
    }

    // The window made by creator in its frame, active in the main frame.
    template <class View>
    View* Open(QWidget* (*creator)(CAmeldoDoc&, QWidget*))
    {
        auto* view = static_cast<View*>(creator(*doc, viewFrame));
        view->resize(900, 600);
        viewFrame->SetActiveView(view);
        window = main->AddChild(viewFrame);
        main->Area()->setActiveSubWindow(window);
        return view;
    }

    NumberFormat savedFormat;
    ScopedPrompt prompt;
    CallLog log;
    std::vector<const CAmeldoDoc*> runs;
    std::unique_ptr<CommandRouter> router;
    std::unique_ptr<FakeMainFrame> main;
    std::unique_ptr<CAmeldoDoc> doc;
    FakeChildFrame* modelFrame = nullptr;
    FakeChildFrame* viewFrame = nullptr;
    QMdiSubWindow* window = nullptr;
};
