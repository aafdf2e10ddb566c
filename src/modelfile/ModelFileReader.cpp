#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileLayout.h"
#include "modelfile/ModelFileMessages.h"
#include "modelfile/sheetio/replaceFile.h"
#include "modelfile/sheetio/textCodec.h"
#include "core/model/WideText.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/ModelMatrices.h"
#include "core/model/Transformacao.h"
#include "core/model/VariableKind.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

using namespace ModelFileLayout;

namespace {

// A refusal found while reading; becomes the result's error.
struct Refusal {
    ModelFileError::Kind kind;
    std::string message;
    std::string detail;
};

Row RowOf(long long n) { return static_cast<Row>(n); }

// The counts of "Model" and what follows from them, read and checked before
// anything is allocated.
struct Counts {
    int Nd = 0, NdConsidStored = 0, NdProj = 0, Nv = 0, NvConsid = 0, NvNum = 0, Ne = 0, NeSelec = 0, VarDep = 0;
    int calcRL = 0, calcRNL = 0, calcRNA = 0, calcDEA = 0;
    int varDW = -1;
    bool dw = false;
    int ndConsid = 0;  // non-zero cells of "Data" column 1
    int neuroh = 0, bagging = 0, nRNAS = 0;
};

class ModelReader {
public:
    // `name` is the file's name as the messages quote it.
    ModelReader(const sheetio::Workbook& wb, std::string name) : m_wb(wb), m_name(std::move(name)) {}

    void Run(CDados_Ameldo& dados);

private:
    // The user learns that the workbook is no model; why goes to the trace.
    [[noreturn]] void NotAModel(const std::string& reason) const
    {
        throw Refusal{ModelFileError::Kind::NotAModel, ModelFileMessages::NotAModel(m_name), reason};
    }
    [[noreturn]] void TooLarge(const std::string& what) const
    {
        throw Refusal{ModelFileError::Kind::TooLarge, ModelFileMessages::TooLarge(m_name, what), what};
    }
    // A model whose contents contradict themselves; `where` names the sheet
    // and cell so that the user can look.
    [[noreturn]] void Damaged(const std::string& where) const
    {
        throw Refusal{ModelFileError::Kind::Damaged, ModelFileMessages::Damaged(m_name, where), where};
    }
    std::uint32_t LastRow(int sheet) const
    {
        const auto used = S(sheet).usedRange();
        return used ? used->lastRow : 0;
    }
    const sheetio::Sheet& S(int pos) const { return m_wb.sheet(static_cast<std::size_t>(pos)); }
    int Int(int sheet, Row r, Col c) const { return S(sheet).readInt(r, c); }
    double Real(int sheet, Row r, Col c) const { return S(sheet).readReal(r, c); }
    double Observation(int sheet, Row r, Col c) const;
    std::wstring Text(int sheet, Row r, Col c) const { return WideText::FromUtf8(S(sheet).readText(r, c)); }
    enum class Presence { Required, Optional };
    int Count(Row row, const char* key, Presence presence) const;

    Counts ReadCounts() const;
    void ReadRL(dadoRL& rl, const Counts& n) const;
    void ReadRNA(dadoRNA& r, int nvConsid) const;
    void ReadRNL(dadoRNL& rnl, int nvConsid) const;
    template <class Linha>
    void ReadValues(int sheet, Row row, Col first, const dadoVariaveis& v, int nv, Linha& linha) const;

