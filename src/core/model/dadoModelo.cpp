/*
 * Sets up, empties, copies and exchanges the flat model record, and answers index and coefficient
 * questions about it. The index maps share one membership test, Pertence, and walk the variable
 * table on each call, so they follow changes to Tipo, Habilitada and VarDep at once. Coefficient
 * access depends on m_RL.Calculado: zeros before a fit, checked reads of b after it. The network
 * defaults are split in two layers, with Initialize and SetUnreadNetworkDefaults both starting
 * from SetSharedNetworkDefaults and then adding their own values.
 */
#include "core/model/dadoModelo.h"

#include "core/model/CheckedAt.h"
#include "core/model/Transformacao.h"
#include "core/model/VariableKind.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

// The header every record written by this version carries.
constexpr char kVersao[12] = "Ameldo 1.01";
// Five characters and the terminator fill the six bytes of m_Codigo. Initialize copies sizeof the
// destination, so constant and member must keep equal lengths, as must kVersao and m_Versao.
constexpr char kCodigo[6] = "09665";

}  // namespace

// Also works on a record already in use: the sized setZero and setConstant calls both resize and
// overwrite, so earlier results in those arrays do not survive. The name lists are merely resized,
// which is why their texts do.
void dadoModelo::Initialize(int nv, int nvNum, int nd, int ndProj, int ne)
{
    if (nv < 0 || nvNum < 0 || nd < 0 || ndProj < 0 || ne < 0)
        throw std::invalid_argument("dadoModelo::Initialize: negative count");

    // 1. Header.
    std::memcpy(m_Versao, kVersao, sizeof m_Versao);
    std::memcpy(m_Codigo, kCodigo, sizeof m_Codigo);

    // 2. Page set-up (margins in millimetres).
    m_Pagina.m_Esq = 20;
    m_Pagina.m_Rod = 20;
    m_Pagina.m_Cab = 20;
    m_Pagina.m_Dir = 15;
    m_Pagina.m_Inf = 10;
    m_Pagina.m_Sup = 10;
    m_Pagina.m_Cabecalho = L"Ameldo Desk - Modelagem de Dados&b&b&d\n&w\n";
    m_Pagina.m_Rodape = L"\n&b&p/&P";
    m_Pagina.m_bReservaB = true;
    m_Pagina.m_bReservaA = true;
    m_Pagina.m_bDataImpressao = false;
    m_Pagina.m_bNumeroPagina = false;

    // 3. Password: not protected, not unlocked.
    m_Senha.m_bProtegido = false;
    m_Senha.m_bLiberado = false;
    m_Senha.m_Tipo = 0;
    m_Senha.m_Texto.clear();

    // 4. Identification codes; the texts belong to whoever fills them.
    m_Ident.m_AreaConcentracao = 1;
    m_Ident.m_Tipologia = 1;

    // 5. Per-variable table.
    dadoVariaveis& v = m_Variaveis;
    // 7 is the code DependentByKind looks for. As Tipo 0 reads as numeric, that method answers 0
    // on a fresh table with nv > 0, until the classifications are changed.
    v.Classificacao.setConstant(nv, 7);
    v.Crescimento.setConstant(nv, 0);
    v.Decimais.setConstant(nv, 0);
    v.Continua.setConstant(nv, 0);
    // All nv variables start numeric, even when nvNum is smaller. The index maps go by Tipo and
    // not by NvNum, so the two agree only once the text variables have been given code 2.
    v.Tipo.setConstant(nv, 0);
    v.Habilitada.setConstant(nv, 1);
    v.Unitario.setConstant(nv, 0);
    v.VarVinculada.setConstant(nv, -1);
    v.Reserva.setConstant(nv, 0);
    v.LarguraColuna.setConstant(nv, -1);
    v.TransformacaoRL.setConstant(nv, 0);
    v.Nome.resize(static_cast<std::size_t>(nv));
    v.Descricao.resize(static_cast<std::size_t>(nv));

    // 6. Counts: every row and every numeric variable considered, nothing
    // selected, no dependent variable, no Durbin-Watson test.
    dadoRL& rl = m_RL;
    rl.Nd = nd;
    rl.NdConsid = nd;
    rl.Nv = nv;
    rl.NvNum = nvNum;
    // NvConsid counts the enabled numeric variables, the dependent one included, and so has to
    // move together with Habilitada, which starts at 1 throughout.
    rl.NvConsid = nvNum;
    rl.Ne = ne;
    rl.NdValid = 0;
    rl.ProjAtual = 0;
    rl.nClasses.resize(0);
    rl.NeSelec = 0;
    rl.NdProj = ndProj;
    // No table index equals -1, so until a dependent variable is chosen Pertence counts every
    // enabled numeric variable as a regressor.
    rl.VarDep = -1;
    rl.VarDW = -1;
    rl.CalculadoDW = false;

    // 7. Linear-regression arrays: every equation slot uncalculated, with
    // transformation code 0 and exponent 0 for every variable.
    rl.Normalidade.setZero(3, ne);
    rl.nOutliers.setZero(ne);
    rl.Calculado = 0;
    for (Eigen::MatrixXd* column : {&rl.DPReg, &rl.DPEst, &rl.EstatEq3, &rl.EstatEq12,
                                    &rl.EstatEq4, &rl.EstatEq13, &rl.SQRes, &rl.SQTot,
                                    &rl.EstatEq10, &rl.EstatEq11, &rl.EstatEq14, &rl.CorrReg,
                                    &rl.EstatEq7, &rl.CorrEst, &rl.EstatEq16, &rl.FCalc,
                                    &rl.ProbF})
        column->setZero(ne, 1);
    // nvNum rows are enough for the regressors and the intercept together, because the dependent
    // variable takes up no coefficient of its own: four enabled variables use rows 0 to 2 for
    // regressors and row 3 for the intercept.
    rl.b.setZero(nvNum, ne);
    rl.stdt.setZero(nvNum, ne);
    rl.EQ.setZero(nvNum, ne);
    rl.t.setZero(nvNum, ne);
    rl.grau.setZero(nvNum, ne);
    rl.crescReg.setZero(nvNum, ne);
    rl.crescEst.setZero(nvNum, ne);
    rl.DW.setZero(nvNum, ne);

    // 8. Search options.
    dadoOpcoes& o = m_Opcoes;
    o.Metodo = 1;
    o.bOpcao1 = false;
    o.nOpcao2 = -1;
    o.bOpcao3 = false;
    o.SeleMod = true;
    // Writes all ten entries, so choices left from an earlier search are switched off as well as
    // the defaults switched on.
    for (int k = 0; k < 10; ++k)
        o.transf[k] = k <= CodeOf(Transformation::Ln);
    o.MQ_MV = true;
    o.nOpcao4 = 0;
    o.nOpcao5 = 0;
    o.neModelos = ne;

    // 9. Network settings; statistics, bounds, weights and bagging settings
    // of a network stay as they are.
    // The record table of a new model; the reader's differs on purpose (see
    // SetUnreadNetworkDefaults).
    dadoRNA& r = m_RNA;
    SetSharedNetworkDefaults(r);
    r.Calculado = 0;
    r.nvEntrada = nvNum;
    r.nvSaida = 1;
    r.NEUROh = 1;
    r.funcao = 1;
    r.OUTh = 1;
    r.nRNAS = 0;
    r.Momentum_RNA = 0.9;

    // 10. DEA.
    m_DEA.Calculado = 0;
    m_DEA.ReservaDEA1 = 0.0;
    m_DEA.ReservaDEA2 = 0.0;
    m_DEA.Entrada.setZero(nv);
    m_DEA.ReservaDEA3.setZero(nv);

    // 11. Non-linear regression. The three vectors have fixed lengths.
    dadoRNL& n = m_RNL;
    n.Calculado = 0;
    n.Iteracoes = 5000;
    n.Metodo = 0;
    // The comma initialiser below does not size a vector; it needs the five entries to exist
    // already and must supply exactly that many values.
    n.Opcoes.setZero(5);
    n.Opcoes << 0.001, 1e-15, 1e-15, 1e-20, 1e-6;
    n.Info.setZero(9);
    n.NeRL = -1;
    n.NeSelecRL = -1;
    n.nOpcaoRNL = -1;
    n.bReservaRNL = false;
    n.Res.setZero(3);
    // From here the columns have nv rows, text variables included, unlike the nvNum rows of the
    // linear-regression matrices.
    n.b.setZero(nv, 1);
    n.EQ.setZero(nv, 1);
    n.Grau.setZero(nv, 1);
    n.MatrizReservaRNL1.setZero(nv, 1);
    n.MatrizReservaRNL2.setZero(nv, 1);
    n.SaidaRNL4.setZero(nv, 1);
    n.SaidaRNL5.setZero(nv, 1);
    for (double* result : {&n.SQR, &n.SQRT, &n.ResultRNL3, &n.ResultRNL4, &n.f, &n.r2,
                           &n.r2Ajust, &n.DP, &n.sndc, &n.ResultRNL10, &n.ResultRNL11,
                           &n.ResultRNL12, &n.ResultRNL13, &n.ResultRNL14, &n.ResultRNL15,
                           &n.ResultRNL16, &n.ResultRNL17, &n.ResultRNL18, &n.Outliers})
        *result = 0.0;
}

