/*
 * Rebuilds a model record and its data set from a parsed sibling file. Prepare sizes both from the
 * header's counts, and the later steps index by those counts, so the file must have passed its
 * import check. The order matters: VarDep and the enabled flags come first, then NvConsid counted
 * from them, because CoefficientRow places the results by all three. The rows follow and yield
 * NdConsid, after which the statistics are recomputed. The two conversions share the helpers and
 * differ in field names, text widths and what their layout stores.
 */
#include "exchange/SiblingModelConversion.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/ImportedFitStatistics.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "core/model/VariableKind.h"

namespace {

// The offset between the two numberings: file variable j is model variable j + 5, so file variable
// 0 lands at index 5. Each variable index taken from a header must be shifted by it before it goes
// into the record as a variable number.
constexpr int kTextVariables = 5;

// Sibling class code → classification; the last file variable is always 7.
int Classification(std::int32_t code)
{
    // The mapping cannot be reversed: codes 2 and 4 both give 3, while 5 and every unlisted code
    // give 1.
    switch (code) {
    case 1: return 4;
    case 2: return 3;
    case 3: return 2;
    case 4: return 3;
    case 5: return 1;
    case 6: return 6;
    default: return 1;
    }
}

// A row text as the model keeps it: one character short of its field, as the
// sibling products' own terminator leaves it.
std::wstring Cut(const std::wstring& text, std::size_t width)
{
    // A width of 51 keeps at most 50 characters, and shorter text passes unchanged. The width must
    // be at least 1, since 0 would wrap round to the largest size and cut nothing.
    return text.substr(0, width - 1);
}

// What both conversions share before the file's own fields: the record sized
// for the file, the rows built, the text variables, page and network defaults.
void Prepare(dadoModelo& record, CDados_Ameldo& data, int nvNum, int nd, int ndProj, int ne)
{
    // The old arrays and rows go before the record takes its new size, and the data set is bound
    // only after Initialize has the new counts. Both conversions index m_Linhas right after this
    // routine, so the rows must exist when it returns.
    record.ClearArrays();
    data.DeleteRows(true, true);
    // The first count includes the text variables, the second does not: a file with 10 variables
    // gives 15 and 10.
    record.Initialize(nvNum + kTextVariables, nvNum, nd, ndProj, ne);
    data.SetModelo(&record, true, true);

    dadoPagina& page = record.m_Pagina;
    page.m_Esq = 20;
    page.m_Dir = 15;
    page.m_Sup = 10;
    page.m_Inf = 10;
    page.m_Cab = 20;
    page.m_Rod = 20;
    page.m_bReservaA = true;
    page.m_bReservaB = true;
    page.m_bDataImpressao = false;
    page.m_bNumeroPagina = false;
    page.m_Cabecalho = L"Ameldo Desk - Modelagem de Dados&b&b&d\n&w\n";
    page.m_Rodape = L"\n&b&p/&P";

    static const std::array<const wchar_t*, kTextVariables> names{
        L"Endereço", L"Complemento", L"Bairro", L"Informante", L"Telefone"};
    static const std::array<int, kTextVariables> widths{180, 160, 120, 180, 160};
    dadoVariaveis& v = record.m_Variaveis;
    for (int i = 0; i < kTextVariables; ++i) {
        v.Nome[std::size_t(i)] = names[std::size_t(i)];
        v.Tipo[i] = KindCode(VariableKind::Text);
        v.Classificacao[i] = 8;
        v.LarguraColuna[i] = widths[std::size_t(i)];
    }
}

// Must run after NvConsid has been counted, because the network defaults take it as an argument.
void ResetOtherModels(dadoModelo& record)
{
    record.m_DEA.Calculado = 0;
    record.m_RNL.Calculado = 0;
    record.m_RNA.Calculado = 0;
    // The sibling files carry no network: the settings a model file without
    // them would be read with.
    SetUnreadNetworkDefaults(record.m_RNA, record.m_RL.NvConsid);
}

// Typology as the model counts it (from one); the sum wraps rather than
// overflow on a hostile maximum.
int NextTypology(std::int32_t fileTypology)
{
    // Adding as unsigned makes the wrap well defined, where a signed overflow would not be: 0
    // gives 1, and 2147483647 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(fileTypology) + 1u);
}

// The row of b, t, stdt and crescEst for file variable j (enabled): the
// dependent variable's slot holds the intercept, which the program keeps
// last; every other variable sits at its regressor position.
int CoefficientRow(const dadoModelo& record, int j)
{
    // Reads VarDep, NvConsid and the regressor positions from the record, so these must be set
    // first. With 4 enabled variables, the dependent one gets row 3 wherever it stands in the
    // file.
    const int v = j + kTextVariables;
    return v == record.m_RL.VarDep ? record.m_RL.NvConsid - 1 : record.GetRegressorVarPos(v);
}

// The file's per-variable numbers, shared by both layouts.
struct VariableFields {
    // Both pointers borrow strings from the file's header and need to live only for the
    // SetVariable call that copies them.
    const std::wstring* name;
    const std::wstring* description;
    std::int32_t enabled, growth, decimals, continuous, classCode;
};

void SetVariable(dadoModelo& record, int j, int nvNum, const VariableFields& f)
{
    dadoVariaveis& v = record.m_Variaveis;
    const int var = j + kTextVariables;
    v.Nome[std::size_t(var)] = *f.name;
    v.Descricao[std::size_t(var)] = *f.description;
    v.Habilitada[var] = f.enabled;
    v.Crescimento[var] = f.growth;
    v.Tipo[var] = KindCode(VariableKind::Numeric);
    v.Decimais[var] = f.decimals;
    v.Continua[var] = f.continuous;
    // Position wins over the class code here: in a file with 6 variables, j = 5 gets 7 whatever
    // its code says.
    v.Classificacao[var] = j == nvNum - 1 ? 7 : Classification(f.classCode);
}

// Counts the file's variables only, not the five text ones. An enabled dependent variable is
// included, which is why the intercept can take row NvConsid - 1.
int CountEnabled(const dadoModelo& record, int nvNum)
{
    int count = 0;
    for (int j = 0; j < nvNum; ++j)
        if (record.m_Variaveis.Habilitada[j + kTextVariables] != 0)
            ++count;
    return count;
}

void SetOptions(dadoOpcoes& o, std::int32_t metodo, std::int32_t opcaoBusca, std::uint8_t opcaoByte,
    std::uint8_t opcaoByte2, std::uint8_t seleMod, const std::array<std::uint8_t, 10>& transformacoes)
{
    o.bOpcao1 = opcaoByte2 != 0;
    o.nOpcao2 = opcaoBusca;
    // Method 3 is stored as 2 and other values pass unchanged, so file methods 2 and 3 become the
    // same method.
    o.Metodo = metodo == 3 ? 2 : metodo;
    o.bOpcao3 = opcaoByte != 0;
    o.SeleMod = seleMod != 0;
    o.neModelos = 100;
    for (std::size_t k = 0; k < transformacoes.size(); ++k)
        o.transf[k] = transformacoes[k] != 0;
}

// The file's password text and type are taken over only under its protection flag; otherwise they
// are ignored and the record's text is emptied.
void SetPassword(dadoSenha& s, std::uint8_t protegido, const std::wstring& senha, std::int32_t tipo)
{
    s.m_bProtegido = protegido != 0;
    if (s.m_bProtegido) {
        s.m_Texto = senha;
        s.m_Tipo = tipo;
    } else {
        s.m_Texto.clear();
    }
}

// The dependent variable's link and unit flag; nothing without one.
void SetDependent(dadoModelo& record, std::int32_t linked, std::uint8_t unitario)
{
    // Takes the dependent variable from the record, already shifted past the text variables, so
    // VarDep must be set before this call.
    const int dep = record.m_RL.VarDep;
    if (dep < 0)
        return;
    // A negative link means none and leaves the field as it was; file variable 2 is stored as 7.
    if (linked >= 0)
        record.m_Variaveis.VarVinculada[dep] = linked + kTextVariables;
    record.m_Variaveis.Unitario[dep] = unitario;
}

// The regression results both layouts store alike (their field names agree);
// `normality(k, e)` and `dw(j, e)` read what they store differently. Enabled
// file variables take the next enabled position k in EQ and DW, and their
// coefficient row (see CoefficientRow) in b, t, stdt and crescEst.
template <class Header, class Normality, class DurbinWatson>
void SetResults(dadoModelo& record, const Header& h, int nvNum, int ne, Normality normality, DurbinWatson dw)
{
    dadoRL& rl = record.m_RL;
    for (int e = 0; e < ne; ++e) {
        const std::size_t es = std::size_t(e);
        for (int k = 0; k < 3; ++k)
            rl.Normalidade(k, e) = normality(k, es);
        rl.nOutliers[e] = h.CodigoEquacao[es];
        rl.CorrReg(e, 0) = h.CorrRegressao[es];
        rl.CorrEst(e, 0) = h.CorrEstimativa[es];
        rl.DPReg(e, 0) = h.DesvioRegressao[es];
        rl.DPEst(e, 0) = h.DesvioEstimativa[es];
        rl.FCalc(e, 0) = h.F[es];
        rl.ProbF(e, 0) = h.ResultadoEquacao[es];
    }
    // Advances only past enabled variables, so it falls behind j after a gap: with flags 1, 0, 1,
    // file variable 2 takes position 1.
    int k = 0;
    for (int j = 0; j < nvNum; ++j) {
        const std::size_t js = std::size_t(j);
        if (h.Habilitada[js] == 0)
            continue;
        const int row = CoefficientRow(record, j);
        for (int e = 0; e < ne; ++e) {
            const std::size_t es = std::size_t(e);
            rl.EQ(k, e) = h.Transf(js, es);
            rl.DW(k, e) = dw(js, es);
            rl.t(row, e) = h.T(js, es);
            rl.b(row, e) = h.Coeficiente(js, es);
            rl.stdt(row, e) = h.Stdt(js, es);
            // The file's figure is divided by 100 for the model: 12.5 becomes 0.125.
            rl.crescEst(row, e) = h.CrescEst(js, es) / 100.0;
        }
        ++k;
    }
}

} // namespace

