/*
 * Fills a model record and its data set with two small, fixed housing examples for export tests.
 * Both public functions follow the same path: BuildExportModel sizes the record and writes
 * variables, identification and rows, FillExportResults adds the regression results, and the
 * function itself then sets the equation codes and the remaining fields. Initialize has to run
 * before anything else is written, because the later steps index into storage of the sizes it is
 * given. Variables are counted in three ways here: among all, among the numeric ones, and among
 * the enabled numeric ones.
 */
#include "support/exchange/SiblingExportFixtures.h"

#include <array>
#include <vector>

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

namespace sibling_export_fixtures {

namespace {

// The order of these entries is the variable's index in the record; text and numeric variables may
// be mixed.
struct VariableSpec {
    const wchar_t* name;
    bool text;
    int enabled;
    int classification;
};

// Both lists skip variables of the other type: the first text belongs to the first text variable,
// wherever that stands. Values are given for disabled numeric variables too.
struct RowSpec {
    std::vector<double> values; // by numeric position
    std::vector<std::wstring> texts;
    bool excluded = false;
};

// The record and data set with the variables, rows and identification; the
// results are the caller's.
void BuildExportModel(dadoModelo& m, CDados_Ameldo& d, const std::vector<VariableSpec>& vars, int dep, int ne,
    const std::vector<RowSpec>& rows, const std::vector<RowSpec>& projRows)
{
    int nvNum = 0;
    int enabled = 0;
    for (const VariableSpec& v : vars)
        if (!v.text) {
            ++nvNum;
            // Text variables are left out even when enabled. FillRoundTripModel has four numeric
            // variables with Frente disabled, so nvNum is 4 and enabled is 3.
            enabled += v.enabled != 0 ? 1 : 0;
        }
    const int nv = int(vars.size());
    m.Initialize(nv, nvNum, int(rows.size()), int(projRows.size()), ne);
    d.SetModelo(&m, true, true);
    for (int i = 0; i < nv; ++i) {
        const VariableSpec& s = vars[std::size_t(i)];
        m.m_Variaveis.Nome[std::size_t(i)] = s.name;
        m.m_Variaveis.Descricao[std::size_t(i)] = std::wstring(L"Descrição de ") + s.name;
        m.m_Variaveis.Tipo[i] = s.text ? 2 : 1;
        m.m_Variaveis.Habilitada[i] = s.enabled;
        m.m_Variaveis.Classificacao[i] = s.classification;
        // Small repeating patterns make neighbouring variables differ: Decimais runs 0, 1, 2, 0,
        // while Crescimento and Continua alternate and are opposite to each other.
        m.m_Variaveis.Decimais[i] = i % 3;
        m.m_Variaveis.Crescimento[i] = i % 2;
        m.m_Variaveis.Continua[i] = (i + 1) % 2;
    }
    // Both callers pass the place of Preco among all variables, text ones included: 1 and 2.
    m.m_RL.VarDep = dep;
    m.m_RL.NvConsid = enabled;
    m.m_RL.Calculado = 1;
    m.m_RL.NeSelec = 1;

    m.m_Ident.m_Nome = L"Casas do centro";
    m.m_Ident.m_Autor = L"Avaliadora";
    m.m_Ident.m_Descricao = L"Modelo de apartamentos e casas";
    m.m_Ident.m_DataCriacao = L"17/12/2026";
    m.m_Ident.m_Tipologia = 5;
    m.m_Senha.m_bProtegido = true;
    m.m_Senha.m_Texto = kExportPassword;
    m.m_Senha.m_Tipo = 2;

    for (std::size_t i = 0; i < rows.size(); ++i) {
        dadoLinha& line = *d.m_Linhas[i];
        // The index is the numeric position: in the round-trip model's first row, 10 goes to Area,
        // 100 to Preco, 8 to Frente and 2 to Idade.
        for (std::size_t k = 0; k < rows[i].values.size(); ++k)
            line.m_Valores[Eigen::Index(k)] = rows[i].values[k];
        for (std::size_t k = 0; k < rows[i].texts.size(); ++k)
            line.m_Textos[k] = rows[i].texts[k];
        // One flag in the specification sets all three marks, so they agree in every row.
        line.m_bNaoConsiderado = line.m_bReservaA = line.m_bReservaB = rows[i].excluded;
    }
    for (std::size_t i = 0; i < projRows.size(); ++i) {
        // Projection rows take values and texts only; their excluded flag is not read. Both
        // callers give Preco as 0 in them.
        dadoLinhaProj& line = *d.m_LinhasProj[i];
        for (std::size_t k = 0; k < projRows[i].values.size(); ++k)
            line.m_Valores[Eigen::Index(k)] = projRows[i].values[k];
        for (std::size_t k = 0; k < projRows[i].texts.size(); ++k)
            line.m_Textos[k] = projRows[i].texts[k];
    }
}

// Results of three equations for two regressors and the intercept (rows 0,
// 1, 2), as FillHouseModel's comment lists them, and per-equation values
// that survive the file's whole-number and double fields.
void FillExportResults(dadoModelo& m)
{
    // The loops write rows and columns 0 to 2, so the model must have been initialized for at
    // least three equations.
    dadoRL& rl = m.m_RL;
    const double b[3][3] = {{4.0, 0.01, 0.5}, {-2.0, -0.02, 1.5}, {60.0, 4.4, 90.0}};
    const double growth[3][3] = {{0.25, -0.125, 0.0625}, {-0.25, 0.125, -0.0625}, {0.0, 0.0, 0.0}};
    for (int r = 0; r < 3; ++r)
        for (int e = 0; e < 3; ++e) {
            rl.b(r, e) = b[r][e];
            // Row and column can be read back from the value: t(2, 1) is 21.5 and stdt(2, 1) is
            // 92.125. These fractions are exact in binary.
            rl.t(r, e) = 10.0 * r + e + 0.5;
            rl.stdt(r, e) = 90.0 + r + 0.125 * e;
            rl.crescEst(r, e) = growth[r][e];
            rl.grau(r, e) = 1.0;
        }
    for (int e = 0; e < 3; ++e) {
        // Whole numbers only, so nothing is lost in an integer field: Normalidade(2, 1) is 81.
        for (int k = 0; k < 3; ++k)
            rl.Normalidade(k, e) = 60.0 + 10.0 * k + e;
        rl.nOutliers[e] = e;
        rl.CorrReg(e, 0) = 0.9 + 0.01 * e;
        rl.CorrEst(e, 0) = 0.8 + 0.01 * e;
        rl.DPReg(e, 0) = 1.5 + e;
        rl.DPEst(e, 0) = 2.5 + e;
        rl.FCalc(e, 0) = 40.0 + e;
        rl.ProbF(e, 0) = 0.001 * (e + 1);
    }
}

} // namespace

// Text variables stand among the numeric ones, so the ways of counting differ: Area is variable 3
// but numeric position 1. The third of the four rows is excluded.
void FillHouseModel(dadoModelo& m, CDados_Ameldo& d)
{
    BuildExportModel(m, d,
        {{L"Endereço", true, 1, 8}, {L"Preco", false, 1, 2}, {L"Bairro", true, 1, 8}, {L"Area", false, 1, 3},
            {L"Idade", false, 1, 7}},
        1, 3,
        {{{100, 10, 2}, {L"Rua A", L"Centro"}}, {{150, 20, 5}, {L"Rua B", L"Norte"}},
            {{999, 99, 9}, {L"Rua C", L"Sul"}, true}, {{130, 15, 3}, {L"Rua D", L"Leste"}}},
        {{{0, 12, 4}, {L"Rua P", L"Oeste"}}});
    FillExportResults(m);
    // Enabled positions: Preco 0, Area 1, Idade 2.
    const int codes[3][3] = {{1, 3, 1}, {1, 1, 3}, {1, 1, 1}};
    for (int p = 0; p < 3; ++p)
        for (int e = 0; e < 3; ++e)
            m.m_RL.EQ(p, e) = codes[p][e];
    m.m_RL.NdConsid = 4;
}

// Disabled Frente sits before Idade, so Idade is variable 5, numeric position 3 and enabled
// position 2. Code that mixes up these counts picks the wrong column.
void FillRoundTripModel(dadoModelo& m, CDados_Ameldo& d, bool linked)
{
    BuildExportModel(m, d,
        {{L"Endereço", true, 1, 8}, {L"Area", false, 1, 1}, {L"Preco", false, 1, 2}, {L"Bairro", true, 1, 8},
            {L"Frente", false, 0, 3}, {L"Idade", false, 1, 7}},
        2, 3,
        {{{10, 100, 8, 2}, {L"Rua A", L"Centro"}}, {{99, 999, 9, 9}, {L"Rua C", L"Sul"}, true},
            {{20, 150, 12, 5}, {L"Rua B", L"Norte"}}, {{15, 130, 10, 3}, {L"Rua D", L"Leste"}}},
        {{{12, 0, 9, 4}, {L"Rua P", L"Oeste"}}, {{18, 0, 11, 6}, {L"Rua Q", L"Sul"}}});
    FillExportResults(m);
    // Enabled positions: Area 0, Preco 1, Idade 2; codes 1 to 7, no power.
    const int codes[3][3] = {{1, 4, 7}, {2, 5, 1}, {3, 6, 2}};
    // Rows are enabled positions and columns are equations, so EQ(1, 2) = 1 belongs to Preco in
    // the last equation. The nine cells use every code from 1 to 7 at least once.
    for (int p = 0; p < 3; ++p)
        for (int e = 0; e < 3; ++e)
            m.m_RL.EQ(p, e) = codes[p][e];
    // Four rows less the excluded second one.
    m.m_RL.NdConsid = 3;
    // The index counts all variables, so entry 2 is Preco. This is the only value that the linked
    // argument changes.
    m.m_Variaveis.VarVinculada[2] = linked ? 1 : -1;
    m.m_Variaveis.Unitario[2] = 1;
    m.m_Opcoes.Metodo = 1;
    m.m_Opcoes.nOpcao2 = 7;
    m.m_Opcoes.bOpcao3 = true;
    m.m_Opcoes.SeleMod = false;
    // False at 0, 3, 6 and 9, true at the other six, so a shifted or reversed copy would show.
    for (int k = 0; k < 10; ++k)
        m.m_Opcoes.transf[k] = k % 3 != 0;
    m.m_Opcoes.MQ_MV = true;
}

} // namespace sibling_export_fixtures
