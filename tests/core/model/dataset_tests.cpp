/*
 * Covers the data set that keeps rows for a dadoModelo record. SetModelo ties the set to the
 * record by pointer and builds rows from its counts; the row flag calls then write NdConsid back
 * into that same record, so the record must stay alive while the set uses it. The ownership tests
 * follow rows as they move from a local set to a document set. The last group reads values through
 * the transformation chosen for an equation, which needs the record and the rows to agree on
 * positions.
 */
#include "core/model/CDados_Ameldo.h"
#include "core/model/Transformacao.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The arguments come in another order than Initialize takes them. Record(3, 2, 4, 5, 1) means 3
// data rows, 2 numeric variables out of 4, 5 equations and 1 projection row.
dadoModelo Record(int nd, int nvNum, int nv, int ne, int ndProj)
{
    dadoModelo m;
    m.Initialize(nv, nvNum, nd, ndProj, ne);
    return m;
}

TEST(SetModelo, BuildsZeroRowsOfTheRecordsShape)
{
    dadoModelo m = Record(3, 2, 4, 5, 1);
    CDados_Ameldo d;
    ASSERT_EQ(d.SetModelo(&m, true, true), 1);
    EXPECT_EQ(d.m_pModelo, &m);
    ASSERT_EQ(d.m_Linhas.size(), 3u);
    for (const auto& linha : d.m_Linhas) {
        EXPECT_EQ(linha->m_Valores, Eigen::VectorXd::Zero(2));
        EXPECT_EQ(linha->m_ValoresEq, Eigen::VectorXd::Zero(5));
        // Four variables less two numeric ones leave two texts in the row.
        EXPECT_EQ(linha->m_Textos, (std::vector<std::wstring>{L"", L""}));
        EXPECT_FALSE(linha->m_bNaoConsiderado || linha->m_bReservaA || linha->m_bReservaB ||
                     linha->m_bMarcado);
    }
    ASSERT_EQ(d.m_LinhasProj.size(), 1u);
    // A projection row has four values here, matching the record's variable count, while a data
    // row has two, matching the numeric count.
    EXPECT_EQ(d.m_LinhasProj[0]->m_Valores, Eigen::VectorXd::Zero(4));
    EXPECT_EQ(d.m_LinhasProj[0]->m_Textos, (std::vector<std::wstring>{L"", L""}));
}

TEST(SetModelo, RecordWithoutDataRowsChangesNothing)
{
    dadoModelo m = Record(3, 2, 4, 5, 1);
    CDados_Ameldo d;
    d.SetModelo(&m, true, true);
    // The address is kept because a rebuilt list of three rows would have the same size; an
    // unchanged pointer shows that the rows themselves stayed.
    const dadoLinha* first = d.m_Linhas[0].get();

    // Asks for two projection rows, so a rebuild of that list in spite of the missing data rows
    // would change its size from 1 to 2.
    dadoModelo empty = Record(0, 2, 4, 5, 2);
    EXPECT_EQ(d.SetModelo(&empty, true, true), 0);
    EXPECT_EQ(d.SetModelo(nullptr, true, true), 0);
    EXPECT_EQ(d.m_pModelo, &m);
    ASSERT_EQ(d.m_Linhas.size(), 3u);
    EXPECT_EQ(d.m_Linhas[0].get(), first);
    EXPECT_EQ(d.m_LinhasProj.size(), 1u);
}

TEST(SetModelo, RebuildingFilledListsReplacesTheRows)
{
    // The old rows are freed; the leak checker of the sanitizer build
    // reports them otherwise.
    dadoModelo m = Record(3, 2, 4, 5, 2);
    CDados_Ameldo d;
    d.SetModelo(&m, true, true);
    // A marker value: finding 0.0 in this place after the second call proves the row is new and
    // not reused.
    d.m_Linhas[0]->m_Valores(0) = 7.0;
    m.m_RL.Nd = 2;
    ASSERT_EQ(d.SetModelo(&m, true, true), 1);
    ASSERT_EQ(d.m_Linhas.size(), 2u);
    EXPECT_EQ(d.m_Linhas[0]->m_Valores(0), 0.0);
    EXPECT_EQ(d.m_LinhasProj.size(), 2u);
}