// Because the counts and Calculado stay, the record is inconsistent until it is refilled. With Nv
// = 3 and an empty Tipo the index maps throw, and GetCoefficients throws too if Calculado is still
// non-zero, since b has no columns.
void dadoModelo::ClearArrays()
{
    dadoVariaveis& v = m_Variaveis;
    v.Nome.clear();
    v.Descricao.clear();
    // Continua keeps its entries: the file readers rely on it.
    for (Eigen::VectorXi* vec : {&v.Classificacao, &v.Crescimento, &v.Decimais, &v.Tipo,
                                 &v.Habilitada, &v.Unitario, &v.VarVinculada, &v.Reserva,
                                 &v.LarguraColuna, &v.TransformacaoRL})
        vec->resize(0);

    dadoRL& rl = m_RL;
    for (Eigen::MatrixXd* column : {&rl.DPReg, &rl.DPEst, &rl.EstatEq3, &rl.EstatEq12,
                                    &rl.EstatEq4, &rl.EstatEq13, &rl.SQRes, &rl.SQTot,
                                    &rl.EstatEq10, &rl.EstatEq11, &rl.EstatEq14, &rl.CorrReg,
                                    &rl.EstatEq7, &rl.CorrEst, &rl.EstatEq16, &rl.FCalc,
                                    &rl.ProbF})
        column->resize(0, 1);
    rl.b.resize(0, 0);
    rl.stdt.resize(0, 0);
    rl.EQ.resize(0, 0);
    rl.t.resize(0, 0);
    rl.grau.resize(0, 0);
    rl.crescReg.resize(0, 0);
    rl.crescEst.resize(0, 0);
}

