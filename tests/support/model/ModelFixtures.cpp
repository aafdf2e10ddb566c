/*
 * Fills a small uncalculated model whose numbers can be followed by hand, and checks a model
 * record against its rows. The filler sizes the record, writes the variable table, binds the data
 * set and then writes the rows. The checker recounts what the record stores, compares the two and
 * collects a message for each mismatch, stopping early when the variable table is too damaged to
 * be read.
 */
#include "support/model/ModelFixtures.h"

#include <sstream>

void FillFiveRowModel(dadoModelo& modelo, CDados_Ameldo& dados)
{
    // Four variables, three of them numeric, five rows, two rows to evaluate and no equation. This
    // has to come first, because Eigen's << fills vectors that already have their size.
    modelo.Initialize(4, 3, 5, 2, 0);
    dadoVariaveis& v = modelo.m_Variaveis;
    v.Nome = {L"A", L"B", L"C", L"D"};
    v.Descricao = {L"Área", L"Bairro", L"Conservação", L"Valor"};
    v.Tipo << 0, 2, 0, 0;
    v.Habilitada << 1, 1, 0, 1;
    v.Decimais << 2, 0, 0, 0;
    v.LarguraColuna << 120, -1, -1, -1;
    // A and D are counted: B is enabled but is text, and C is disabled. VarDep 3 is the zero-based
    // index of D.
    modelo.m_RL.NvConsid = 2;
    modelo.m_RL.VarDep = 3;

    // Binding comes before the loops below, which index m_Linhas and m_LinhasProj without adding
    // to them.
    dados.SetModelo(&modelo, true, true);
    const double valores[5][3] = {{1.5, 10, 100}, {2.25, 20, 200}, {3, 30, 300}, {4, 40, 400}, {5, 50, 500}};
    const wchar_t* textos[5] = {L"Centro", L"Norte", L"Sul", L"Leste", L"Oeste"};
    for (int r = 0; r < 5; ++r) {
        dadoLinha& linha = *dados.m_Linhas[static_cast<std::size_t>(r)];
        // Numeric values and texts are stored apart, each in table order, so A, C and D take
        // positions 0, 1 and 2 although C and D are variables 2 and 3.
        linha.m_Valores << valores[r][0], valores[r][1], valores[r][2];
        linha.m_Textos = {textos[r]};
    }
    // Row numbers are zero-based: 2 is "Sul" and 3 is "Leste".
    dados.DisableRow(2);
    dados.SetRowMark(3, true);

    const double proj[2][3] = {{7, 70, 700}, {8, 80, 800}};
    const wchar_t* textosProj[2] = {L"Praia", L"Lago"};
    for (int r = 0; r < 2; ++r) {
        dadoLinhaProj& linha = *dados.m_LinhasProj[static_cast<std::size_t>(r)];
        // A row to evaluate has two more values than there are numeric variables, five here.
        // head(3) limits the assignment to the first three and leaves the other two as they were.
        linha.m_Valores.head(3) << proj[r][0], proj[r][1], proj[r][2];
        linha.m_Textos = {textosProj[r]};
    }
}

namespace {

// Both values share one type T, so callers cast the various integer types to long first. A
// mismatch reads like "NdConsid = 5, esperado 4".
template <typename T>
void Igual(std::vector<std::string>& erros, const char* oQue, T achado, T esperado)
{
    if (achado != esperado) {
        std::ostringstream texto;
        texto << oQue << " = " << achado << ", esperado " << esperado;
        erros.push_back(texto.str());
    }
}

} // namespace

