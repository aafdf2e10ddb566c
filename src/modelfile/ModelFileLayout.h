#pragma once

#include <cstdint>

// Where every field of a model sits in its workbook (.ald). Sheets are found
// by position, never by name; key texts are written for people and for the
// other programs that read these files, and are never compared on reading.
// Rows and columns count from 1. No other file hard-codes a cell address.
namespace ModelFileLayout {

using Row = std::uint32_t;
using Col = std::uint32_t;

// ---- sheets ------------------------------------------------------------------
inline constexpr int kSheetCount = 13;
inline constexpr int kVersion = 1;
inline constexpr int kPage = 2;
inline constexpr int kVar = 3;
inline constexpr int kModel = 4;
inline constexpr int kOptions = 5;
inline constexpr int kRL = 6;
inline constexpr int kRNA = 7;
inline constexpr int kRNL = 8;
inline constexpr int kDEA = 9;
inline constexpr int kWHeight = 10;
inline constexpr int kWBagging = 11;
inline constexpr int kData = 12;
inline constexpr int kProj = 13;
inline constexpr const char* kSheetNames[kSheetCount] = {"Version", "Page", "Var", "Model", "Options",
    "RL", "RNA", "RNL", "DEA", "WHeight", "WBagging", "Data", "Proj"};

inline constexpr double kDefaultRowHeight = 15.0;

// Key/value sheets: key text in column 1, value in column 2.
inline constexpr Col kKeyCol = 1;
inline constexpr Col kValueCol = 2;

// ---- "Version" -------------------------------------------------------------------
// Rows 1 to 5 identify the program that made the file; written with the
// skeleton only and never read.
inline constexpr const char* kVersionKeys[13] = {"Application", "Packge", "Version", "Subversion", "Copyright",
    "Autor Modelo", "Data Criação", "Senha", "Tipo Senha", "Nome do Modelo", "Descrição do Modelo",
    "Área de Concentração", "Tipologia"};
inline constexpr const char* kVersionApplication = "Ameldo";
inline constexpr const char* kVersionPackage = "Desk";
inline constexpr int kVersionNumber = 1;
inline constexpr double kVersionSub = 0.1;
inline constexpr const char* kVersionCopyright = "Korlan Duzivode Vizavurere Ltda";
inline constexpr Row kVersionApplicationRow = 1;  // rows 1..5 hold the five constants above
inline constexpr Row kVersionAutor = 6;
inline constexpr Row kVersionData = 7;
inline constexpr Row kVersionSenha = 8;
inline constexpr Row kVersionTipoSenha = 9;
inline constexpr Row kVersionNome = 10;
inline constexpr Row kVersionDescricao = 11;
inline constexpr Row kVersionArea = 12;
inline constexpr Row kVersionTipologia = 13;

// ---- "Page" ------------------------------------------------------------------------
inline constexpr const char* kPageKeys[10] = {"Cabeçalho", "Rodapé", "m_Esq", "m_Dir", "m_Sup", "m_Inf",
    "m_Cab", "m_Rod", "Data Impressão", "Número da Página"};
inline constexpr Row kPageCabecalho = 1;
inline constexpr Row kPageRodape = 2;
inline constexpr Row kPageFirstMargin = 3;  // m_Esq, m_Dir, m_Sup, m_Inf, m_Cab, m_Rod
inline constexpr Row kPageDataImpressao = 9;
inline constexpr Row kPageNumeroPagina = 10;
// What a margin outside 0..100 reads as, in the order of the rows.
inline constexpr int kPageMarginDefaults[6] = {20, 15, 10, 10, 0, 0};
inline constexpr int kPageMarginMax = 100;

// ---- "Var": headings in row 1, variable k in row k + 2 -------------------------------
inline constexpr const char* kVarHeadings[12] = {"Nome", "Descrição", "Tipo", "Crescimento", "Classificação",
    "Continua", "Decimais", "Habilitada", "Unitário", "VarVinculada", "LarguraColuna", "Transformacao RL"};
inline constexpr Row kVarFirstRow = 2;
inline constexpr Col kVarNome = 1;
inline constexpr Col kVarDescricao = 2;
inline constexpr Col kVarTipo = 3;
inline constexpr Col kVarCrescimento = 4;
inline constexpr Col kVarClassificacao = 5;
inline constexpr Col kVarContinua = 6;
inline constexpr Col kVarDecimais = 7;
inline constexpr Col kVarHabilitada = 8;
inline constexpr Col kVarUnitario = 9;
inline constexpr Col kVarVinculada = 10;
inline constexpr Col kVarLargura = 11;
inline constexpr Col kVarTransformacaoRL = 12;

// ---- "Model" ------------------------------------------------------------------------
// Row 1 names the model kinds in columns 2 to 6 ("Options" repeats them).
inline constexpr const char* kKindNames[5] = {"RL", "FE", "RNL", "RNA", "DEA"};
inline constexpr Col kKindFirstCol = 2;
inline constexpr const char* kModelKeys[11] = {"Nd", "NdConsid", "NdProj", "NdValid", "Nv", "NvConsid",
    "NvNum", "Ne", "NeSelec", "Calculado", "Var Dep"};
inline constexpr Row kModelFirstKeyRow = 2;
inline constexpr Row kModelNd = 2;
inline constexpr Row kModelNdConsid = 3;
inline constexpr Row kModelNdProj = 4;
inline constexpr Row kModelNdValid = 5;
inline constexpr Row kModelNv = 6;
inline constexpr Row kModelNvConsid = 7;
inline constexpr Row kModelNvNum = 8;
inline constexpr Row kModelNe = 9;
inline constexpr Row kModelNeSelec = 10;
inline constexpr Row kModelCalculado = 11;
inline constexpr Row kModelVarDep = 12;
inline constexpr Row kModelVarDW = 13;         // no key text
inline constexpr Row kModelCalculadoDW = 14;   // no key text
// Columns of the "Calculado" row. Column 3 repeats the linear regression
// and is never read.
inline constexpr Col kCalcRL = 2;
inline constexpr Col kCalcRLAgain = 3;
inline constexpr Col kCalcRNL = 4;
inline constexpr Col kCalcRNA = 5;
inline constexpr Col kCalcDEA = 6;

// ---- "Options" ----------------------------------------------------------------------
inline constexpr const char* kOptionsKeys[15] = {"Var Dep", "Metodo", "SeleMod", "MQ_MV", "x", "1/x", "Ln(x)",
    "x2", "1/x2", "x(1/2)", "1/x(1/2)", "Saida Linear", "Bagging", "Prune", "neModelos"};
inline constexpr Row kOptionsFirstKeyRow = 2;
inline constexpr Row kOptionsMetodo = 3;
inline constexpr Row kOptionsSeleMod = 4;
inline constexpr Row kOptionsMQ_MV = 5;
// transf[1] .. transf[7] in rows 6 .. 12, in flag order, whatever the key
// texts of rows 10 and 11 say; transf[0] has no row.
inline constexpr Row kOptionsFirstTransf = 6;
inline constexpr int kOptionsStoredTransf = 7;
inline constexpr Row kOptionsNeModelos = 16;
inline constexpr int kNeModelosMax = 10000;
inline constexpr int kNeModelosDefault = 200;

// ---- "RL": blocks of Ne rows, equation j in row m·Ne + 1 + j of block m,
// entry i in column i + 2 -------------------------------------------------------------
inline constexpr const char* kRLBlockKeys[8] = {"EQ", "t", "b", "stdt", "DW", "grau", "crescReg", "crescEst"};
inline constexpr int kRLBlockEQ = 0;
inline constexpr int kRLBlockCrescReg = 6;  // this block and the next leave out the last entry
inline constexpr int kRLBlocks = 8;
inline constexpr const char* kRLTrailerKeys[3] = {"transf", "nClasses", "dis_cont"};
inline constexpr Col kRLFirstEntryCol = 2;
inline constexpr Col EntryCol(int i) { return kRLFirstEntryCol + static_cast<Col>(i); }
inline constexpr Row RLBlockRow(int block, int ne, int eq)
{
    return static_cast<Row>(block) * static_cast<Row>(ne) + 1 + static_cast<Row>(eq);
}
inline constexpr Row RLTrailerRow(int ne, int k) { return 8 * static_cast<Row>(ne) + 1 + static_cast<Row>(k); }
inline constexpr Row RLResultRow(int ne, int eq) { return 8 * static_cast<Row>(ne) + 5 + static_cast<Row>(eq); }
inline constexpr Row RLRowsNeeded(int ne) { return 9 * static_cast<Row>(ne) + 4; }
inline constexpr int kRLSeries = 17;            // columns 1 to 17
inline constexpr Col kRLNormalidadeCol = 18;    // rows 0..2 of Normalidade in columns 18..20
inline constexpr Col kRLOutliersCol = 21;

// ---- "RNA": key in column 1, value in column 2 -------------------------------------
inline constexpr const char* kRNAKeys[52] = {"nvEntrada", "nvSaida", "NEUROh", "funcao", "OUTh", "k", "k_total",
    "sw", "Aleatoria", "bagging", "nRNAS", "bag_k", "bag_OUTh", "bag_NEUROh", "bag_toler", "bag_ep",
    "bag_FatorConv", "m_bRNA_linear_S", "m_bCalculadoDEA", "m_bRNA_DEA", "r2", "toler", "ep", "FatorConv",
    "Momentum_RNA", "epVal", "DPRNA", "R2RNA", "fRNA", "lInf(Nv)", "lSup(Nv)", "infolevel", "maxiter",
    "critmin", "critterm", "gradterm", "paramterm", "D", "lambda", "eta", "alph", "fflambda", "p0",
    "alpha_min", "alpha_max", "eflambda", "alpha", "beta", "delta", "skip", "repeat", "metodo"};
inline constexpr Row kRNAFirstInt = 1;        // rows 1..14
inline constexpr Row kRNANEUROh = 3;
inline constexpr Row kRNABagging = 10;
inline constexpr Row kRNANRNAS = 11;
inline constexpr Row kRNAFirstBagReal = 15;   // rows 15..17
inline constexpr Row kRNAFirstFlag = 18;      // rows 18..20
inline constexpr Row kRNAFirstStat = 21;      // rows 21..29
inline constexpr Row kRNALInf = 30;           // NvConsid values from column 2
inline constexpr Row kRNALSup = 31;
inline constexpr Row kRNAInfolevel = 32;      // real cells read as whole numbers
inline constexpr Row kRNAMaxiter = 33;
inline constexpr Row kRNAFirstOption = 34;    // rows 34..49
inline constexpr Row kRNASkip = 50;           // rows 50..52

// ---- "RNL" ------------------------------------------------------------------------------
inline constexpr const char* kRNLKeys[16] = {"Iterações", "Metodo", "Opções", "Info", "b", "Grau", "EQ", "Res",
    "Outliers", "r2", "r2Ajust", "f", "sndc", "DP", "SQR", "SQRT"};
inline constexpr Row kRNLIteracoes = 1;
inline constexpr Row kRNLMetodo = 2;
inline constexpr Row kRNLOpcoes = 3;
inline constexpr int kRNLOpcoesCount = 5;
inline constexpr Row kRNLInfo = 4;
inline constexpr int kRNLInfoCount = 9;
inline constexpr Row kRNLb = 5;
inline constexpr Row kRNLGrau = 6;
inline constexpr Row kRNLEQ = 7;
inline constexpr Row kRNLRes = 8;
inline constexpr int kRNLResCount = 3;
inline constexpr Row kRNLFirstScalar = 9;   // Outliers, r2, r2Ajust, f, sndc, DP, SQR, SQRT

// ---- "DEA" ------------------------------------------------------------------------------
inline constexpr const char* kDEAKeyOpcao = "Opção";  // A1
inline constexpr const char* kDEAKeyR2 = "R2";        // B1
inline constexpr Row kDEAKeyRow = 1;
inline constexpr Col kDEAEntrada = 3;     // row k + 1 for k < NvConsid
inline constexpr Col kDEAEficiencia = 4;  // row r for r = 1..NdConsid
inline constexpr Col kDEAEficiencia2 = 5;

// ---- "Data" and "Proj" ------------------------------------------------------------------
inline constexpr Col kDataConsidered = 1;
inline constexpr Col kDataMarked = 2;
inline constexpr Col kDataFirstValue = 3;  // variable k in column k + 3
inline constexpr Col kProjFirstValue = 1;  // variable k in column k + 1

// ---- what the reader does with what it finds -------------------------------------------
inline constexpr int kNeWhenNone = 500;
inline constexpr int kNdProjWhenNone = 1;
inline constexpr const wchar_t* kDefaultHeader = L"Ameldo Desk - Modelagem de Dados&b&b&d\n&w\n";
inline constexpr const wchar_t* kDefaultFooter = L"\n&b&p/&P";

// The fewest variables a model can be made with: the property sheet and the
// import from a spreadsheet selection both refuse fewer.
inline constexpr int kMinNv = 2;

// Limits against hostile sizes, checked before anything is allocated.
inline constexpr long long kMaxNd = 1048576;
inline constexpr long long kMaxNv = 16382;      // Nv + 2 columns of "Data"
inline constexpr long long kMaxNdProj = 1048576;
inline constexpr long long kMaxNe = 10000;
inline constexpr long long kMaxNvNumTimesNe = 5000000;
inline constexpr long long kMaxNdTimesNv = 50000000;
// Every data row keeps one number per equation slot.
inline constexpr long long kMaxNdTimesNe = 50000000;
inline constexpr long long kMaxNeuroh = 10000;
inline constexpr long long kMaxNeurohTimesNvConsid = 5000000;
inline constexpr long long kMaxNRNAS = 10000;
inline constexpr long long kMaxBaggingWeights = 5000000;

// The xlsx grid and its longest text.
inline constexpr long long kGridRows = 1048576;
inline constexpr long long kGridCols = 16384;
inline constexpr long long kMaxTextBytes = 32767;

}  // namespace ModelFileLayout