// Taking the source by value makes it harmless to pass this very record, and a copy that runs out
// of memory fails before anything here has changed. m_DEA.Entrada keeps its old length even when
// the variables copied in bring a different Nv.
void dadoModelo::Assign(dadoModelo source)
{
    // source is already a copy of the caller's record: its parts are moved.
    std::memcpy(m_Versao, source.m_Versao, sizeof m_Versao);
    std::memcpy(m_Codigo, source.m_Codigo, sizeof m_Codigo);
    m_Ident = std::move(source.m_Ident);
    m_Pagina = std::move(source.m_Pagina);
    m_Senha.m_Texto = std::move(source.m_Senha.m_Texto);
    m_Senha.m_bProtegido = source.m_Senha.m_bProtegido;
    m_Senha.m_Tipo = source.m_Senha.m_Tipo;
    m_Senha.m_bLiberado = source.m_Senha.m_bLiberado;
    m_Variaveis = std::move(source.m_Variaveis);
    m_RL = std::move(source.m_RL);
    m_RNL = std::move(source.m_RNL);
    m_Opcoes = source.m_Opcoes;
}

// Goes member by member because the deleted assignment operators rule out std::swap on whole
// records. A member added to the struct needs a line here, or it stays behind with the wrong
// model.
void dadoModelo::Swap(dadoModelo& other) noexcept
{
    using std::swap;
    swap(m_Coeficientes, other.m_Coeficientes);
    swap(m_Versao, other.m_Versao);
    swap(m_Codigo, other.m_Codigo);
    swap(m_Pagina, other.m_Pagina);
    swap(m_Ident, other.m_Ident);
    swap(m_Senha, other.m_Senha);
    swap(m_Variaveis, other.m_Variaveis);
    swap(m_RL, other.m_RL);
    swap(m_Opcoes, other.m_Opcoes);
    swap(m_BlocoReserva, other.m_BlocoReserva);
    swap(m_IntsReserva, other.m_IntsReserva);
    swap(m_RNA, other.m_RNA);
    swap(m_DEA, other.m_DEA);
    swap(m_RNL, other.m_RNL);
}

