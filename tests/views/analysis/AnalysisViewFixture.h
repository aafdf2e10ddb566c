#pragma once

// The correlations and principal-component windows on the analysis fixture
// (Endereço, x1, Esquina disabled, x2, Preço; eight considered rows;
// equation 0 = x1, x2, ln y) in a model document of test doubles, with pt-BR
// separators. The windows open through the document's own commands; a
// window factory of the test puts each view into a FakeChildFrame that is
// deleted when closed, as the program's factory puts it into a child frame.

#include "document/CAmeldoDoc.h"
#include "document/WindowFactory.h"
#include "kit/grid/ResultGrid.h"
#include "core/model/NumberText.h"
#include "shell/CommandIds.h"
#include "support/FakeShell.h"
#include "support/analysis/AnalysisFixture.h"
#include "support/document/DocumentTestHarness.h"
#include "views/analysis/CCorrelacoesView.h"
#include "views/analysis/CPCAView.h"

#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class AnalysisWindowFactory : public WindowFactory {
public:
    using Creator = std::function<QWidget*(CAmeldoDoc&, QWidget*)>;

    AnalysisWindowFactory()
    {
        m_creators[WindowKind::Correlacoes] = &CCorrelacoesView::Create;
        m_creators[WindowKind::PCA] = &CPCAView::Create;
    }
    bool canCreate(WindowKind kind) const override { return m_creators.count(kind) != 0; }
    QWidget* create(WindowKind kind, CAmeldoDoc& document) override
    {
        const auto found = m_creators.find(kind);
        if (found == m_creators.end())
            return nullptr;
        auto* frame = new FakeChildFrame("analise", &m_log);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->resize(900, 640);
        QWidget* view = found->second(document, frame);
        if (!view) {
            delete frame;
            return nullptr;
        }
        view->resize(900, 640);
        if (auto* asView = dynamic_cast<ViewBase*>(view))
            frame->SetActiveView(asView);
        ++created[kind];
        frames.push_back(frame);
        return frame;
    }
    void raise(QWidget*) override { ++raised; }

    std::map<WindowKind, int> created;
    int raised = 0;
    std::vector<QPointer<FakeChildFrame>> frames;

private:
    std::map<WindowKind, Creator> m_creators;
    CallLog m_log;
};

class AnalysisViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedFormat = CurrentNumberFormat();
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        SetNumberFormat(format);
        FillAnalysisFixture(h.doc->m_Modelo, h.doc->m_Dados);
        ASSERT_TRUE(dir.isValid());
        h.doc->SetPathName(dir.filePath(QStringLiteral("modelo.ald")));
        h.doc->SetTitle(QStringLiteral("modelo.ald"));
        windows = std::make_shared<AnalysisWindowFactory>();
        h.doc->Services().windows = windows;
    }
    void TearDown() override
    {
        for (const QPointer<FakeChildFrame>& frame : windows->frames)
            delete frame.data();
        DocumentTestHarness::RunPosted();
        SetNumberFormat(m_savedFormat);
    }

    template <class View>
    View* Open(quint16 command)
    {
        h.doc->OnCommand(command);
        if (windows->frames.empty() || !windows->frames.back())
            return nullptr;
        return windows->frames.back()->template findChild<View*>();
    }
    CCorrelacoesView* OpenCorrelacoes() { return Open<CCorrelacoesView>(ID_CORRELACOES); }
    CPCAView* OpenPCA() { return Open<CPCAView>(ID_PCA); }

    // Disables x2: two enabled numeric variables, x1 and Preço, whose
    // transformations move with their positions (Preço's ln into row 1).
    void DisableX2()
    {
        dadoRL& rl = h.doc->m_Modelo.m_RL;
        h.doc->m_Modelo.m_Variaveis.Habilitada(3) = 0;
        rl.NvConsid = 2;
        rl.EQ.row(1) = rl.EQ.row(2);
        rl.grau.row(1) = rl.grau.row(2);
        h.doc->UpdateAllViews(nullptr, 2);
    }

    NumberFormat m_savedFormat;
    DocumentTestHarness h;
    QTemporaryDir dir;
    std::shared_ptr<AnalysisWindowFactory> windows;
};
