/*
 * Fills a small regression model with values that can be worked out by hand, and writes a
 * catalogue workbook to go with it. Initialize must come first, because the assignments after it
 * write into vectors and matrices that already need their size; the data rows are filled after
 * SetModelo binds the two objects.
 */
#include "ReportModelFixture.h"

#include <cmath>
#include <string>

#include "modelfile/sheetio/sheetio.h"

namespace exporting::test {

void FillReportModel(dadoModelo& m, CDados_Ameldo& d)
{
    constexpr int kRows = 30;
    m.Initialize(5, 4, kRows, 1, 2);
    m.m_Ident.m_Nome = L"Terrenos do Centro";
    m.m_Ident.m_Autor = L"Ana Gonçalves";
    m.m_Ident.m_DataCriacao = L"17/12/2026";
    m.m_Ident.m_Descricao = L"Lotes urbanos vendidos em 2026.";
    m.m_Ident.m_AreaConcentracao = 2;
    m.m_Ident.m_Tipologia = 3;

    dadoVariaveis& v = m.m_Variaveis;
    v.Nome = {L"V0", L"V1", L"V2", L"V3", L"V4"};
    v.Descricao = {L"Área do lote", L"Bairro", L"Frente", L"Conservação", L"Valor unitário"};
    v.Tipo << 1, 2, 1, 1, 1;
    v.Classificacao << 1, 8, 2, 3, 7;
    v.Habilitada << 1, 1, 1, 0, 1;

    dadoRL& rl = m.m_RL;
    rl.Calculado = 1;
    rl.NeSelec = 1;
    rl.NvConsid = 3;
    rl.VarDep = 4;
    rl.EQ.setOnes();
    rl.grau.setOnes();
    // Column 1 is the selected equation; column 0 keeps the filler set above. Rows 0 and 1 belong
    // to V0 and V2, skipping the text V1 and the disabled V3, and row 2 to the dependent V4.
    rl.EQ.col(1).head(3) << 3, 0, 3;
    rl.grau(1, 1) = 0.5;
    rl.b.setZero();
    rl.t.setZero();
    rl.stdt.setZero();
    rl.b.col(1).head(3) << 0.8, 0.05, 2.0;
    rl.t.col(1).head(3) << 4.1, 2.2, 9.9;
    rl.stdt.col(1).head(3) << 99.9, 97.5, 100.0;
    rl.Normalidade.setZero();
    rl.Normalidade.col(1) << 67.9, 90.2, 95.0;
    rl.CorrReg << 0.3, 0.9;
    rl.CorrEst << 0.2, 0.85;
    rl.DPReg << 9.0, 0.5;
    rl.DPEst << 8.0, 12.5;
    rl.SQTot << 50.0, 100.0;
    rl.SQRes << 20.0, 27.0;
    // Agrees with the sums above for equation 1: (100 - 27) / 2 = 36.5 explained, over 27 / (30 -
    // 3) = 1 unexplained. Change them together.
    rl.FCalc << 1.0, 36.5;

    d.SetModelo(&m, true, true);
    for (int i = 0; i < kRows; ++i) {
        dadoLinha& linha = *d.m_Linhas[static_cast<std::size_t>(i)];
        const double k = i + 1;
        // Four numbers for five variables, as V1 is text and goes to m_Textos. Row i = 2 gives 3,
        // 9, 7, 30; the degree 0.5 of V2 turns 9 back into 3.
        linha.m_Valores << k, k * k, 7.0, 10.0 * k;
        linha.m_Textos = {L"Bairro " + std::to_wstring(i + 1)};
    }
    dadoLinhaProj& item = *d.m_LinhasProj[0];
    item.m_Valores.head(4) << 12.0, 144.0, 7.0, 0.0;
    item.m_Textos = {L"Centro"};
}

void WriteTestCatalogue(const std::filesystem::path& path)
{
    sheetio::Workbook book;
    // Each sheet is filled before the next one is added, so no returned reference is used after a
    // later addSheet.
    auto list = [&book](const char* name, const char* title) -> sheetio::Sheet& {
        sheetio::Sheet& s = book.addSheet(name);
        s.setText(1, 1, title);
        s.setText(2, 1, "Código");
        s.setText(2, 2, "Nome");
        return s;
    };
    sheetio::Sheet& areas = list("Areas", "Áreas de concentração");
    areas.setInt(3, 1, 1);
    areas.setText(3, 2, "Urbana");
    areas.setInt(4, 1, 2);
    areas.setText(4, 2, "Rural");
    // Repeats codes 1 and 2, so a lookup in the wrong sheet shows "Errada" instead of finding
    // nothing.
    sheetio::Sheet& decoy = list("Lista2", "Não é a lista de áreas");
    decoy.setInt(3, 1, 1);
    decoy.setText(3, 2, "Errada");
    decoy.setInt(4, 1, 2);
    decoy.setText(4, 2, "Errada");
    list("Lista3", "Vazia");
    list("Lista4", "Vazia");
    sheetio::Sheet& tipos = list("Tipologias", "Tipologias");
    // Code 3 occurs in both areas, so the code alone is not enough: the model's area 2 with
    // typology 3 is "Gleba".
    const struct {
        int code;
        const char* name;
        int area;
    } tipologias[] = {{10, "Terreno", 1}, {3, "Apartamento", 1}, {3, "Gleba", 2}};
    std::uint32_t r = 3;
    for (const auto& t : tipologias) {
        tipos.setInt(r, 1, t.code);
        tipos.setText(r, 2, t.name);
        tipos.setInt(r, 3, t.area);
        ++r;
    }
    sheetio::Sheet& modelo = book.addSheet("Urbana");
    modelo.setText(1, 1, "Nome");
    modelo.setText(2, 1, "Errada");
    modelo.setText(2, 2, "Errada");
    modelo.setInt(2, 3, 1);
    sheetio::WriteXlsx(book, path);
}

}  // namespace exporting::test