// ---- index maps and coefficient access ----------------------------------------

int dadoModelo::DependentByKind() const
{
    const dadoVariaveis& v = m_Variaveis;
    // Bounded by the shorter table instead of Nv, so a record emptied by ClearArrays gives -1
    // where the index maps would throw. Habilitada is not consulted: a disabled variable can be
    // the answer.
    const Eigen::Index count = std::min(v.Tipo.size(), v.Classificacao.size());
    for (Eigen::Index j = 0; j < count; ++j)
        if (!IsTextCode(v.Tipo(j)) && v.Classificacao(j) == 7)
            return static_cast<int>(j);
    return -1;
}

namespace {

// Regressora lies within Habilitada and Habilitada within Numerica, while Texto is everything
// outside Numerica. With Tipo {1, 2, 1, 1}, Habilitada {1, 1, 0, 1} and VarDep 3, the numeric
// variables are 0, 2 and 3, the text variable 1, the enabled ones 0 and 3, and the regressor 0.
enum class Classe { Numerica, Texto, Habilitada, Regressora };

// Tests in the order Tipo, Habilitada, VarDep and stops at the first that
// fails, so a text variable's Habilitada is never read.
bool Pertence(const dadoModelo& m, Classe classe, int j)
{
    const bool texto = IsTextCode(CheckedAt(m.m_Variaveis.Tipo, j));
    if (classe == Classe::Texto)
        return texto;
    if (texto)
        return false;
    if (classe == Classe::Numerica)
        return true;
    if (CheckedAt(m.m_Variaveis.Habilitada, j) == 0)
        return false;
    if (classe == Classe::Habilitada)
        return true;
    return j != m.m_RL.VarDep;
}

// c is the position the next member will get, so it is compared before it is advanced. In the
// example above, numeric position 1 passes index 0, skips the text variable and returns 2. A
// negative n or one past the last member never matches and ends in -1.
int IndiceDaPosicao(const dadoModelo& m, Classe classe, int n)
{
    int c = 0;
    for (int j = 0; j < m.m_RL.Nv; ++j) {
        if (!Pertence(m, classe, j))
            continue;
        if (c == n)
            return j;
        ++c;
    }
    return -1;
}

// Inverse of IndiceDaPosicao for the same class. In the same example index 2 has numeric position
// 1 but enabled position -1, since a variable outside the class is skipped before it can be
// compared with var.
int PosicaoDoIndice(const dadoModelo& m, Classe classe, int var)
{
    int c = 0;
    for (int j = 0; j < m.m_RL.Nv; ++j) {
        if (!Pertence(m, classe, j))
            continue;
        if (j == var)
            return c;
        ++c;
    }
    return -1;
}

// b must have a column eq and the NvConsid rows of its regressors and
// intercept before anything is read from it.
void CheckCoefficientColumn(const dadoRL& rl, int eq)
{
    // NvConsid < 1 has to be refused because the callers use NvConsid - 1 as a row index and as a
    // length. The test is explicit since Eigen's own bounds assertions disappear when NDEBUG is
    // defined.
    if (rl.NvConsid < 1 || eq < 0 || eq >= rl.b.cols() || rl.b.rows() < rl.NvConsid)
        throw std::out_of_range("invalid vector subscript");
}

}  // namespace