void ConvertVelkorModel(const VelkorFileContent& file, dadoModelo& record, CDados_Ameldo& data)
{
    const VelkorHeader& h = file.header;
    const int nvNum = h.NvNum;
    const int ne = h.Ne;
    const bool calculated = h.Calculado != 0;
    // The record gets at least one row to project even when the file has none; file.projRows later
    // decides how many are filled.
    Prepare(record, data, nvNum, h.Nd, h.NdProj == 0 ? 1 : h.NdProj, ne);

    dadoIdent& id = record.m_Ident;
    id.m_Autor = h.Autor;
    id.m_DataCriacao = h.DataCriacao;
    id.m_Descricao = h.Descricao;
    id.m_Nome = h.NomeModelo;
    id.m_AreaConcentracao = 1;
    id.m_Tipologia = NextTypology(h.Tipologia);
    SetPassword(record.m_Senha, h.Protegido, h.Senha, h.TipoSenha);

    dadoRL& rl = record.m_RL;
    rl.Calculado = h.Calculado;
    // Every negative index becomes exactly -1, the model's mark for no dependent variable; index 3
    // becomes 8.
    rl.VarDep = h.VarDep < 0 ? -1 : h.VarDep + kTextVariables;
    // The import check does not test the selected equation of an uncalculated regression, so the
    // file's value is dropped for 0 in that case.
    rl.NeSelec = calculated ? h.NeSelec : 0;
    for (int j = 0; j < nvNum; ++j) {
        const std::size_t s = std::size_t(j);
        SetVariable(record, j, nvNum,
            {&h.NomeVar[s], &h.DescricaoVar[s], h.Habilitada[s], h.Crescimento[s], h.Decimais[s], h.Continua[s],
                h.Classe[s]});
    }
    // Needs the enabled flags that the loop above has just stored, and must precede SetResults,
    // which finds the intercept's row through it.
    rl.NvConsid = CountEnabled(record, nvNum);
    SetDependent(record, h.VarVinculada, h.Unitario);
    SetOptions(record.m_Opcoes, h.Metodo, h.OpcaoBusca, h.OpcaoByte, h.OpcaoByte2, h.SeleMod, h.Transformacoes);

    if (calculated) {
        // Uses the file's own variable number as the row and must come before SetResults, which
        // rewrites one row per enabled variable from row 0. With 5 variables and 3 enabled, a
        // value put in row 4 stays, while one in row 1 is replaced.
        if (h.VarDW >= 0 && h.VarDW < nvNum)
            rl.DW(h.VarDW, h.NeSelec) = h.DW(std::size_t(h.VarDW), std::size_t(h.NeSelec));
        SetResults(record, h, nvNum, ne, [&](int k, std::size_t e) { return double(h.Normalidade(std::size_t(k), e)); },
            [&](std::size_t j, std::size_t e) { return h.DW(j, e); });
    }

    // Starts at the full row count and drops by one for each row flagged as not considered: 100
    // rows with 4 flagged leave 96.
    int considered = h.Nd;
    for (std::size_t i = 0; i < file.rows.size(); ++i) {
        const VelkorRow& r = file.rows[i];
        dadoLinha& line = *data.m_Linhas[i];
        line.m_Textos[0] = Cut(r.Endereco, 51);
        line.m_Textos[1] = Cut(r.Complemento, 51);
        line.m_Textos[2] = Cut(r.Bairro, 31);
        line.m_Textos[3] = Cut(r.Informante, 51);
        line.m_Textos[4] = Cut(r.Telefone, 31);
        const bool out = r.NaoConsiderado != 0;
        line.m_bNaoConsiderado = line.m_bReservaA = line.m_bReservaB = out;
        line.m_bMarcado = false;
        if (out)
            --considered;
        for (int j = 0; j < nvNum; ++j)
            line.m_Valores[j] = r.Valores[std::size_t(j)];
        if (calculated)
            for (int e = 0; e < ne; ++e)
                line.m_ValoresEq[e] = r.Residuos[std::size_t(e)];
    }
    rl.NdConsid = considered;
    // Runs when the coefficients, row values, exclusion flags and NdConsid are all in place, so
    // that it receives the complete imported regression.
    RecomputeImportedStatistics(record, data);

    for (std::size_t i = 0; i < file.projRows.size(); ++i) {
        const VelkorProjRow& p = file.projRows[i];
        dadoLinhaProj& line = *data.m_LinhasProj[i];
        line.m_Textos[0] = Cut(p.Endereco, 51);
        line.m_Textos[1] = Cut(p.Complemento, 51);
        line.m_Textos[2] = Cut(p.Bairro, 31);
        // Copies the two values that follow the variables as well, the same range that
        // CheckVelkorImport tested for finite numbers.
        for (int j = 0; j < nvNum + 2; ++j)
            line.m_Valores[j] = p.Valores[std::size_t(j)];
    }
    ResetOtherModels(record);
}