TEST(RowFlags, KeepNdConsidInStep)
{
    dadoModelo m = Record(4, 2, 2, 1, 1);
    CDados_Ameldo d;
    d.SetModelo(&m, true, false);

    // The state expected after one action. Steps run in sequence on the same data set, so an
    // expectation includes what the earlier steps left behind.
    struct Step {
        const char* what;
        std::function<void()> act;
        int ndConsid;
        std::vector<bool> naoConsiderado;
        std::vector<bool> marcado;
    };
    // Exclusion and mark are separate flags, and the count follows exclusion. Marking row 2 also
    // excludes it, taking the count from 3 to 2; removing the mark does not bring it back, and
    // EnableRow(2) does. Marking row 1, excluded already, must not lower the count a second time.
    // Calls for row 4 throw and leave flags and count alone.
    const std::vector<Step> steps = {
        {"DisableRow(1)", [&] { d.DisableRow(1); }, 3, {0, 1, 0, 0}, {0, 0, 0, 0}},
        {"DisableRow(1) again", [&] { d.DisableRow(1); }, 3, {0, 1, 0, 0}, {0, 0, 0, 0}},
        {"EnableRow(0)", [&] { d.EnableRow(0); }, 3, {0, 1, 0, 0}, {0, 0, 0, 0}},
        {"SetRowMark(2, true)", [&] { d.SetRowMark(2, true); }, 2, {0, 1, 1, 0}, {0, 0, 1, 0}},
        {"SetRowMark(2, false)", [&] { d.SetRowMark(2, false); }, 2, {0, 1, 1, 0}, {0, 0, 0, 0}},
        {"SetRowMark(1, true)", [&] { d.SetRowMark(1, true); }, 2, {0, 1, 1, 0}, {0, 1, 0, 0}},
        {"EnableRow(2)", [&] { d.EnableRow(2); }, 3, {0, 1, 0, 0}, {0, 1, 0, 0}},
        {"DisableRow(4)", [&] { EXPECT_THROW(d.DisableRow(4), std::out_of_range); }, 3,
         {0, 1, 0, 0}, {0, 1, 0, 0}},
        {"SetRowMark(4, true)", [&] { EXPECT_THROW(d.SetRowMark(4, true), std::out_of_range); }, 3,
         {0, 1, 0, 0}, {0, 1, 0, 0}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(m.m_RL.NdConsid, step.ndConsid) << step.what;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(d.m_Linhas[i]->m_bNaoConsiderado, step.naoConsiderado[i]) << step.what << " row " << i;
            EXPECT_EQ(d.m_Linhas[i]->m_bMarcado, step.marcado[i]) << step.what << " row " << i;
        }
    }
    EXPECT_TRUE(d.IsRowEnabled(0));
    EXPECT_FALSE(d.IsRowEnabled(1));
    EXPECT_THROW(d.IsRowEnabled(4), std::out_of_range);
    EXPECT_THROW(d.EnableRow(4), std::out_of_range);
}

// NEWMAT indices start at 1, so with start 1000 the first element is 1000 + 10 + 1 = 1011.
// Different starts keep the matrices apart, which exposes a copy into the wrong one.
NEWMAT::Matrix Newmat(int rows, int cols, double start)
{
    NEWMAT::Matrix a(rows, cols);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            a(i, j) = start + 10 * i + j;
    return a;
}

bool Equal(const NEWMAT::Matrix& a, const NEWMAT::Matrix& b)
{
    // Shapes are compared first, since the loop uses the bounds of a to index b.
    if (a.Nrows() != b.Nrows() || a.Ncols() != b.Ncols())
        return false;
    for (int i = 1; i <= a.Nrows(); ++i)
        for (int j = 1; j <= a.Ncols(); ++j)
            if (a(i, j) != b(i, j))
                return false;
    return true;
}