std::vector<std::string> CheckModelInvariants(const dadoModelo& modelo, const CDados_Ameldo& dados)
{
    std::vector<std::string> erros;
    const dadoRL& rl = modelo.m_RL;
    const dadoVariaveis& v = modelo.m_Variaveis;
    const long nv = rl.Nv;

    Igual(erros, "Nd", static_cast<long>(rl.Nd), static_cast<long>(dados.m_Linhas.size()));
    Igual(erros, "NdProj", static_cast<long>(rl.NdProj), static_cast<long>(dados.m_LinhasProj.size()));
    long considerados = 0;
    for (std::size_t r = 0; r < dados.m_Linhas.size(); ++r) {
        const dadoLinha& linha = *dados.m_Linhas[r];
        if (!linha.m_bNaoConsiderado)
            ++considerados;
        // A mark is accepted only on a row that is left out of the calculation.
        if (linha.m_bMarcado && !linha.m_bNaoConsiderado)
            erros.push_back("linha " + std::to_string(r) + " marcada e considerada");
    }
    Igual(erros, "NdConsid", static_cast<long>(rl.NdConsid), considerados);

    Igual(erros, "Nome", static_cast<long>(v.Nome.size()), nv);
    Igual(erros, "Descricao", static_cast<long>(v.Descricao.size()), nv);
    // Pairs each integer column with its name, so one loop can check all lengths and name the
    // wrong one; the pointers avoid copying the columns.
    const std::pair<const char*, const Eigen::VectorXi*> inteiros[] = {
        {"Crescimento", &v.Crescimento}, {"Tipo", &v.Tipo},           {"Classificacao", &v.Classificacao},
        {"Continua", &v.Continua},       {"Decimais", &v.Decimais},   {"Reserva", &v.Reserva},
        {"Habilitada", &v.Habilitada},   {"VarVinculada", &v.VarVinculada}, {"Unitario", &v.Unitario},
        {"LarguraColuna", &v.LarguraColuna}, {"TransformacaoRL", &v.TransformacaoRL}};
    // Tracks whether the table can be indexed up to nv. A wrong length in Descricao is reported
    // but does not stop the check, since nothing below reads it.
    bool tabelaInteira = v.Nome.size() == static_cast<std::size_t>(nv);
    for (const auto& [nome, coluna] : inteiros) {
        Igual(erros, nome, static_cast<long>(coluna->size()), nv);
        tabelaInteira = tabelaInteira && coluna->size() == nv;
    }
    if (!tabelaInteira)
        return erros; // the rules below read the table

    long numericas = 0, habilitadas = 0;
    for (long j = 0; j < nv; ++j) {
        // Type 2 is text. An enabled text variable is not counted in NvConsid, which covers
        // enabled numeric variables alone; the five-row model gives 3 numeric and 2 enabled.
        if (v.Tipo(j) != 2) {
            ++numericas;
            if (v.Habilitada(j) != 0)
                ++habilitadas;
        }
        // -1 stands for no link; otherwise the value must be a table index, so with four variables
        // 4 is reported.
        if (v.VarVinculada(j) < -1 || v.VarVinculada(j) >= nv)
            erros.push_back("VarVinculada(" + std::to_string(j) + ") = " + std::to_string(v.VarVinculada(j)));
    }
    Igual(erros, "NvNum", static_cast<long>(rl.NvNum), numericas);
    Igual(erros, "NvConsid", static_cast<long>(rl.NvConsid), habilitadas);
    // The range is tested first, so Tipo is read only at a valid index. -1, no dependent, is
    // accepted here.
    if (rl.VarDep < -1 || rl.VarDep >= nv)
        erros.push_back("VarDep = " + std::to_string(rl.VarDep) + " fora da tabela");
    else if (rl.VarDep >= 0 && v.Tipo(rl.VarDep) == 2)
        erros.push_back("VarDep = " + std::to_string(rl.VarDep) + " é texto");

    // With four variables, three numeric, each row must have three values and one text.
    const long textos = nv - numericas;
    for (std::size_t r = 0; r < dados.m_Linhas.size(); ++r) {
        const dadoLinha& linha = *dados.m_Linhas[r];
        if (linha.m_Valores.size() != numericas || static_cast<long>(linha.m_Textos.size()) != textos)
            erros.push_back("linha " + std::to_string(r) + ": " + std::to_string(linha.m_Valores.size()) +
                            " valores e " + std::to_string(linha.m_Textos.size()) + " textos");
    }
    for (std::size_t r = 0; r < dados.m_LinhasProj.size(); ++r) {
        const dadoLinhaProj& linha = *dados.m_LinhasProj[r];
        if (linha.m_Valores.size() != numericas + 2 || static_cast<long>(linha.m_Textos.size()) != textos)
            erros.push_back("linha a avaliar " + std::to_string(r) + ": " + std::to_string(linha.m_Valores.size()) +
                            " valores e " + std::to_string(linha.m_Textos.size()) + " textos");
    }

    // A calculated model has stricter rules: the dependent is the last variable, and EQ, grau and
    // b have one row per enabled numeric variable. In b the intercept takes the row the dependent
    // would have, so the count is the same. Spare columns beyond Ne are allowed, missing ones are
    // not.
    if (rl.Calculado != 0) {
        Igual(erros, "VarDep (calculado)", static_cast<long>(rl.VarDep), nv - 1);
        const std::pair<const char*, long> linhas[] = {
            {"EQ", rl.EQ.rows()}, {"grau", rl.grau.rows()}, {"b", rl.b.rows()}};
        const std::pair<const char*, long> colunas[] = {
            {"EQ", rl.EQ.cols()}, {"grau", rl.grau.cols()}, {"b", rl.b.cols()}};
        for (const auto& [nome, n] : linhas)
            Igual(erros, nome, n, static_cast<long>(rl.NvConsid));
        for (const auto& [nome, n] : colunas)
            if (n < rl.Ne)
                erros.push_back(std::string(nome) + " com " + std::to_string(n) + " colunas, Ne = " +
                                std::to_string(rl.Ne));
    }
    return erros;
}