    const sheetio::Workbook& m_wb;
    std::string m_name;
};

// A count of "Model" column 2: a whole number that fits in 32 bits, or the
// file is no model. The writer puts every count there, 0 included, so an
// empty required count is a sheet that was emptied or never was a model's:
// read as 0 it would open as an empty model that a save would then write
// over the user's file. An optional count left empty reads 0.
int ModelReader::Count(Row row, const char* key, Presence presence) const
{
    const sheetio::Sheet& model = S(kModel);
    const int kind = model.kindCode(row, kValueCol);
    const std::string where = "a contagem " + std::string(key) + " (célula B" + std::to_string(row)
                              + " da planilha \"Model\")";
    if (kind == 0) {
        if (presence == Presence::Required)
            Damaged(where + " está vazia");
        return 0;
    }
    if (kind == 7)
        NotAModel(where + " tem o texto \"" + model.readText(row, kValueCol).substr(0, 40) + "\"");
    const double value = model.readReal(row, kValueCol);
    if (!(std::trunc(value) == value) || value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        NotAModel(where + " não é um número inteiro de 32 bits");
    return static_cast<int>(value);
}

// A value of "Data" or "Proj": a number, empty (0, as always), the writer's
// own texts for NaN and infinities, or a text that reads as a number. Any
// other text would silently become 0, so the file is refused there.
double ModelReader::Observation(int sheet, Row r, Col c) const
{
    if (S(sheet).kindCode(r, c) == 7) {
        const std::string text = S(sheet).readText(r, c);
        if (text != "NaN" && text != "Inf" && text != "-Inf" && !sheetio::codec::parseNumber(text))
            Damaged("a célula " + sheetio::codec::cellName(r, c) + " da planilha \"" + S(sheet).name()
                    + "\" tem o texto \"" + sheetio::codec::sanitizeUtf8(text.substr(0, 40))
                    + "\" onde deveria haver um número");
    }
    return Real(sheet, r, c);
}

Counts ModelReader::ReadCounts() const
{
    Counts n;
    using P = Presence;
    n.Nd = Count(kModelNd, "Nd", P::Required);
    n.NdConsidStored = Count(kModelNdConsid, "NdConsid", P::Required);
    n.NdProj = Count(kModelNdProj, "NdProj", P::Required);
    Count(kModelNdValid, "NdValid", P::Optional);  // checked like the others, never kept
    n.Nv = Count(kModelNv, "Nv", P::Required);
    n.NvConsid = Count(kModelNvConsid, "NvConsid", P::Required);
    n.NvNum = Count(kModelNvNum, "NvNum", P::Required);
    n.Ne = Count(kModelNe, "Ne", P::Required);
    n.NeSelec = Count(kModelNeSelec, "NeSelec", P::Optional);
    n.VarDep = Count(kModelVarDep, "Var Dep", P::Optional);
    n.calcRL = Int(kModel, kModelCalculado, kCalcRL);
    n.calcRNL = Int(kModel, kModelCalculado, kCalcRNL);
    n.calcRNA = Int(kModel, kModelCalculado, kCalcRNA);
    n.calcDEA = Int(kModel, kModelCalculado, kCalcDEA);
    n.varDW = Int(kModel, kModelVarDW, kValueCol);
    n.dw = Int(kModel, kModelCalculadoDW, kValueCol) != 0;

    if (n.Nd < 0)
        NotAModel("Nd é " + std::to_string(n.Nd));
    if (n.Nv < 0)
        NotAModel("Nv é " + std::to_string(n.Nv));
    if (n.Nv < kMinNv)
        Damaged("Nv (célula B" + std::to_string(kModelNv) + " da planilha \"Model\") é " + std::to_string(n.Nv)
                + ", e um modelo tem ao menos " + std::to_string(kMinNv) + " variáveis");
    if (n.NvNum < 0 || n.NvNum > n.Nv)
        NotAModel("NvNum é " + std::to_string(n.NvNum) + " com Nv " + std::to_string(n.Nv));
    if (n.NvConsid < 0 || n.NvConsid > n.NvNum)
        NotAModel("NvConsid é " + std::to_string(n.NvConsid) + " com NvNum " + std::to_string(n.NvNum));
    if (n.Ne < 1)
        n.Ne = kNeWhenNone;
    if (n.NdProj < 1)
        n.NdProj = kNdProjWhenNone;

    if (n.Nd > kMaxNd)
        TooLarge("Nd " + std::to_string(n.Nd) + "; o limite é 1.048.576");
    if (n.Nv > kMaxNv)
        TooLarge("Nv " + std::to_string(n.Nv) + "; o limite é 16.382");
    if (n.NdProj > kMaxNdProj)
        TooLarge("NdProj " + std::to_string(n.NdProj) + "; o limite é 1.048.576");
    if (n.Ne > kMaxNe)
        TooLarge("Ne " + std::to_string(n.Ne) + "; o limite é 10.000");
    if (static_cast<long long>(n.NvNum) * n.Ne > kMaxNvNumTimesNe)
        TooLarge("NvNum × Ne além de 5.000.000");
    if (static_cast<long long>(n.Nd) * n.Nv > kMaxNdTimesNv)
        TooLarge("Nd × Nv além de 50.000.000");
    if (static_cast<long long>(n.Nd) * n.Ne > kMaxNdTimesNe)
        TooLarge("Nd × Ne além de 50.000.000");
    // The projection rows take as much memory as the data rows.
    if (static_cast<long long>(n.NdProj) * n.Nv > kMaxNdTimesNv)
        TooLarge("NdProj × Nv além de 50.000.000");
    if ((static_cast<long long>(n.Nd) + n.NdProj) * n.Nv > kMaxNdTimesNv)
        TooLarge("(Nd + NdProj) × Nv além de 50.000.000");

    // Rows the sheets do not hold would be made up as zeros. The writer puts
    // the considered flag on every row of "Data" and every number of "Proj";
    // one projection row is the count of a model without projection.
    const std::uint32_t dataRows = LastRow(kData);
    if (static_cast<std::uint32_t>(n.Nd) > dataRows)
        Damaged("Nd (célula B" + std::to_string(kModelNd) + " da planilha \"Model\") indica "
                + std::to_string(n.Nd) + " linhas de dados, e a planilha \"Data\" tem " + std::to_string(dataRows));
    const std::uint32_t projRows = LastRow(kProj);
    if (n.NdProj > kNdProjWhenNone && n.NvNum > 0 && static_cast<std::uint32_t>(n.NdProj) > projRows)
        Damaged("NdProj (célula B" + std::to_string(kModelNdProj) + " da planilha \"Model\") indica "
                + std::to_string(n.NdProj) + " linhas a projetar, e a planilha \"Proj\" tem "
                + std::to_string(projRows));

    int textos = 0;
    for (int k = 0; k < n.Nv; ++k) {
        int tipo = Int(kVar, kVarFirstRow + static_cast<Row>(k), kVarTipo);
        if (tipo == 0)
            tipo = 1;
        if (IsTextCode(tipo))
            ++textos;
    }
    if (textos != n.Nv - n.NvNum)
        NotAModel("a planilha \"Var\" marca " + std::to_string(textos) + " variáveis de texto, e Nv − NvNum é "
                  + std::to_string(n.Nv - n.NvNum));

    // The last used row is not enough: one stray cell below the rows would
    // pass for all of them. Every bound row must be one the writer wrote,
    // which holds its considered flag, and every row to project its first
    // number.
    for (int r = 0; r < n.Nd; ++r) {
        const Row row = static_cast<Row>(r) + 1;
        if (!S(kData).contains(row, kDataConsidered))
            Damaged("a linha " + std::to_string(row) + " da planilha \"Data\" está vazia, e Nd (célula B"
                    + std::to_string(kModelNd) + " da planilha \"Model\") indica " + std::to_string(n.Nd)
                    + " linhas de dados");
        if (Int(kData, row, kDataConsidered) != 0)
            ++n.ndConsid;
    }
    int firstNumber = 0;
    while (firstNumber < n.Nv && IsTextCode(Int(kVar, kVarFirstRow + static_cast<Row>(firstNumber), kVarTipo)))
        ++firstNumber;
    if (n.NdProj > kNdProjWhenNone && firstNumber < n.Nv) {
        const Col col = kProjFirstValue + static_cast<Col>(firstNumber);
        for (int q = 0; q < n.NdProj; ++q) {
            const Row row = static_cast<Row>(q) + 1;
            if (!S(kProj).contains(row, col))
                Damaged("a célula " + sheetio::codec::cellName(row, col) + " da planilha \"Proj\" está vazia, e NdProj"
                        + " (célula B" + std::to_string(kModelNdProj) + " da planilha \"Model\") indica "
                        + std::to_string(n.NdProj) + " linhas a projetar");
        }
    }
    // A model without rows (saved before any row was typed, or rebuilt down
    // to none) cannot have been fitted, whatever its states say.
    if (n.ndConsid != n.NdConsidStored || n.Nd == 0) {
        // The rows the fits were made on are no longer those of the file.
        n.calcRL = n.calcRNL = n.calcRNA = n.calcDEA = 0;
    }

    if (n.calcRNA > 0) {
        n.neuroh = Int(kRNA, kRNANEUROh, kValueCol);
        n.bagging = Int(kRNA, kRNABagging, kValueCol);
        n.nRNAS = Int(kRNA, kRNANRNAS, kValueCol);
        if (n.neuroh < 0)
            NotAModel("NEUROh é " + std::to_string(n.neuroh));
        if (n.bagging != 0 && n.nRNAS < 0)
            NotAModel("nRNAS é " + std::to_string(n.nRNAS));
        if (n.neuroh > kMaxNeuroh)
            TooLarge("NEUROh " + std::to_string(n.neuroh) + "; o limite é 10.000");
        if (static_cast<long long>(n.neuroh) * n.NvConsid > kMaxNeurohTimesNvConsid)
            TooLarge("NEUROh × NvConsid além de 5.000.000");
        if (n.nRNAS > kMaxNRNAS)
            TooLarge("nRNAS " + std::to_string(n.nRNAS) + "; o limite é 10.000");
        const long long weights = static_cast<long long>(n.NvConsid) * n.neuroh + n.neuroh + 1;
        if (n.nRNAS > 0 && weights * n.nRNAS > kMaxBaggingWeights)
            TooLarge("pesos de bagging além de 5.000.000");
    }
    return n;
}

void ModelReader::ReadRL(dadoRL& rl, const Counts& n) const
{
    // The blocks keep the NvNum × Ne size Initialize gave them; only their
    // first NvConsid rows come from the file.
    Eigen::MatrixXd* reais[5] = {&rl.t, &rl.b, &rl.stdt, &rl.DW, &rl.grau};
    for (int v = 0; v < n.Ne; ++v) {
        for (int u = 0; u < n.NvConsid; ++u) {
            rl.EQ(u, v) = Int(kRL, RLBlockRow(kRLBlockEQ, n.Ne, v), EntryCol(u));
            for (int k = 0; k < 5; ++k)
                (*reais[k])(u, v) = Real(kRL, RLBlockRow(k + 1, n.Ne, v), EntryCol(u));
            if (u <= n.NvConsid - 2) {
                rl.crescReg(u, v) = Real(kRL, RLBlockRow(kRLBlockCrescReg, n.Ne, v), EntryCol(u));
                rl.crescEst(u, v) = Real(kRL, RLBlockRow(kRLBlockCrescReg + 1, n.Ne, v), EntryCol(u));
            }
        }
    }
    Eigen::MatrixXd* series[kRLSeries] = {&rl.SQRes, &rl.SQTot, &rl.EstatEq3, &rl.EstatEq4, &rl.FCalc,
        &rl.CorrReg, &rl.EstatEq7, &rl.DPReg, &rl.ProbF, &rl.EstatEq10, &rl.EstatEq11, &rl.EstatEq12,
        &rl.EstatEq13, &rl.EstatEq14, &rl.CorrEst, &rl.EstatEq16, &rl.DPEst};
    for (int w = 0; w < n.Ne; ++w) {
        const Row row = RLResultRow(n.Ne, w);
        for (int s = 0; s < kRLSeries; ++s)
            (*series[s])(w, 0) = Real(kRL, row, static_cast<Col>(s + 1));
        for (int k = 0; k < 3; ++k)
            rl.Normalidade(k, w) = Real(kRL, row, kRLNormalidadeCol + static_cast<Col>(k));
        rl.nOutliers(w) = Int(kRL, row, kRLOutliersCol);
    }
}

void ModelReader::ReadRNA(dadoRNA& r, int nvConsid) const
{
    int* ints1[14] = {&r.nvEntrada, &r.nvSaida, &r.NEUROh, &r.funcao, &r.OUTh, &r.k, &r.k_total, &r.sw,
        &r.Aleatoria, &r.bagging, &r.nRNAS, &r.bag_k, &r.bag_OUTh, &r.bag_NEUROh};
    for (int k = 0; k < 14; ++k)
        *ints1[k] = Int(kRNA, kRNAFirstInt + static_cast<Row>(k), kValueCol);
    double* bag[3] = {&r.bag_toler, &r.bag_ep, &r.bag_FatorConv};
    for (int k = 0; k < 3; ++k)
        *bag[k] = Real(kRNA, kRNAFirstBagReal + static_cast<Row>(k), kValueCol);
    int* flags[3] = {&r.m_bRNA_linear_S, &r.m_bCalculadoDEA, &r.m_bRNA_DEA};
    for (int k = 0; k < 3; ++k)
        *flags[k] = Int(kRNA, kRNAFirstFlag + static_cast<Row>(k), kValueCol);
    double* stats[9] = {&r.r2, &r.toler, &r.ep, &r.FatorConv, &r.Momentum_RNA, &r.epVal, &r.DPRNA, &r.R2RNA,
        &r.fRNA};
    for (int k = 0; k < 9; ++k)
        *stats[k] = Real(kRNA, kRNAFirstStat + static_cast<Row>(k), kValueCol);
    r.lInf.setZero(nvConsid);
    r.lSup.setZero(nvConsid);
    for (int k = 0; k < nvConsid; ++k) {
        r.lInf(k) = Real(kRNA, kRNALInf, EntryCol(k));
        r.lSup(k) = Real(kRNA, kRNALSup, EntryCol(k));
    }
    r.infolevel = Int(kRNA, kRNAInfolevel, kValueCol);
    r.maxiter = Int(kRNA, kRNAMaxiter, kValueCol);
    double* options[16] = {&r.critmin, &r.critterm, &r.gradterm, &r.paramterm, &r.D, &r.lambda, &r.eta, &r.alph,
        &r.fflambda, &r.p0, &r.alpha_min, &r.alpha_max, &r.eflambda, &r.alpha, &r.beta, &r.delta};
    for (int k = 0; k < 16; ++k)
        *options[k] = Real(kRNA, kRNAFirstOption + static_cast<Row>(k), kValueCol);
    int* last[3] = {&r.skip, &r.repeat, &r.metodo};
    for (int k = 0; k < 3; ++k)
        *last[k] = Int(kRNA, kRNASkip + static_cast<Row>(k), kValueCol);
}

void ModelReader::ReadRNL(dadoRNL& n, int nvConsid) const
{
    n.Iteracoes = Int(kRNL, kRNLIteracoes, kValueCol);
    n.Metodo = Int(kRNL, kRNLMetodo, kValueCol);
    n.Opcoes.setZero(kRNLOpcoesCount);
    for (int k = 0; k < kRNLOpcoesCount; ++k)
        n.Opcoes(k) = Real(kRNL, kRNLOpcoes, EntryCol(k));
    n.Info.setZero(kRNLInfoCount);
    for (int k = 0; k < kRNLInfoCount; ++k)
        n.Info(k) = Real(kRNL, kRNLInfo, EntryCol(k));
    // b, Grau and EQ are Nv long after Initialize; NvConsid <= Nv was checked.
    for (int k = 0; k < nvConsid; ++k) {
        n.b(k, 0) = Real(kRNL, kRNLb, EntryCol(k));
        n.Grau(k, 0) = Real(kRNL, kRNLGrau, EntryCol(k));
        n.EQ(k, 0) = Int(kRNL, kRNLEQ, EntryCol(k));
    }
    n.Res.setZero(kRNLResCount);
    for (int k = 0; k < kRNLResCount; ++k)
        n.Res(k) = Real(kRNL, kRNLRes, EntryCol(k));
    double* scalars[8] = {&n.Outliers, &n.r2, &n.r2Ajust, &n.f, &n.sndc, &n.DP, &n.SQR, &n.SQRT};
    for (int k = 0; k < 8; ++k)
        *scalars[k] = Real(kRNL, kRNLFirstScalar + static_cast<Row>(k), kValueCol);
}

// The text and value positions restart at 0 on every row; their counts were
// checked against the "Var" table, so they match the row's arrays.
template <class Linha>
void ModelReader::ReadValues(int sheet, Row row, Col first, const dadoVariaveis& v, int nv, Linha& linha) const
{
    std::size_t texto = 0;
    Eigen::Index numero = 0;
    for (int k = 0; k < nv; ++k) {
        const Col col = first + static_cast<Col>(k);
        if (IsTextCode(v.Tipo(k)))
            linha.m_Textos.at(texto++) = Text(sheet, row, col);
        else
            linha.m_Valores(numero++) = Observation(sheet, row, col);
    }
}

void ModelReader::Run(CDados_Ameldo& dados)
{
    if (dados.m_pModelo == nullptr)
        throw Refusal{ModelFileError::Kind::SystemError, "Nenhum modelo para receber o arquivo.", {}};
    if (m_wb.sheetCount() < static_cast<std::size_t>(kSheetCount))
        NotAModel("tem " + std::to_string(m_wb.sheetCount()) + " planilhas; um modelo tem 13");
    const Counts n = ReadCounts();

    // Read into copies; the caller's model changes only once all was read.
    dadoModelo fresh(*dados.m_pModelo);
    CDados_Ameldo freshDados;
    freshDados.m_EficienciaDEA = dados.m_EficienciaDEA;
    freshDados.m_EficienciaDEA2 = dados.m_EficienciaDEA2;
    freshDados.m_PesosBagging = dados.m_PesosBagging;

    fresh.ClearArrays();
    fresh.Initialize(n.Nv, n.NvNum, n.Nd, n.NdProj, n.Ne);
    if (n.Nd == 0)
        freshDados.BindWithoutDataRows(fresh);
    else
        freshDados.SetModelo(&fresh, true, true);

    dadoRL& rl = fresh.m_RL;
    rl.Calculado = n.calcRL;
    fresh.m_RNL.Calculado = n.calcRNL;
    fresh.m_RNA.Calculado = n.calcRNA;
    fresh.m_DEA.Calculado = n.calcDEA;
    rl.NeSelec = n.NeSelec >= 0 && n.NeSelec < n.Ne ? n.NeSelec : 0;
    rl.VarDep = n.VarDep >= -1 && n.VarDep < n.Nv ? n.VarDep : -1;
    rl.NdConsid = n.ndConsid;
    rl.NvConsid = n.NvConsid;
    const bool dw = n.dw && n.varDW >= 0 && n.varDW < n.NvConsid;
    rl.CalculadoDW = dw;
    rl.VarDW = dw ? n.varDW : -1;
    rl.NdValid = 0;

    // "Version": rows 1 to 5 are not read; no file is refused for its origin.
    fresh.m_Ident.m_Autor = Text(kVersion, kVersionAutor, kValueCol);
    fresh.m_Ident.m_DataCriacao = Text(kVersion, kVersionData, kValueCol);
    fresh.m_Senha.m_Texto = Text(kVersion, kVersionSenha, kValueCol);
    fresh.m_Senha.m_Tipo = Int(kVersion, kVersionTipoSenha, kValueCol);
    fresh.m_Senha.m_bProtegido = !fresh.m_Senha.m_Texto.empty();
    fresh.m_Senha.m_bLiberado = false;
    fresh.m_Ident.m_Nome = Text(kVersion, kVersionNome, kValueCol);
    fresh.m_Ident.m_Descricao = Text(kVersion, kVersionDescricao, kValueCol);
    fresh.m_Ident.m_AreaConcentracao = Int(kVersion, kVersionArea, kValueCol);
    fresh.m_Ident.m_Tipologia = Int(kVersion, kVersionTipologia, kValueCol);

    // "Page".
    dadoPagina& p = fresh.m_Pagina;
    p.m_Cabecalho = Text(kPage, kPageCabecalho, kValueCol);
    if (p.m_Cabecalho.empty())
        p.m_Cabecalho = kDefaultHeader;
    p.m_Rodape = Text(kPage, kPageRodape, kValueCol);
    if (p.m_Rodape.empty())
        p.m_Rodape = kDefaultFooter;
    int* margins[6] = {&p.m_Esq, &p.m_Dir, &p.m_Sup, &p.m_Inf, &p.m_Cab, &p.m_Rod};
    for (int k = 0; k < 6; ++k) {
        const int value = Int(kPage, kPageFirstMargin + static_cast<Row>(k), kValueCol);
        *margins[k] = value < 0 || value > kPageMarginMax ? kPageMarginDefaults[k] : value;
    }
    p.m_bDataImpressao = Int(kPage, kPageDataImpressao, kValueCol) != 0;
    p.m_bNumeroPagina = Int(kPage, kPageNumeroPagina, kValueCol) != 0;

    // "Var".
    dadoVariaveis& v = fresh.m_Variaveis;
    for (int k = 0; k < n.Nv; ++k) {
        const Row row = kVarFirstRow + static_cast<Row>(k);
        v.Nome[static_cast<std::size_t>(k)] = Text(kVar, row, kVarNome);
        v.Descricao[static_cast<std::size_t>(k)] = Text(kVar, row, kVarDescricao);
        const int tipo = Int(kVar, row, kVarTipo);
        v.Tipo(k) = tipo == 0 ? 1 : tipo;
        v.Crescimento(k) = Int(kVar, row, kVarCrescimento);
        v.Classificacao(k) = Int(kVar, row, kVarClassificacao);
        v.Continua(k) = Int(kVar, row, kVarContinua);
        v.Decimais(k) = Int(kVar, row, kVarDecimais);
        v.Habilitada(k) = Int(kVar, row, kVarHabilitada);
        v.Unitario(k) = Int(kVar, row, kVarUnitario);
        v.VarVinculada(k) = Int(kVar, row, kVarVinculada);
        v.LarguraColuna(k) = Int(kVar, row, kVarLargura);
        v.TransformacaoRL(k) = Int(kVar, row, kVarTransformacaoRL);
    }

    // "Options": a flag other than 0 or 1 takes its default.
    dadoOpcoes& o = fresh.m_Opcoes;
    const int metodo = Int(kOptions, kOptionsMetodo, kValueCol);
    o.Metodo = metodo < 0 || metodo > 3 ? 1 : metodo;
    const int neModelos = Int(kOptions, kOptionsNeModelos, kValueCol);
    o.neModelos = neModelos < 1 || neModelos > kNeModelosMax ? kNeModelosDefault : neModelos;
    const auto flag = [&](Row row, bool fallback) {
        const int value = Int(kOptions, row, kValueCol);
        return value == 0 || value == 1 ? value == 1 : fallback;
    };
    o.SeleMod = flag(kOptionsSeleMod, false);
    o.MQ_MV = flag(kOptionsMQ_MV, false);
    o.transf[CodeOf(Transformation::Power)] = true;
    for (int k = 1; k <= kOptionsStoredTransf; ++k) {
        const bool byDefault = k <= CodeOf(Transformation::Ln);
        o.transf[k] = flag(kOptionsFirstTransf + static_cast<Row>(k - 1), byDefault);
    }

    // Result sheets, each only when its fit is calculated.
    if (n.calcRL != 0)
        ReadRL(rl, n);
    if (n.calcRNA > 0)
        ReadRNA(fresh.m_RNA, n.NvConsid);
    else
        SetUnreadNetworkDefaults(fresh.m_RNA, n.NvConsid);
    if (n.calcRNL != 0)
        ReadRNL(fresh.m_RNL, n.NvConsid);
    if (n.calcDEA != 0) {
        fresh.m_DEA.Entrada.setZero(n.NvConsid);
        for (int i = 0; i < n.NvConsid; ++i)
            fresh.m_DEA.Entrada(i) = Int(kDEA, static_cast<Row>(i) + 1, kDEAEntrada);
        // New matrices exchanged in: NEWMAT's ReSize frees the old store
        // before it allocates, and a failed allocation would leave it freed.
        NEWMAT::Matrix eficiencia(1, n.ndConsid), eficiencia2(1, n.ndConsid);
        for (int s = 1; s <= n.ndConsid; ++s) {
            eficiencia.element(0, s - 1) = Real(kDEA, static_cast<Row>(s), kDEAEficiencia);
            eficiencia2.element(0, s - 1) = Real(kDEA, static_cast<Row>(s), kDEAEficiencia2);
        }
        SwapMatrices(freshDados.m_EficienciaDEA, eficiencia);
        SwapMatrices(freshDados.m_EficienciaDEA2, eficiencia2);
    }
    if (n.calcRNA != 0) {
        // The shapes of a network this program trained, whatever the writer's.
        const dadoRNA& r = fresh.m_RNA;
        fresh.m_RNA.W1.resize(r.NEUROh, n.NvConsid);
        for (int i = 0; i < r.NEUROh; ++i)
            for (int j = 0; j < n.NvConsid; ++j)
                fresh.m_RNA.W1(i, j) = Real(kWHeight, RowOf(i) + 1, static_cast<Col>(j) + 1);
        fresh.m_RNA.W2.resize(1, r.NEUROh + 1);
        for (int j = 0; j <= r.NEUROh; ++j)
            fresh.m_RNA.W2(0, j) = Real(kWHeight, RowOf(r.NEUROh) + 1, static_cast<Col>(j) + 1);
        if (r.bagging != 0) {
            const int rows = n.NvConsid * r.NEUROh + r.NEUROh + 1;
            NEWMAT::Matrix pesos(rows, r.nRNAS);
            pesos = 0.0;
            for (int i = 1; i <= rows; ++i)
                for (int j = 1; j <= r.nRNAS; ++j)
                    pesos.element(i - 1, j - 1) = Real(kWBagging, RowOf(i), static_cast<Col>(j));
            SwapMatrices(freshDados.m_PesosBagging, pesos);
        }
    }

    // "Data": column 1 the considered flag, column 2 the mark, independently.
    for (int u = 0; u < n.Nd; ++u) {
        dadoLinha& linha = *freshDados.m_Linhas[static_cast<std::size_t>(u)];
        const Row row = static_cast<Row>(u) + 1;
        linha.m_bNaoConsiderado = Int(kData, row, kDataConsidered) == 0;
        linha.m_bMarcado = Int(kData, row, kDataMarked) != 0;
        ReadValues(kData, row, kDataFirstValue, v, n.Nv, linha);
    }
    for (int q = 0; q < n.NdProj; ++q)
        ReadValues(kProj, static_cast<Row>(q) + 1, kProjFirstValue, v, n.Nv,
                   *freshDados.m_LinhasProj[static_cast<std::size_t>(q)]);

    // Commit: exchanges only, none of which allocates, so a failure above
    // (memory included) leaves the open model exactly as it was.
    dados.m_pModelo->Swap(fresh);
    dados.SwapData(freshDados);
}

int ReadNamed(const sheetio::Workbook& wb, const std::string& name, CDados_Ameldo& dados, ModelFileError& error)
{
    error = {};
    try {
        ModelReader(wb, name).Run(dados);
        return 1;
    } catch (const Refusal& r) {
        error.kind = r.kind;
        error.message = r.message;
        error.detail = r.detail;
    } catch (const sheetio::Error& e) {
        error.kind = ModelFileError::Kind::Damaged;
        error.message = ModelFileMessages::Damaged(name);
        error.detail = e.what();
    } catch (const std::bad_alloc&) {
        error.kind = ModelFileError::Kind::TooLarge;
        error.message = "Memória insuficiente para abrir o arquivo " + name + ".";
    } catch (const std::exception& e) {
        error.kind = ModelFileError::Kind::Damaged;
        error.message = ModelFileMessages::Damaged(name);
        error.detail = e.what();
    }
    return 0;
}

// Memory ran out while a name or a refusal's text was being put together:
// the model is untouched (the read had not begun, or had failed before
// its hand-over), and the message is given when there is memory for it.
int OutOfMemory(ModelFileError& error) noexcept
{
    error.kind = ModelFileError::Kind::TooLarge;
    try {
        error.message = "Memória insuficiente para abrir o arquivo.";
    } catch (...) {
        error.message.clear();
    }
    return 0;
}

}  // namespace

int ReadModelWorkbook(const sheetio::Workbook& wb, CDados_Ameldo& dados, ModelFileError& error)
{
    try {
        return ReadNamed(wb, "\"(pasta de trabalho em memória)\"", dados, error);
    } catch (...) {
        return OutOfMemory(error);
    }
}

int ReadModelFile(CDados_Ameldo& dados, const std::filesystem::path& path, ModelFileError& error)
{
    error = {};
    const std::string name = ModelFileMessages::QuotedName(path);
    // Temporaries of a save that died beside this model go now, not at its
    // next save only.
    sheetio::RemoveStaleTemporaries(path);
    sheetio::Workbook wb;
    try {
        wb = sheetio::ReadWorkbook(path);
    } catch (const sheetio::Error& e) {
        using K = sheetio::Error::Kind;
        error.detail = e.what();
        error.message = ModelFileMessages::ReadRefused(e, path, ModelFileMessages::Reading::Model);
        switch (e.kind()) {
        case K::NotFound:
        case K::AccessDenied:
            error.kind = ModelFileError::Kind::SystemError;
            break;
        case K::NotASpreadsheet:
            error.kind = ModelFileError::Kind::NotAWorkbook;
            break;
        case K::TooLarge:
            error.kind = ModelFileError::Kind::TooLarge;
            break;
        default:
            error.kind = ModelFileError::Kind::Damaged;
            break;
        }
        return 0;
    } catch (const std::bad_alloc&) {
        error.kind = ModelFileError::Kind::TooLarge;
        error.message = "Memória insuficiente para abrir o arquivo " + name + ".";
        return 0;
    } catch (const std::exception& e) {
        error.kind = ModelFileError::Kind::Damaged;
        error.message = ModelFileMessages::Damaged(name);
        error.detail = e.what();
        return 0;
    }
    try {
        return ReadNamed(wb, name, dados, error);
    } catch (...) {
        return OutOfMemory(error);
    }
}