int dadoModelo::GetNumericVarIndex(int n) const { return IndiceDaPosicao(*this, Classe::Numerica, n); }
int dadoModelo::GetTextVarIndex(int n) const { return IndiceDaPosicao(*this, Classe::Texto, n); }
int dadoModelo::GetEnabledVarIndex(int n) const { return IndiceDaPosicao(*this, Classe::Habilitada, n); }
int dadoModelo::GetRegressorVarIndex(int n) const { return IndiceDaPosicao(*this, Classe::Regressora, n); }
int dadoModelo::GetNumericVarPos(int var) const { return PosicaoDoIndice(*this, Classe::Numerica, var); }
int dadoModelo::GetTextVarPos(int var) const { return PosicaoDoIndice(*this, Classe::Texto, var); }
int dadoModelo::GetRegressorVarPos(int var) const { return PosicaoDoIndice(*this, Classe::Regressora, var); }

int dadoModelo::GetEnabledVarPos(int var) const
{
    // Returns before the table is read, so no exception can come from a short table here.
    if (m_RL.NvConsid == 0)
        return -1;
    return PosicaoDoIndice(*this, Classe::Habilitada, var);
}

const Eigen::VectorXd& dadoModelo::GetCoefficients(int eq)
{
    if (m_RL.Calculado != 0) {
        CheckCoefficientColumn(m_RL, eq);
        // With NvConsid = 4 this copies rows 0 to 2 and leaves out row 3, the intercept. NvConsid
        // = 1 gives an empty vector.
        m_Coeficientes = m_RL.b.col(eq).head(m_RL.NvConsid - 1);
    } else {
        // NvConsid zeros, one more than there are regressors: callers size
        // their loops by the vector.
        m_Coeficientes.setZero(m_RL.NvConsid > 0 ? m_RL.NvConsid : 0);
    }
    return m_Coeficientes;
}

double dadoModelo::GetIntercept(int eq) const
{
    // Comes before the column check, so any eq is accepted while there are no results.
    if (m_RL.Calculado == 0)
        return 0.0;
    CheckCoefficientColumn(m_RL, eq);
    return m_RL.b(m_RL.NvConsid - 1, eq);
}

// Sets no layer sizes, momentum, Calculado, bounds or weights. Both callers add the sizes and
// momentum themselves, so a field moved in here must have the same value in both tables.
void SetSharedNetworkDefaults(dadoRNA& r)
{
    // Needs setting on each reset, since training replaces the requested epochs with the
    // iterations done.
    r.k = 15;
    r.k_total = 0;
    r.sw = 0;
    r.Aleatoria = 1;
    r.bagging = 0;
    r.m_bRNA_linear_S = 1;
    r.m_bCalculadoDEA = 0;
    r.m_bRNA_DEA = 0;
    r.toler = 0.0001;
    r.FatorConv = 0.01;
    r.infolevel = 0;
    r.maxiter = 500;
    r.critmin = 0.0;
    r.critterm = 1e-7;
    r.gradterm = 0.0001;
    r.paramterm = 0.001;
    r.D = 0.0;
    r.lambda = 1.0;
    r.eta = 0.0001;
    r.alph = 0.0;
    r.fflambda = 0.995;
    r.p0 = 10.0;
    r.alpha_min = 0.001;
    r.alpha_max = 10.0;
    r.eflambda = 0.995;
    r.alpha = 1.0;
    r.beta = 0.001;
    r.delta = 0.001;
    r.skip = 0;
    r.repeat = 5;
    r.metodo = 0;
}

// Calculado and the weight matrices W1 and W2 are not touched here, so they keep whatever the
// record held before the call.
void SetUnreadNetworkDefaults(dadoRNA& r, int nvConsid)
{
    SetSharedNetworkDefaults(r);
    r.nvEntrada = r.nvSaida = r.NEUROh = r.funcao = r.OUTh = 0;
    r.nRNAS = 50;
    r.bag_k = 15;
    r.bag_OUTh = r.bag_NEUROh = 0;
    r.bag_toler = 0.0001;
    r.bag_ep = r.bag_FatorConv = 0.0;
    r.r2 = 0.0;
    r.ep = 0.0;
    r.Momentum_RNA = r.epVal = r.DPRNA = r.R2RNA = r.fRNA = 0.0;
    // setZero with a size also resizes, so both bounds end up with one entry per considered
    // variable whatever their former length; nvConsid must not be negative.
    r.lInf.setZero(nvConsid);
    r.lSup.setZero(nvConsid);
}