void ConvertQuidel5Model(const Quidel5FileContent& file, dadoModelo& record, CDados_Ameldo& data)
{
    const Quidel5Header& h = file.header;
    const int nvNum = h.NumVariaveis;
    const int ne = h.NumEquacoes;
    const bool calculated = h.Calculado != 0;
    // Also indexes the file's DW array further down, so it is the checked value or 0, never an
    // unchecked one.
    const int selected = calculated ? h.EquacaoSelecionada : 0;
    // This conversion takes no rows to project from the file, so the record is sized for a single
    // one.
    Prepare(record, data, nvNum, h.NumLinhas, 1, ne);

    dadoIdent& id = record.m_Ident;
    id.m_Autor = h.Autor;
    id.m_DataCriacao = h.DataCriacao;
    id.m_Descricao = h.Descricao;
    id.m_Nome = h.NomeModelo;
    id.m_AreaConcentracao = 1;
    id.m_Tipologia = NextTypology(h.Tipologia);
    SetPassword(record.m_Senha, h.Protegido, h.Senha, h.TipoSenha);

    dadoRL& rl = record.m_RL;
    rl.Calculado = h.Calculado;
    rl.VarDep = h.VarDependente < 0 ? -1 : h.VarDependente + kTextVariables;
    rl.NeSelec = selected;
    for (int j = 0; j < nvNum; ++j) {
        const std::size_t s = std::size_t(j);
        // The 0 stands in the place of the continuity flag, which the Velkor conversion reads from
        // its file.
        SetVariable(record, j, nvNum,
            {&h.NomeVar[s], &h.DescricaoVar[s], h.Habilitada[s], h.Crescimento[s], h.Decimais[s], 0, h.Classe[s]});
    }
    rl.NvConsid = CountEnabled(record, nvNum);
    SetDependent(record, h.VarVinculada, h.Unitario);
    SetOptions(record.m_Opcoes, h.Metodo, h.OpcaoBusca, h.OpcaoByte, h.OpcaoByte2, h.SeleMod, h.Transformacoes);

    if (calculated) {
        // The file tests the variable against nVar + 5 while the matrix has
        // nVar rows: only a row that exists is written.
        if (h.VarDW >= 0 && h.VarDW < nvNum)
            rl.DW(h.VarDW, selected) = h.DW[std::size_t(selected)];
        // Gathers the three separate arrays by address, so that SetResults can ask for them by
        // number without copying them.
        const std::array<const std::array<std::int32_t, 100>*, 3> normality{
            &h.Normalidade0, &h.Normalidade1, &h.Normalidade2};
        // One Durbin-Watson value per equation, in every enabled row.
        SetResults(record, h, nvNum, ne, [&](int k, std::size_t e) { return double((*normality[std::size_t(k)])[e]); },
            [&](std::size_t, std::size_t e) { return h.DW[e]; });
    }

    int considered = h.NumLinhas;
    for (std::size_t i = 0; i < file.rows.size(); ++i) {
        const Quidel5Row& r = file.rows[i];
        dadoLinha& line = *data.m_Linhas[i];
        line.m_Textos[0] = Cut(r.Endereco, 51);
        // Complement and district keep 25 characters here, against 50 and 30 in the Velkor
        // conversion, and no telephone is filled.
        line.m_Textos[1] = Cut(r.Complemento, 26);
        line.m_Textos[2] = Cut(r.Bairro, 26);
        line.m_Textos[3] = Cut(r.Informante, 51);
        const bool out = r.NaoConsiderado != 0;
        line.m_bNaoConsiderado = line.m_bReservaA = line.m_bReservaB = out;
        line.m_bMarcado = false;
        if (out)
            --considered;
        for (int j = 0; j < nvNum; ++j)
            line.m_Valores[j] = r.Valores[std::size_t(j)];
        if (calculated)
            for (int e = 0; e < ne; ++e)
                line.m_ValoresEq[e] = r.ValoresEquacao[std::size_t(e)];
    }
    rl.NdConsid = considered;
    RecomputeImportedStatistics(record, data);
    ResetOtherModels(record);
}
