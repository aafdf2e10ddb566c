#pragma once

// A residual or Cook's distance page on the stack-loss model of a document
// wired to test doubles, in a frame deleted on close that the document keeps
// as its residual window; pt-BR separators while the test runs.

#include "document/CAmeldoDoc.h"
#include "kit/grid/GridNumberItems.h"
#include "kit/grid/ResultGrid.h"
#include "core/model/NumberText.h"
#include "support/FakeShell.h"
#include "support/document/DocumentTestHarness.h"
#include "support/model/StacklossModel.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

template <class View>
class ResidualPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedFormat = CurrentNumberFormat();
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        SetNumberFormat(format);
        FillModel(h.doc->m_Modelo, h.doc->m_Dados);
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("stackloss.ald"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        h.doc->SetPathName(path);
        h.doc->SetTitle(QStringLiteral("stackloss.ald"));
        frame = new FakeChildFrame("residuos", &h.log);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->resize(800, 600);
        h.doc->m_pFrameResiduos = frame;
        view = new View(h.doc.get(), frame);
        view->resize(800, 600);
        view->OnInitialUpdate();
    }
    void TearDown() override
    {
        delete frame.data();
        DocumentTestHarness::RunPosted();
        SetNumberFormat(m_savedFormat);
    }

    virtual void FillModel(dadoModelo& modelo, CDados_Ameldo& dados) { FillStacklossModel(modelo, dados); }

public:

    ResultGrid& Grid() { return *view->GetGridCtrl(); }
    // The captions of record r (in the order the records were added).
    QStringList Captions(int r)
    {
        ResultGridModel& model = Grid().Model();
        QStringList out;
        for (int c = 0; c < model.columnCount(); ++c)
            out << model.data(model.index(r, c), Qt::DisplayRole).toString();
        return out;
    }
    int RecordCount() { return Grid().GetRecords().GetCount(); }
    // Selects the shown rows whose "Dados" caption is one of numbers.
    void SelectDataRows(const QStringList& numbers)
    {
        QTableView* table = Grid().View();
        QAbstractItemModel* shown = table->model();
        for (int r = 0; r < shown->rowCount(); ++r)
            if (numbers.contains(shown->index(r, 0).data().toString()))
                table->selectionModel()->select(shown->index(r, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    NumberFormat m_savedFormat;
    DocumentTestHarness h;
    QTemporaryDir dir;
    QString path;
    QPointer<FakeChildFrame> frame;
    View* view = nullptr;  // owned by the frame
};
