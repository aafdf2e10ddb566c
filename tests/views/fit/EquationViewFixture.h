/*
 * Runs one equation page through its life for each test. SetUp saves the number format and fills
 * the model before Open builds the view, because the initial update already reads it. TearDown
 * deletes the frame, and the view with it, runs what was posted, and only then gives the old
 * format back. The helpers read the grid in two ways: Captions and Column as displayed text, Item
 * and Marked from the records themselves.
 */
#pragma once

// An equation page on the stack-loss model of a document wired to test
// doubles, in a frame deleted on close that the document keeps as its
// equation window; pt-BR separators while the test runs. The page counts
// its computations and the chart's function requests.

#include "chart/VexFunctionEvent.h"
#include "document/CAmeldoDoc.h"
#include "kit/grid/ResultGrid.h"
#include "core/model/NumberText.h"
#include "support/FakeShell.h"
#include "support/document/DocumentTestHarness.h"
#include "support/model/StacklossModel.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Each override counts first and then forwards to Base, so the page still behaves like the one it
// wraps.
template <class Base>
class Counting : public Base
{
public:
    using Base::Base;
    void ComputeEstimates() override
    {
        ++computations;
        Base::ComputeEstimates();
    }
    // Counted from construction, so both totals include what Open caused; later steps compare
    // differences.
    int computations = 0;
    int requests = 0;

protected:
    void OnFunctionCalculate(dadoFuncao* data) override
    {
        ++requests;
        Base::OnFunctionCalculate(data);
    }
};

template <class View>
class EquationPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedFormat = CurrentNumberFormat();
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        SetNumberFormat(format);
        // Called from SetUp and not from a constructor, so an override in a derived fixture takes
        // effect.
        FillModel(h.doc->m_Modelo, h.doc->m_Dados);
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("modelo.ald"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        h.doc->SetPathName(path);
        h.doc->SetTitle(QStringLiteral("modelo.ald"));
        Open();
    }
    void Open()
    {
        frame = new FakeChildFrame("equacao", &h.log);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->resize(900, 600);
        h.doc->m_pFrameEquacao = frame;
        view = new View(h.doc.get(), frame);
        view->resize(900, 600);
        view->OnInitialUpdate();
    }
    void TearDown() override
    {
        // A QPointer is null once the frame has gone, so a test that closed it itself is not
        // followed by a second delete.
        delete frame.data();
        DocumentTestHarness::RunPosted();
        SetNumberFormat(m_savedFormat);
    }

    virtual void FillModel(dadoModelo& modelo, CDados_Ameldo& dados) { FillStacklossModel(modelo, dados); }

public:
    ResultGrid& Grid() { return *view->GetGridCtrl(); }
    // The captions of record r from "Variável" on.
    QStringList Captions(int r)
    {
        ResultGridModel& model = Grid().Model();
        QStringList out;
        // Starts at 1 because column 0 carries the icon.
        for (int c = 1; c < model.columnCount(); ++c)
            out << model.data(model.index(r, c), Qt::DisplayRole).toString();
        return out;
    }
    QStringList Column(int c)
    {
        ResultGridModel& model = Grid().Model();
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.data(model.index(r, c), Qt::DisplayRole).toString();
        return out;
    }
    int RecordCount() { return Grid().GetRecords().GetCount(); }
    GridRecordItem* Item(int r, int c) { return Grid().GetRecords().GetAt(r)->GetItem(c); }
    bool Marked(int r)
    {
        // Both signs are required: bold alone, or red alone, is not a mark.
        GridRecordItem* name = Item(r, 1);
        return name->IsBold() && name->GetTextColor() == QColor(255, 0, 0);
    }

    NumberFormat m_savedFormat;
    DocumentTestHarness h;
    QTemporaryDir dir;
    QString path;
    QPointer<FakeChildFrame> frame;
    View* view = nullptr;  // owned by the frame
};
