// Sheets "Variáveis" and "Dados": the variable list with its type and
// classification names, and the whole data table.
#include "ReportFrameSupport.h"

#include <vector>

namespace exporting::test {
namespace {

using Type = sheetio::Cell::Type;

// Checks the text, look and width of the cells that the report writes for the variable list and
// for the data table. Each test sizes modelo, fills its variable table, attaches it to dados and
// calls Build, then reads the cells back through the sheet handles in ctx. Initialize has to come
// first, because the tables filled with << need their final length. One test walks through type
// and classification codes on a model without rows; the other uses the small mixed table of
// FillThreeVariables to follow numbers, texts and row marks to their columns.
class VariaveisDadosSheets : public ReportFrameTest {
protected:
    // Three variables: "Área" numeric, "Bairro" text, "Frente" numeric and
    // disabled; two rows, the first not considered. Not calculated.
    void FillThreeVariables()
    {
        modelo.Initialize(3, 2, 2, 0, 0);
        dadoVariaveis& v = modelo.m_Variaveis;
        v.Nome = {L"Área", L"Bairro", L"Frente"};
        v.Descricao = {L"", L"", L""};
        v.Tipo << 1, 2, 1;
        v.Classificacao << 1, 8, 1;
        v.Habilitada << 1, 1, 0;
        modelo.m_RL.NvConsid = 1;
        dados.SetModelo(&modelo, true, false);
        // m_Valores holds the numeric variables only, in table order, and the texts are kept apart
        // in m_Textos. Here 360.5 belongs to "Área" and 12 to "Frente", the third variable, so the
        // sheet has to put the second number in column D, past the text in C.
        dados.m_Linhas[0]->m_Valores << 360.5, 12;
        dados.m_Linhas[0]->m_Textos = {L"Centro"};
        dados.m_Linhas[1]->m_Valores << 420, 15.25;
        // 30 characters, the longest value of its column.
        dados.m_Linhas[1]->m_Textos = {L"Jardim das Acácias do Norte II"};
        // The row keeps its values and still gets its line in the sheet; it is the one marked "*"
        // in A5.
        dados.DisableRow(0);
    }
};

TEST_F(VariaveisDadosSheets, TypeAndClassificationNamesByPosition)
{
    // Ten variables, not calculated, no rows: type codes 1, 2, 3, 4, 5, 0,
    // then 1; classification codes 1 to 8, 0 and 9.
    modelo.Initialize(10, 9, 0, 0, 0);
    dadoVariaveis& v = modelo.m_Variaveis;
    // Emptied first so that the ten push_back calls put name i at position i; entries already
    // there would shift them.
    v.Nome.clear();
    v.Descricao.clear();
    for (int i = 0; i < 10; ++i) {
        v.Nome.push_back(L"X" + std::to_wstring(i));
        v.Descricao.push_back(L"Descrição " + std::to_wstring(i));
    }
    // Code 2, the text type, appears once, in step with the nine numeric variables out of ten
    // given to Initialize.
    v.Tipo << 1, 2, 3, 4, 5, 0, 1, 1, 1, 1;
    v.Classificacao << 1, 2, 3, 4, 5, 6, 7, 8, 0, 9;
    v.Habilitada << 1, 0, 1, 1, 1, 1, 1, 1, 1, 1;
    dados.SetModelo(&modelo, false, false);
    dados.DeleteRows(true, true);
    Build();

    const auto s = ctx->sheets.variaveis;
    const std::vector<std::pair<const char*, const char*>> headers{
        {"Nome", "reportHeader"},
        {"Tipo", "reportHeader"},
        {"Classificação", "reportHeader"},
        {"Descrição da variável", "reportHeaderCentred"},
        {"Habilitada", "reportHeader"}};
    for (std::size_t c = 0; c < headers.size(); ++c) {
        // Column letter from the position: c = 3 gives 'E', so the fourth header is looked up in
        // "E2".
        const std::string ref = std::string(1, static_cast<char>('B' + c)) + "2";
        EXPECT_EQ(Text(s, ref), headers[c].first);
        EXPECT_EQ(StyleAt(s, ref), Look(headers[c].second));
    }
    // "Porcentagem" has no bar after it in the type list, so type 5 has no name.
    const std::vector<std::string> types{"Numérica", "Texto", "Data", "Moeda", "", "", "Numérica",
                                         "Numérica", "Numérica", "Numérica"};
    // Indexed by the variable's position, not by its code: the two empty names at the end belong
    // to codes 0 and 9, which have no name.
    const std::vector<std::string> classes{"Quantitativa", "Qualitativa (Códigos Alocados)", "Proxy",
                                           "Dicotômica", "Codificação Binária", "Códigos Ajustados",
                                           "Dependente", "Texto", "", ""};
    for (int i = 0; i < 10; ++i) {
        // The list starts two rows below the header: variable 0 is on row 4 and variable 9 on row
        // 13, the last used row.
        const std::string n = std::to_string(i + 4);
        SCOPED_TRACE(n);
        EXPECT_EQ(Text(s, "B" + n), "X" + std::to_string(i));
        EXPECT_EQ(Text(s, "C" + n), types[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Text(s, "D" + n), classes[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Text(s, "E" + n), "Descrição " + std::to_string(i));
        EXPECT_EQ(Text(s, "F" + n), i == 1 ? "não" : "sim");
        for (const char* col : {"B", "C", "D", "E", "F"})
            EXPECT_EQ(StyleAt(s, col + n), Look("reportTableText")) << col;
    }
    EXPECT_EQ(Sheet(s).usedRange()->lastRow, 13u);
    EXPECT_EQ(Sheet(s).find(3, 2), nullptr);

    const std::map<std::uint32_t, double> widths{{2, 17}, {3, 11}, {4, 14}, {5, 45}, {6, 16}};
    const auto& columns = Sheet(s).columns();
    EXPECT_EQ(columns.size(), widths.size());
    for (const auto& [col, width] : widths) {
        // Stops the test here if the column is missing, since at() would throw.
        ASSERT_TRUE(columns.count(col)) << col;
        EXPECT_EQ(columns.at(col).width, width);
        EXPECT_EQ(ctx->book.Workbook().style(columns.at(col).style), Look("reportPlain"));
    }

    // No rows: the header row of "Dados" only.
    const auto d = ctx->sheets.dados;
    EXPECT_EQ(Sheet(d).usedRange()->lastRow, 2u);
    // One header cell for each of the ten variables; without rows, column A gets no mark.
    EXPECT_EQ(Sheet(d).cellCount(), 10u);
}

TEST_F(VariaveisDadosSheets, DadosHoldsEveryRowTextsAndNumbersApart)
{
    FillThreeVariables();
    Build();
    const auto s = ctx->sheets.dados;
    EXPECT_EQ(Text(s, "B2"), "Área");
    EXPECT_EQ(Text(s, "C2"), "Bairro");
    EXPECT_EQ(Text(s, "D2"), "Frente");
    for (const char* ref : {"B2", "C2", "D2"})
        EXPECT_EQ(StyleAt(s, ref), Look("reportLabel")) << ref;

    EXPECT_EQ(Text(s, "A5"), "*");
    // A considered row gets a single space, not a missing cell, so its mark cell still carries the
    // style.
    EXPECT_EQ(Text(s, "A6"), " ");
    EXPECT_EQ(StyleAt(s, "A5"), Look("reportRowMark"));
    EXPECT_EQ(StyleAt(s, "A6"), Look("reportRowMark"));
    EXPECT_EQ(Number(s, "B5"), 360.5);
    EXPECT_EQ(Text(s, "C5"), "Centro");
    EXPECT_EQ(Number(s, "D5"), 12.0);  // the disabled variable keeps its column
    EXPECT_EQ(Number(s, "B6"), 420.0);
    EXPECT_EQ(Text(s, "C6"), "Jardim das Acácias do Norte II");
    EXPECT_EQ(Number(s, "D6"), 15.25);
    for (const char* ref : {"B5", "C5", "D5", "B6", "C6", "D6"}) {
        EXPECT_EQ(StyleAt(s, ref), Look("reportDataCell")) << ref;
        EXPECT_EQ(StyleAt(s, ref).numberFormat, "") << ref;
    }
    // Row 1 and the two rows between header and data must have no cell at all, not even an empty
    // styled one.
    for (std::uint32_t row : {1u, 3u, 4u})
        for (std::uint32_t col = 1; col <= 4; ++col)
            EXPECT_EQ(Sheet(s).find(row, col), nullptr);

    // Column A keeps the default; each variable's column fits its longest
    // content (the 30-character text: 31).
    ctx->book.Finalize();
    const auto& columns = Sheet(s).columns();
    EXPECT_FALSE(columns.count(1));
    ASSERT_TRUE(columns.count(3));
    EXPECT_EQ(columns.at(3).width, 31.0);
    EXPECT_EQ(columns.at(3).style, 0u);
    ASSERT_TRUE(columns.count(2));
    EXPECT_TRUE(columns.at(2).width.has_value());
}

}  // namespace
}  // namespace exporting::test