TEST(Ownership, RebuildSequenceMovesRowsToTheDocument)
{
    dadoModelo docRecord = Record(5, 2, 3, 4, 2);
    auto document = std::make_unique<CDados_Ameldo>();
    document->SetModelo(&docRecord, true, true);

    auto localRecord = std::make_unique<dadoModelo>(Record(3, 2, 3, 4, 1));
    auto local = std::make_unique<CDados_Ameldo>();
    local->SetModelo(localRecord.get(), true, true);
    local->m_Linhas[2]->m_Valores(1) = 42.0;
    local->m_EficienciaDEA = Newmat(1, 3, 0.5);
    local->m_EficienciaDEA2 = Newmat(1, 3, 100.5);
    local->m_PesosBagging = Newmat(4, 2, 1000.0);
    // Addresses are noted before the move, because afterwards the local lists are empty. They are
    // compared as addresses to prove that the rows were handed over and not duplicated.
    std::vector<const void*> rows, projRows;
    for (const auto& r : local->m_Linhas)
        rows.push_back(r.get());
    for (const auto& r : local->m_LinhasProj)
        projRows.push_back(r.get());

    // The order matters: the old rows go, then the record takes the new counts, then the rows
    // arrive. DeleteRows leaves Nd at 5, so between the first two steps the count does not
    // describe the list.
    document->DeleteRows(true, true);
    EXPECT_EQ(docRecord.m_RL.Nd, 5);  // counts are not DeleteRows' business
    docRecord.Assign(*localRecord);
    document->CopyFrom(*local);

    ASSERT_EQ(document->m_Linhas.size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(document->m_Linhas[i].get(), rows[i]);
    ASSERT_EQ(document->m_LinhasProj.size(), 1u);
    EXPECT_EQ(document->m_LinhasProj[0].get(), projRows[0]);
    EXPECT_EQ(document->m_Linhas[2]->m_Valores(1), 42.0);
    EXPECT_TRUE(local->m_Linhas.empty());
    EXPECT_TRUE(local->m_LinhasProj.empty());
    EXPECT_TRUE(Equal(document->m_EficienciaDEA, Newmat(1, 3, 0.5)));
    EXPECT_TRUE(Equal(document->m_EficienciaDEA2, Newmat(1, 3, 100.5)));
    EXPECT_TRUE(Equal(document->m_PesosBagging, Newmat(4, 2, 1000.0)));

    // Deep copies: the local's matrices can change without touching the document.
    local->m_PesosBagging(1, 1) = -1.0;
    EXPECT_EQ(document->m_PesosBagging(1, 1), 1011.0);

    // Destroying the source set and its record must not affect the rows now owned by the document.
    local.reset();
    localRecord.reset();
    EXPECT_EQ(document->m_Linhas[2]->m_Valores(1), 42.0);
    // Both row flags are false, so this call is about the link to docRecord and not about
    // rebuilding rows. DisableRow(2) then has to leave two of the three rows counted in docRecord.
    document->SetModelo(&docRecord, false, false);
    document->DisableRow(2);
    EXPECT_EQ(docRecord.m_RL.NdConsid, 2);
    document.reset();  // frees each row once: the sanitizer build checks it
}

TEST(Ownership, DeleteRowsOfOneListKeepsTheOther)
{
    dadoModelo m = Record(3, 2, 3, 4, 2);
    CDados_Ameldo d;
    d.SetModelo(&m, true, true);
    // The first flag selects the data rows and the second the projection rows. The record's Nd and
    // NdProj stay as they were even when both lists are empty.
    d.DeleteRows(true, false);
    EXPECT_TRUE(d.m_Linhas.empty());
    EXPECT_EQ(d.m_LinhasProj.size(), 2u);
    d.DeleteRows(false, true);
    EXPECT_TRUE(d.m_LinhasProj.empty());
    EXPECT_EQ(m.m_RL.Nd, 3);
    EXPECT_EQ(m.m_RL.NdProj, 2);
}

// ---- transformed values -------------------------------------------------------

// V0 numeric enabled, V1 numeric disabled, V2 text, V3 numeric enabled; one
// row with (V0, V1, V3) = (e, 5, 3). Equation 0: V0 by ln, V3 squared by
// the power code.
struct TransformedFixture {
    dadoModelo m;
    // Holds a pointer to the m beside it, so a copied fixture would still refer to the record of
    // the original.
    CDados_Ameldo d;
    TransformedFixture()
    {
        m.Initialize(4, 3, 1, 1, 1);
        m.m_Variaveis.Tipo = (Eigen::VectorXi(4) << 1, 1, 2, 1).finished();
        m.m_Variaveis.Habilitada = (Eigen::VectorXi(4) << 1, 0, 1, 1).finished();
        // Counts V0 and V3. V1 is disabled, and the text variable V2 is left out although its flag
        // is 1.
        m.m_RL.NvConsid = 2;
        m.m_RL.Calculado = 1;
        m.m_RL.NeSelec = 0;
        // One row per enabled numeric variable and one column per equation, so V3 uses row 1. Its
        // code 0 takes the exponent from the same row of grau, here 2.
        m.m_RL.EQ = (Eigen::MatrixXi(2, 1) << 3, 0).finished();
        m.m_RL.grau = (Eigen::MatrixXd(2, 1) << 0, 2).finished();
        d.SetModelo(&m, true, false);
        // Values are stored by numeric position, counting disabled variables: V3 is at position 2
        // here but at row 1 of EQ and grau.
        d.m_Linhas[0]->m_Valores = (Eigen::VectorXd(3) << std::exp(1.0), 5, 3).finished();
    }
};

TEST(GetTransformedValue, EachVariableByItsOwnPositions)
{
    TransformedFixture f;
    EXPECT_NEAR(GetTransformedValue(&f.m, &f.d, 0, 0), 1.0, 1e-15);
    EXPECT_EQ(GetTransformedValue(&f.m, &f.d, 1, 0), 5.0);  // disabled: raw
    // The value comes from numeric position 2 and the code from enabled position 1, giving 3
    // squared. Using one position for both would read the wrong value or leave the table.
    EXPECT_EQ(GetTransformedValue(&f.m, &f.d, 3, 0), 9.0);

    // Without a calculated model the raw values come back, even though the codes are still in the
    // record.
    f.m.m_RL.Calculado = 0;
    EXPECT_EQ(GetTransformedValue(&f.m, &f.d, 0, 0), std::exp(1.0));
    EXPECT_EQ(GetTransformedValue(&f.m, &f.d, 1, 0), 5.0);
    EXPECT_EQ(GetTransformedValue(&f.m, &f.d, 3, 0), 3.0);
}

TEST(GetTransformedValue, UnknownCodeNullArgumentsAndBadIndices)
{
    TransformedFixture f;
    f.m.m_RL.EQ = (Eigen::MatrixXi(2, 1) << 9, 0).finished();
    // An unknown code yields 0.0, neither the raw value nor an exception; null arguments give the
    // same result, while bad indices throw.
    EXPECT_EQ(GetTransformedValue(&f.m, &f.d, 0, 0), 0.0);
    EXPECT_EQ(GetTransformedValue(nullptr, &f.d, 0, 0), 0.0);
    EXPECT_EQ(GetTransformedValue(&f.m, nullptr, 0, 0), 0.0);
    EXPECT_THROW(GetTransformedValue(&f.m, &f.d, 0, 1), std::out_of_range);
    EXPECT_THROW(GetTransformedValue(&f.m, &f.d, 2, 0), std::out_of_range);  // text variable
    f.m.m_RL.NeSelec = 1;  // no such equation column
    // The selected equation is checked against the columns of the record, which has one, so index
    // 1 is already outside.
    EXPECT_THROW(GetTransformedValue(&f.m, &f.d, 3, 0), std::out_of_range);
}

}  // namespace
