/*
 * Turns a model held in memory into the 13-sheet workbook of a model file and saves it.
 * WriteModelFile first examines the target path, then builds a skeleton workbook or reads the
 * existing file, lets WriteModelWorkbook fill it, and hands the result to WriteXlsx.
 * CreateModelWorkbook supplies the fixed labels and also decides, by the cells it holds, which
 * cells an update keeps and which sheets it skips reading. WriteModelWorkbook checks all size
 * limits before it clears or writes cells. Array lengths are mostly checked on access, and
 * failures travel as exceptions until WriteModelFile turns them into an error kind and a message.
 */
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileLayout.h"
#include "modelfile/ModelFileMessages.h"
#include "core/model/WideText.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/VariableKind.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

using namespace ModelFileLayout;

namespace {

// String 361 of the program, shown by the caller for AccessDenied.
constexpr const char* kAccessDenied =
    "Acesso ao arquivo negado! Verifique se o arquivo está protegido contra gravação.";

// Used in the message about an existing file that cannot be read for updating; the path is shown
// whole, between double quotes.
std::string Quoted(const std::filesystem::path& path)
{
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on
    // a literal + std::string chain here.
    std::string out(1, '"');
    out += path.string();
    out += '"';
    return out;
}

// The record's arrays must be as long as its counts say; a shorter one is a
// fault of whoever filled the record, reported instead of read past.
template <class M>
auto At(const M& m, Eigen::Index r, Eigen::Index c, const char* what)
{
    // Indices are 0-based here. For an array of 3 rows and 4 columns, r = 3 throws, and the
    // message reads "EQ tem 3×4 elementos…" with the name passed in `what`. WriteModelFile catches
    // std::length_error separately and reports the record as inconsistent.
    if (r < 0 || c < 0 || r >= m.rows() || c >= m.cols())
        throw std::length_error(std::string(what) + " tem " + std::to_string(m.rows()) + "×"
                                + std::to_string(m.cols()) + " elementos, menos do que as contagens pedem");
    return m(r, c);
}

// Works on anything with size() and operator[]. The element is returned by value, so the result
// stays valid whatever happens to the container.
template <class V>
auto At(const V& v, Eigen::Index k, const char* what)
{
    if (k < 0 || k >= v.size())
        throw std::length_error(std::string(what) + " tem " + std::to_string(v.size())
                                + " elementos, menos do que as contagens pedem");
    return v[k];
}

// Keeps NEWMAT's 1-based numbering for callers, while element() counts from 0, hence the two
// subtractions. At(m, 1, 1) reads element(0, 0), and an index of 0 throws.
double At(const NEWMAT::Matrix& m, int r, int c, const char* what)  // 1-based
{
    if (r < 1 || c < 1 || r > m.Nrows() || c > m.Ncols())
        throw std::length_error(std::string(what) + " tem " + std::to_string(m.Nrows()) + "×"
                                + std::to_string(m.Ncols()) + " elementos, menos do que as contagens pedem");
    return m.element(r - 1, c - 1);
}

// Returns a reference into the vector, which avoids copying texts and rows; it holds only as long
// as the vector is not resized.
template <class T>
const T& Item(const std::vector<T>& v, std::size_t k, const char* what)
{
    if (k >= v.size())
        throw std::length_error(std::string(what) + " tem " + std::to_string(v.size())
                                + " elementos, menos do que as contagens pedem");
    return v[k];
}

// Counts the variables that are both numeric and enabled. With five variables, two of them text
// and one numeric but disabled, the result is 2. The value later becomes NvConsid and sets how
// many columns the result sheets get. A negative Nv gives 0, because the loop does not run; Tipo
// shorter than Nv throws.
int EnabledNumericCount(const dadoModelo& m)
{
    const dadoVariaveis& v = m.m_Variaveis;
    int n = 0;
    for (int k = 0; k < m.m_RL.Nv; ++k)
        if (!IsTextCode(At(v.Tipo, k, "Tipo")) && At(v.Habilitada, k, "Habilitada") != 0)
            ++n;
    return n;
}

// The limits in CheckFits all go through here, so they share one error kind, and the reason
// becomes part of the message that WriteModelFile builds. The reason string is put together before
// the call even when the condition is false.
void TooLargeIf(bool condition, const std::string& reason)
{
    if (condition)
        throw sheetio::Error(sheetio::Error::Kind::TooLarge, reason);
}

void CheckText(const std::wstring& text, const std::string& what)
{
    // The limit is compared with the UTF-8 length, not the number of characters. A text of 20,000
    // "ã" takes 40,000 bytes and is refused, while 20,000 plain letters pass.
    const std::size_t bytes = WideText::ToUtf8(text).size();
    TooLargeIf(bytes > static_cast<std::size_t>(kMaxTextBytes),
               what + " tem " + std::to_string(bytes) + " bytes; o limite de um texto é 32.767");
}

// Everything that would not fit the xlsx grid or a cell, found before a cell
// is written or the record is changed.
void CheckFits(const CDados_Ameldo& dados, int nvConsid)
{
    // The count of enabled numeric variables arrives as a parameter because rl.NvConsid may still
    // hold an older value here; WriteModelWorkbook assigns it only after these checks have passed.
    const dadoModelo& m = *dados.m_pModelo;
    const dadoRL& rl = m.m_RL;
    // Comes first because the later comparisons test only upper limits, which a negative count
    // would pass.
    TooLargeIf(rl.Nd < 0 || rl.Nv < 0 || rl.NdProj < 0 || rl.Ne < 0, "contagem negativa");
    TooLargeIf(rl.Nd > kGridRows, std::to_string(rl.Nd) + " linhas de dados; o limite é 1.048.576");
    TooLargeIf(rl.NdProj > kGridRows, std::to_string(rl.NdProj) + " linhas a projetar; o limite é 1.048.576");
    // The two extra columns are the considered and marked flags that "Data" puts before the
    // values, so 16,384 grid columns leave 16,382 variables. Widening to long long before adding
    // keeps the sum from overflowing for a very large Nv.
    TooLargeIf(static_cast<long long>(rl.Nv) + 2 > kGridCols,
               std::to_string(rl.Nv) + " variáveis; o limite é 16.382");
    // One row less than the grid, since the headings of "Var" take the row above the first
    // variable.
    TooLargeIf(m.m_Variaveis.Nome.size() > static_cast<std::size_t>(kGridRows) - 1, "variáveis demais");
    // Tested only when the fit is calculated, because "RL" is written only then; a leftover Ne
    // from a fit that was reset does not block the save.
    if (rl.Calculado != 0)
        TooLargeIf(static_cast<long long>(RLRowsNeeded(rl.Ne)) > kGridRows,
                   std::to_string(rl.Ne) + " equações não cabem na planilha \"RL\"");
    if (m.m_RNA.Calculado != 0) {
        // The rows are added because W2 is written directly under W1 on the same sheet; the
        // columns are compared one by one because both matrices start at column 1.
        TooLargeIf(static_cast<long long>(m.m_RNA.W1.rows()) + m.m_RNA.W2.rows() > kGridRows
                       || m.m_RNA.W1.cols() > kGridCols || m.m_RNA.W2.cols() > kGridCols,
                   "os pesos da rede não cabem na planilha \"WHeight\"");
        if (m.m_RNA.bagging != 0)
            TooLargeIf(dados.m_PesosBagging.Nrows() > kGridRows || dados.m_PesosBagging.Ncols() > kGridCols,
                       "os pesos do bagging não cabem na planilha \"WBagging\"");
    }
    // "DEA" gets one row per considered variable, starting at row 1, so the full grid height is
    // available.
    if (m.m_DEA.Calculado != 0)
        TooLargeIf(nvConsid > kGridRows, "variáveis demais para a planilha \"DEA\"");

    // These texts go to the "Version" and "Page" sheets. The first one over the limit ends the
    // check, so the user sees one reason at a time.
    CheckText(m.m_Ident.m_Autor, "o autor do modelo");
    CheckText(m.m_Ident.m_DataCriacao, "a data de criação");
    CheckText(m.m_Senha.m_Texto, "a senha");
    CheckText(m.m_Ident.m_Nome, "o nome do modelo");
    CheckText(m.m_Ident.m_Descricao, "a descrição do modelo");
    CheckText(m.m_Pagina.m_Cabecalho, "o cabeçalho");
    CheckText(m.m_Pagina.m_Rodape, "o rodapé");
    for (const auto* list : {&m.m_Variaveis.Nome, &m.m_Variaveis.Descricao})
        for (const std::wstring& text : *list)
            CheckText(text, list == &m.m_Variaveis.Nome ? "o nome de uma variável" : "a descrição de uma variável");
    // A row's texts belong to the text variables in variable order; the
    // refusal names the row and the variable, as the data window shows them.
    std::vector<std::string> textNames;
    // textNames[t] is the name of the t-th text variable. For the kinds number, text, number, text
    // it holds the names of the second and fourth variables. The loop also stops at the end of
    // Nome, so a short name list is not read past here; WriteModelWorkbook reports it later.
    for (int k = 0; k < m.m_RL.Nv && static_cast<std::size_t>(k) < m.m_Variaveis.Nome.size(); ++k)
        if (IsTextCode(At(m.m_Variaveis.Tipo, k, "Tipo")))
            textNames.push_back(WideText::ToUtf8(m.m_Variaveis.Nome[static_cast<std::size_t>(k)]));
    const auto checkRows = [&](const auto& rows, const char* where) {
        // Goes through every stored row, including those past Nd or NdProj. Row numbers in the
        // message start at 1.
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // A missing row has no text to measure. If its index lies within the model's counts,
            // WriteModelWorkbook throws for it when it reaches that row.
            if (!rows[r])
                continue;
            const std::vector<std::wstring>& texts = rows[r]->m_Textos;
            // A row can hold more texts than there are text variables; the surplus is still
            // measured, but its message names only the row.
            for (std::size_t t = 0; t < texts.size(); ++t)
                CheckText(
                    texts[t],
                    std::string("o texto da linha ") + std::to_string(r + 1) + where +
                        (t < textNames.size() ? " da variável \"" + textNames[t] + "\"" : ""));
        }
    };
    checkRows(dados.m_Linhas, "");
    checkRows(dados.m_LinhasProj, " das linhas a projetar");
}

// Uses the same conversion that CheckText measured, so the byte count checked there is the length
// of what is stored here.
void SetText(sheetio::Sheet& s, Row r, Col c, const std::wstring& text)
{
    s.setText(r, c, WideText::ToUtf8(text));
}


// One row of values, "Data" from column 3 and "Proj" from column 1: text
// variables take the row's next text, the others its next number.
template <class Linha>
void WriteValues(sheetio::Sheet& s, Row row, Col first, const dadoModelo& m, const Linha& linha)
{
    // Numbers and texts are stored apart in a row, so each has its own cursor. With variables
    // number, text, number, values {1.5, 2.0} and texts {"A"}, the cells become 1.5, "A", 2.0.
    // Disabled variables are not skipped: they use up a value and a column like the others, which
    // keeps the columns in line with the rows of "Var".
    std::size_t texto = 0;
    Eigen::Index numero = 0;
    for (int k = 0; k < m.m_RL.Nv; ++k) {
        const Col col = first + static_cast<Col>(k);
        // The choice depends on Tipo alone. Too few texts or numbers for the kinds throws; surplus
        // ones are ignored.
        if (IsTextCode(At(m.m_Variaveis.Tipo, k, "Tipo")))
            SetText(s, row, col, Item(linha.m_Textos, texto++, "os textos de uma linha"));
        else
            s.setReal(row, col, At(linha.m_Valores, numero++, "os valores de uma linha"));
    }
}

// Each block of this sheet has one row per equation and one column per considered variable. The
// matrices are indexed the other way round, variable first and equation second, so At takes (i, j)
// while the row comes from j and the column from i.
void WriteRL(sheetio::Sheet& s, const dadoRL& rl)
{
    const int ne = rl.Ne;
    // Clamps before the cast, since a negative int cast to size_t would become a huge reservation.
    const auto count = [](int n) { return static_cast<std::size_t>(std::max(0, n)); };
    // Per equation, 8 cells for each variable (EQ, the five real blocks, the two growth blocks)
    // and 21 for the equation itself: 17 series, 3 normality figures and the outlier count. Two
    // equations with three variables reserve 2 × (24 + 21) = 90 cells plus the labels. This is
    // slightly more than needed, as the last variable has no growth cells.
    s.reserveCells(count(ne) * (8 * count(rl.NvConsid) + 21) + kRLBlocks + 3);
    const Eigen::MatrixXd* reais[5] = {&rl.t, &rl.b, &rl.stdt, &rl.DW, &rl.grau};
    const char* nomes[5] = {"t", "b", "stdt", "DW", "grau"};
    for (int i = 0; i < rl.NvConsid; ++i) {
        for (int j = 0; j < ne; ++j) {
            s.setInt(RLBlockRow(kRLBlockEQ, ne, j), EntryCol(i), At(rl.EQ, i, j, "EQ"));
            // The five real blocks follow the EQ numbers, so reais[k] belongs to block k + 1.
            // reais and nomes must keep the same order, or a length error would name the wrong
            // array.
            for (int k = 0; k < 5; ++k)
                s.setReal(RLBlockRow(k + 1, ne, j), EntryCol(i), At(*reais[k], i, j, nomes[k]));
            // The last considered variable gets no growth values, so crescReg and crescEst need
            // only NvConsid - 1 rows.
            if (i < rl.NvConsid - 1) {
                s.setReal(RLBlockRow(kRLBlockCrescReg, ne, j), EntryCol(i), At(rl.crescReg, i, j, "crescReg"));
                s.setReal(RLBlockRow(kRLBlockCrescReg + 1, ne, j), EntryCol(i), At(rl.crescEst, i, j, "crescEst"));
            }
        }
        // Labels are written once, during the first variable's pass. They are not part of the
        // skeleton because their rows depend on the number of equations. With no considered
        // variable the loop does not run and no label is written.
        if (i == 0) {
            for (int block = 0; block < kRLBlocks; ++block)
                s.setText(RLBlockRow(block, ne, 0), kKeyCol, kRLBlockKeys[block]);
            for (int k = 0; k < 3; ++k)
                s.setText(RLTrailerRow(ne, k), kKeyCol, kRLTrailerKeys[k]);
        }
    }
    // The order of this list is the column order in the file: SQRes goes to column 1, DPEst to
    // column 17. Each is read as a column with one element per equation.
    const Eigen::MatrixXd* series[kRLSeries] = {&rl.SQRes, &rl.SQTot, &rl.EstatEq3, &rl.EstatEq4, &rl.FCalc,
        &rl.CorrReg, &rl.EstatEq7, &rl.DPReg, &rl.ProbF, &rl.EstatEq10, &rl.EstatEq11, &rl.EstatEq12,
        &rl.EstatEq13, &rl.EstatEq14, &rl.CorrEst, &rl.EstatEq16, &rl.DPEst};
    for (int j = 0; j < ne; ++j) {
        const Row row = RLResultRow(ne, j);
        for (int n = 0; n < kRLSeries; ++n)
            s.setReal(row, static_cast<Col>(n + 1), At(*series[n], j, 0, "uma série por equação"));
        // Normalidade is laid out the other way from the series: its three figures are rows and
        // the equations are columns.
        for (int k = 0; k < 3; ++k)
            s.setReal(row, kRLNormalidadeCol + static_cast<Col>(k), At(rl.Normalidade, k, j, "Normalidade"));
        s.setInt(row, kRLOutliersCol, At(rl.nOutliers, j, "nOutliers"));
    }
}

// Each small array below lists fields in the order of consecutive rows, and the labels beside them
// come from the skeleton. The groups add up to the 52 keys written there: 14 + 3 + 3 + 9, two
// limit rows, two single values, 16 options and 3 last integers. Reordering an array would put
// values beside the wrong labels without any error.
void WriteRNA(sheetio::Sheet& s, const dadoRNA& r, int nvConsid)
{
    const int ints1[14] = {r.nvEntrada, r.nvSaida, r.NEUROh, r.funcao, r.OUTh, r.k, r.k_total, r.sw,
        r.Aleatoria, r.bagging, r.nRNAS, r.bag_k, r.bag_OUTh, r.bag_NEUROh};
    for (int k = 0; k < 14; ++k)
        s.setInt(kRNAFirstInt + static_cast<Row>(k), kValueCol, ints1[k]);
    const double bag[3] = {r.bag_toler, r.bag_ep, r.bag_FatorConv};
    for (int k = 0; k < 3; ++k)
        s.setReal(kRNAFirstBagReal + static_cast<Row>(k), kValueCol, bag[k]);
    const int flags[3] = {r.m_bRNA_linear_S, r.m_bCalculadoDEA, r.m_bRNA_DEA};
    for (int k = 0; k < 3; ++k)
        s.setInt(kRNAFirstFlag + static_cast<Row>(k), kValueCol, flags[k]);
    const double stats[9] = {r.r2, r.toler, r.ep, r.FatorConv, r.Momentum_RNA, r.epVal, r.DPRNA, r.R2RNA, r.fRNA};
    for (int k = 0; k < 9; ++k)
        s.setReal(kRNAFirstStat + static_cast<Row>(k), kValueCol, stats[k]);
    // The limits run across the sheet, one column per considered variable, unlike the scalars
    // around them, which each take a row in the value column.
    for (int k = 0; k < nvConsid; ++k) {
        s.setReal(kRNALInf, EntryCol(k), At(r.lInf, k, "lInf"));
        s.setReal(kRNALSup, EntryCol(k), At(r.lSup, k, "lSup"));
    }
    s.setReal(kRNAInfolevel, kValueCol, r.infolevel);
    s.setReal(kRNAMaxiter, kValueCol, r.maxiter);
    const double options[16] = {r.critmin, r.critterm, r.gradterm, r.paramterm, r.D, r.lambda, r.eta, r.alph,
        r.fflambda, r.p0, r.alpha_min, r.alpha_max, r.eflambda, r.alpha, r.beta, r.delta};
    for (int k = 0; k < 16; ++k)
        s.setReal(kRNAFirstOption + static_cast<Row>(k), kValueCol, options[k]);
    const int last[3] = {r.skip, r.repeat, r.metodo};
    for (int k = 0; k < 3; ++k)
        s.setInt(kRNASkip + static_cast<Row>(k), kValueCol, last[k]);
}

// Fills the 16 labelled rows of the skeleton: two integers, six rows that run across the columns,
// and eight scalars. Opcoes, Info and Res have fixed lengths, while b, Grau and EQ need one row in
// memory for each considered variable.
void WriteRNL(sheetio::Sheet& s, const dadoRNL& n, int nvConsid)
{
    s.setInt(kRNLIteracoes, kValueCol, n.Iteracoes);
    s.setInt(kRNLMetodo, kValueCol, n.Metodo);
    for (int k = 0; k < kRNLOpcoesCount; ++k)
        s.setReal(kRNLOpcoes, EntryCol(k), At(n.Opcoes, k, "Opcoes"));
    for (int k = 0; k < kRNLInfoCount; ++k)
        s.setReal(kRNLInfo, EntryCol(k), At(n.Info, k, "Info"));
    for (int k = 0; k < nvConsid; ++k) {
        s.setReal(kRNLb, EntryCol(k), At(n.b, k, 0, "b"));
        s.setReal(kRNLGrau, EntryCol(k), At(n.Grau, k, 0, "Grau"));
        s.setInt(kRNLEQ, EntryCol(k), At(n.EQ, k, 0, "EQ"));
    }
    for (int k = 0; k < kRNLResCount; ++k)
        s.setReal(kRNLRes, EntryCol(k), At(n.Res, k, "Res"));
    const double scalars[8] = {n.Outliers, n.r2, n.r2Ajust, n.f, n.sndc, n.DP, n.SQR, n.SQRT};
    for (int k = 0; k < 8; ++k)
        s.setReal(kRNLFirstScalar + static_cast<Row>(k), kValueCol, scalars[k]);
}

// Shifts Eigen's 0-based indices to the sheet's 1-based ones. Both loops take their bounds from
// the matrix, so no checked access is needed and an empty matrix writes nothing.
void WriteMatrixFrom(sheetio::Sheet& s, Row firstRow, const Eigen::MatrixXd& w)
{
    for (Eigen::Index i = 0; i < w.rows(); ++i)
        for (Eigen::Index j = 0; j < w.cols(); ++j)
            s.setReal(firstRow + static_cast<Row>(i), static_cast<Col>(j + 1), w(i, j));
}

// Writes the labels downwards in one column. The count is not checked against the array, so the
// two must be changed together.
void AddKeys(sheetio::Sheet& s, Row first, Col col, const char* const* keys, int count)
{
    for (int k = 0; k < count; ++k)
        s.setText(first + static_cast<Row>(k), col, keys[k]);
}

// Removes every cell of `sheet` that the skeleton's sheet does not hold.
void KeepSkeletonCells(sheetio::Sheet& sheet, const sheetio::Sheet& skeleton)
{
    // Only positions are compared. A cell where the skeleton has a label stays with the content
    // read from the file; the cells at other positions go.
    sheet.removeCells([&skeleton](const sheetio::Cell& cell) { return skeleton.find(cell.row, cell.col) == nullptr; });
}

// The sheets whose rows or columns follow the model's counts (variables,
// equations, data rows, rows to project, network weights). An update starts
// them again from the skeleton, so that what a larger model wrote before (a
// deleted observation, a dropped equation or variable, the results of a fit
// since reset) never stays in the file. "Version", "Page", "Model" and
// "Options" keep their cells: their rows are fixed and every save writes
// them, except rows 1 to 5 of "Version", which record the program and
// edition that created the file and stay as that program wrote them.
constexpr int kSheetsFollowingCounts[] = {kVar, kRL, kRNA, kRNL, kDEA, kWHeight, kWBagging, kData, kProj};

void ClearSheetsFollowingCounts(sheetio::Workbook& wb)
{
    // A fresh skeleton has exactly the labels and no model data, so it serves as the list of cells
    // to keep. For a workbook that was just created there is nothing to remove.
    const sheetio::Workbook skeleton = CreateModelWorkbook();
    for (const int s : kSheetsFollowingCounts)
        KeepSkeletonCells(wb.sheet(static_cast<std::size_t>(s)), skeleton.sheet(static_cast<std::size_t>(s)));
}

// An update keeps nothing of a counted sheet outside its skeleton's cells:
// the sheets whose skeleton is empty (the data rows, the equations, the
// weights) are not read at all, so that a save over a model of thousands of
// rows does not first read them to throw them away. Position and name must
// both agree, so a file with its sheets in another order is read whole.
sheetio::ReadOptions UpdateReadOptions()
{
    // Sheet positions start at 1, so slot 0 is unused and stays false. That also keeps
    // kSheetNames[position - 1] from being evaluated for position 0.
    std::vector<bool> skip(kSheetCount + 1, false);
    const sheetio::Workbook skeleton = CreateModelWorkbook();
    // Whether a sheet is skipped follows from the skeleton itself. kVar, kRNA, kRNL and kDEA have
    // labels there and are read, then pruned; kRL, kWHeight, kWBagging, kData and kProj are empty
    // and are skipped. Adding a label to one of these in CreateModelWorkbook makes it read again
    // without a change here.
    for (const int s : kSheetsFollowingCounts)
        skip[static_cast<std::size_t>(s)] = skeleton.sheet(static_cast<std::size_t>(s)).cellCount() == 0;
    sheetio::ReadOptions options;
    // The vector is moved into the closure because the options are used after this function has
    // returned.
    options.skipCells = [skip = std::move(skip)](std::size_t position, std::string_view name) {
        return position < skip.size() && skip[position] && name == kSheetNames[position - 1];
    };
    return options;
}

}  // namespace

sheetio::Workbook CreateModelWorkbook()
{
    sheetio::Workbook wb;
    // The order of kSheetNames fixes each sheet's position, and the rest of the code reaches the
    // sheets by position.
    for (const char* name : kSheetNames)
        wb.addSheet(name).setDefaultRowHeight(kDefaultRowHeight);

    sheetio::Sheet& version = wb.sheet(kVersion);
    const Row first = kVersionApplicationRow;
    // Of the 13 labels, the first five get their values here; the other eight are filled by
    // WriteModelWorkbook on each save.
    AddKeys(version, first, kKeyCol, kVersionKeys, 13);
    version.setText(first, kValueCol, kVersionApplication);
    version.setText(first + 1, kValueCol, kVersionPackage);
    version.setInt(first + 2, kValueCol, kVersionNumber);
    version.setReal(first + 3, kValueCol, kVersionSub);
    version.setText(first + 4, kValueCol, kVersionCopyright);

    AddKeys(wb.sheet(kPage), kPageCabecalho, kKeyCol, kPageKeys, 10);
    sheetio::Sheet& var = wb.sheet(kVar);
    // Twelve headings for the twelve cells WriteModelWorkbook writes per variable, in the row just
    // above the first one.
    for (Col c = 0; c < 12; ++c)
        var.setText(kVarFirstRow - 1, kVarNome + c, kVarHeadings[c]);
    // Both sheets carry the same five column headings in the same row, above their first label.
    for (int sheet : {kModel, kOptions})
        for (Col c = 0; c < 5; ++c)
            wb.sheet(static_cast<std::size_t>(sheet)).setText(kModelFirstKeyRow - 1, kKindFirstCol + c, kKindNames[c]);
    AddKeys(wb.sheet(kModel), kModelFirstKeyRow, kKeyCol, kModelKeys, 11);
    AddKeys(wb.sheet(kOptions), kOptionsFirstKeyRow, kKeyCol, kOptionsKeys, 15);
    // The label counts here must match the rows that WriteRNA and WriteRNL fill.
    AddKeys(wb.sheet(kRNA), kRNAFirstInt, kKeyCol, kRNAKeys, 52);
    AddKeys(wb.sheet(kRNL), kRNLIteracoes, kKeyCol, kRNLKeys, 16);
    wb.sheet(kDEA).setText(kDEAKeyRow, kKeyCol, kDEAKeyOpcao);
    wb.sheet(kDEA).setText(kDEAKeyRow, kValueCol, kDEAKeyR2);
    return wb;
}

// The record is not const because saving adjusts it: NvConsid is set to the fresh count, and VarDW
// becomes -1 when CalculadoDW is false. The order matters: count, check, clear, then write. A
// refusal by CheckFits therefore leaves both the workbook and the record as they were.
void WriteModelWorkbook(CDados_Ameldo& dados, sheetio::Workbook& wb)
{
    if (dados.m_pModelo == nullptr)
        throw std::invalid_argument("WriteModelWorkbook: o conjunto de dados não aponta um modelo");
    // Tested before a sheet is fetched by position. Additional sheets are accepted and left alone.
    if (wb.sheetCount() < static_cast<std::size_t>(kSheetCount))
        throw sheetio::Error(sheetio::Error::Kind::InvalidArgument,
                             "a pasta de trabalho tem " + std::to_string(wb.sheetCount())
                                 + " planilhas; um modelo tem 13");
    dadoModelo& m = *dados.m_pModelo;
    dadoRL& rl = m.m_RL;
    // Needed by CheckFits, so it is computed before it; a Tipo or Habilitada array shorter than Nv
    // therefore throws here first.
    const int nvConsid = EnabledNumericCount(m);
    CheckFits(dados, nvConsid);
    ClearSheetsFollowingCounts(wb);

    // 1. "Version" rows 6 to 13.
    sheetio::Sheet& version = wb.sheet(kVersion);
    SetText(version, kVersionAutor, kValueCol, m.m_Ident.m_Autor);
    SetText(version, kVersionData, kValueCol, m.m_Ident.m_DataCriacao);
    SetText(version, kVersionSenha, kValueCol, m.m_Senha.m_Texto);
    version.setInt(kVersionTipoSenha, kValueCol, m.m_Senha.m_Tipo);
    SetText(version, kVersionNome, kValueCol, m.m_Ident.m_Nome);
    SetText(version, kVersionDescricao, kValueCol, m.m_Ident.m_Descricao);
    version.setInt(kVersionArea, kValueCol, m.m_Ident.m_AreaConcentracao);
    version.setInt(kVersionTipologia, kValueCol, m.m_Ident.m_Tipologia);

    // 2. "Page".
    sheetio::Sheet& page = wb.sheet(kPage);
    const dadoPagina& p = m.m_Pagina;
    SetText(page, kPageCabecalho, kValueCol, p.m_Cabecalho);
    SetText(page, kPageRodape, kValueCol, p.m_Rodape);
    // Same order as the consecutive margin rows on the sheet.
    const int margins[6] = {p.m_Esq, p.m_Dir, p.m_Sup, p.m_Inf, p.m_Cab, p.m_Rod};
    for (int k = 0; k < 6; ++k)
        page.setInt(kPageFirstMargin + static_cast<Row>(k), kValueCol, margins[k]);
    page.setInt(kPageDataImpressao, kValueCol, p.m_bDataImpressao ? 1 : 0);
    page.setInt(kPageNumeroPagina, kValueCol, p.m_bNumeroPagina ? 1 : 0);

    // 3. "Var", after NvConsid was brought in line with the table.
    rl.NvConsid = nvConsid;
    // From here on rl.NvConsid holds the fresh count, which "Model" stores and the result sheets
    // use for their columns.
    sheetio::Sheet& var = wb.sheet(kVar);
    const dadoVariaveis& v = m.m_Variaveis;
    // Nv decides how many variables are written: a shorter array throws, and entries beyond Nv are
    // left out.
    for (int k = 0; k < rl.Nv; ++k) {
        const Row row = kVarFirstRow + static_cast<Row>(k);
        SetText(var, row, kVarNome, Item(v.Nome, static_cast<std::size_t>(k), "Nome"));
        SetText(var, row, kVarDescricao, Item(v.Descricao, static_cast<std::size_t>(k), "Descricao"));
        var.setInt(row, kVarTipo, At(v.Tipo, k, "Tipo"));
        var.setInt(row, kVarCrescimento, At(v.Crescimento, k, "Crescimento"));
        var.setInt(row, kVarClassificacao, At(v.Classificacao, k, "Classificacao"));
        var.setInt(row, kVarContinua, At(v.Continua, k, "Continua"));
        var.setInt(row, kVarDecimais, At(v.Decimais, k, "Decimais"));
        var.setInt(row, kVarHabilitada, At(v.Habilitada, k, "Habilitada"));
        var.setInt(row, kVarUnitario, At(v.Unitario, k, "Unitario"));
        var.setInt(row, kVarVinculada, At(v.VarVinculada, k, "VarVinculada"));
        var.setInt(row, kVarLargura, At(v.LarguraColuna, k, "LarguraColuna"));
        var.setInt(row, kVarTransformacaoRL, At(v.TransformacaoRL, k, "TransformacaoRL"));
    }

    // 4. "Model".
    sheetio::Sheet& model = wb.sheet(kModel);
    // The order must match the eleven labels that the skeleton puts on "Model".
    const int counts[11] = {rl.Nd, rl.NdConsid, rl.NdProj, rl.NdValid, rl.Nv, rl.NvConsid, rl.NvNum, rl.Ne,
        rl.NeSelec, rl.Calculado, rl.VarDep};
    for (int k = 0; k < 11; ++k)
        model.setInt(kModelFirstKeyRow + static_cast<Row>(k), kValueCol, counts[k]);
    // The row of Calculado holds the state of all four fits side by side. These flags are written
    // even when they are 0, while the result sheets below are filled only for a nonzero flag, so
    // flags and sheets agree.
    model.setInt(kModelCalculado, kCalcRLAgain, rl.Calculado);
    model.setInt(kModelCalculado, kCalcRNL, m.m_RNL.Calculado);
    model.setInt(kModelCalculado, kCalcRNA, m.m_RNA.Calculado);
    model.setInt(kModelCalculado, kCalcDEA, m.m_DEA.Calculado);
    // Changes the record and not just the cell, so that memory and file hold the same value after
    // the save.
    if (!rl.CalculadoDW)
        rl.VarDW = -1;
    model.setInt(kModelVarDW, kValueCol, rl.VarDW);
    model.setInt(kModelCalculadoDW, kValueCol, rl.CalculadoDW ? 1 : 0);

    // 5. "Options".
    sheetio::Sheet& options = wb.sheet(kOptions);
    options.setInt(kOptionsMetodo, kValueCol, m.m_Opcoes.Metodo);
    options.setInt(kOptionsSeleMod, kValueCol, m.m_Opcoes.SeleMod ? 1 : 0);
    options.setInt(kOptionsMQ_MV, kValueCol, m.m_Opcoes.MQ_MV ? 1 : 0);
    options.setInt(kOptionsNeModelos, kValueCol, m.m_Opcoes.neModelos);
    // transf is used from index 1; element 0 is not stored. transf[1] goes to the first row, hence
    // k - 1.
    for (int k = 1; k <= kOptionsStoredTransf; ++k)
        options.setInt(kOptionsFirstTransf + static_cast<Row>(k - 1), kValueCol, m.m_Opcoes.transf[k] ? 1 : 0);

    // 6 to 11. Result sheets of the fits that are calculated; the others
    // stay as the skeleton has them.
    if (rl.Calculado != 0)
        WriteRL(wb.sheet(kRL), rl);
    if (m.m_RNA.Calculado != 0)
        WriteRNA(wb.sheet(kRNA), m.m_RNA, rl.NvConsid);
    if (m.m_RNL.Calculado != 0)
        WriteRNL(wb.sheet(kRNL), m.m_RNL, rl.NvConsid);
    // Two lists of different length share this sheet: Entrada has one row per considered variable,
    // and the efficiencies have one row per considered data row. The efficiency matrices hold
    // their values along row 1, so the data row is the column index.
    if (m.m_DEA.Calculado != 0) {
        sheetio::Sheet& dea = wb.sheet(kDEA);
        for (int k = 0; k < rl.NvConsid; ++k)
            dea.setInt(static_cast<Row>(k) + 1, kDEAEntrada, At(m.m_DEA.Entrada, k, "Entrada"));
        for (int r = 1; r <= rl.NdConsid; ++r) {
            dea.setReal(static_cast<Row>(r), kDEAEficiencia, At(dados.m_EficienciaDEA, 1, r, "m_EficienciaDEA"));
            dea.setReal(static_cast<Row>(r), kDEAEficiencia2, At(dados.m_EficienciaDEA2, 1, r, "m_EficienciaDEA2"));
        }
    }
    if (m.m_RNA.Calculado != 0) {
        sheetio::Sheet& weights = wb.sheet(kWHeight);
        WriteMatrixFrom(weights, 1, m.m_RNA.W1);
        // W2 starts right after the last row of W1, with no marker between them. If W1 has 5 rows,
        // it fills rows 1 to 5 and W2 begins at row 6.
        WriteMatrixFrom(weights, static_cast<Row>(m.m_RNA.W1.rows()) + 1, m.m_RNA.W2);
        // Bagging weights are saved only for a calculated network with bagging on, the same
        // conditions under which CheckFits measured them.
        if (m.m_RNA.bagging != 0) {
            sheetio::Sheet& bagging = wb.sheet(kWBagging);
            const NEWMAT::Matrix& pesos = dados.m_PesosBagging;
            for (int r = 1; r <= pesos.Nrows(); ++r)
                for (int c = 1; c <= pesos.Ncols(); ++c)
                    bagging.setReal(static_cast<Row>(r), static_cast<Col>(c), pesos.element(r - 1, c - 1));
        }
    }

    // 12. "Data" and 13. "Proj".
    sheetio::Sheet& data = wb.sheet(kData);
    const auto count = [](int n) { return static_cast<std::size_t>(std::max(0, n)); };
    // Nv values plus the two flags per row. The factors are size_t before they are multiplied,
    // since 1,000,000 rows by 3,000 columns is already more than a 32-bit int holds.
    data.reserveCells(count(rl.Nd) * (count(rl.Nv) + 2));
    for (int r = 0; r < rl.Nd; ++r) {
        const auto& linha = Item(dados.m_Linhas, static_cast<std::size_t>(r), "as linhas de dados");
        // CheckFits passes over missing rows, so this is where one is refused. Skipping it instead
        // would leave a gap in the sheet while "Model" still counts the row.
        if (!linha)
            throw std::length_error("a linha de dados " + std::to_string(r + 1) + " não existe");
        const Row row = static_cast<Row>(r) + 1;
        // The sense is reversed: the record marks rows that are left out, the file stores 1 for
        // rows that are considered.
        data.setInt(row, kDataConsidered, linha->m_bNaoConsiderado ? 0 : 1);
        data.setInt(row, kDataMarked, linha->m_bMarcado ? 1 : 0);
        WriteValues(data, row, kDataFirstValue, m, *linha);
    }
    sheetio::Sheet& proj = wb.sheet(kProj);
    // No flag columns on this sheet, hence no + 2 as for "Data".
    proj.reserveCells(count(rl.NdProj) * count(rl.Nv));
    for (int r = 0; r < rl.NdProj; ++r) {
        const auto& linha = Item(dados.m_LinhasProj, static_cast<std::size_t>(r), "as linhas a projetar");
        if (!linha)
            throw std::length_error("a linha a projetar " + std::to_string(r + 1) + " não existe");
        WriteValues(proj, static_cast<Row>(r) + 1, kProjFirstValue, m, *linha);
    }
}

// Returns 1 on success and 0 on failure, with the reason in `error`. The target is examined before
// the workbook is built, so a folder or a read-only file is refused without reading or converting
// anything. The path is handed over for writing only in the WriteXlsx step; failures before it
// come from checking, reading or filling the workbook in memory.
int WriteModelFile(CDados_Ameldo& dados, const std::filesystem::path& path, bool bNew, ModelFileError& error,
                   const sheetio::WriteOptions& options)
{
    error = {};
    // Sets only kind and message, so a detail stored in `error` beforehand survives. It returns 0
    // so that callers can leave with a single return.
    const auto fail = [&](ModelFileError::Kind kind, std::string message) {
        error.kind = kind;
        error.message = std::move(message);
        return 0;
    };
    try {
        if (dados.m_pModelo == nullptr)
            return fail(ModelFileError::Kind::SystemError, "Nenhum modelo para gravar.");

        struct stat st {};
        // errno has a meaning only when stat fails, so each test of it below starts with !exists,
        // and no other call comes between.
        const bool exists = ::stat(path.c_str(), &st) == 0;
        if (!exists && errno == ENAMETOOLONG)
            return fail(ModelFileError::Kind::WriteFailed, ModelFileMessages::NameTooLong());
        // ENOENT is not an error at this point: it is the normal case of a file that does not
        // exist yet. It also covers a missing folder on the way, which is left to the writing
        // step.
        if (!exists && errno != ENOENT)
            return fail(ModelFileError::Kind::SystemError, ModelFileError::SystemErrorText(errno));
        // Comes before the permission test, so that a folder without write permission is reported
        // as a folder and not as a protected file.
        if (exists && S_ISDIR(st.st_mode))
            return fail(ModelFileError::Kind::WriteFailed,
                        ModelFileMessages::TargetIsFolder(ModelFileMessages::QuotedName(path)));
        // Read-only: no write permission, or the owner's write bit clear so
        // that the rule holds for root as well.
        if (exists && (::access(path.c_str(), W_OK) != 0 || (st.st_mode & S_IWUSR) == 0))
            return fail(ModelFileError::Kind::AccessDenied, kAccessDenied);

        sheetio::Workbook wb;
        // With bNew, the content of an existing file is ignored, although the folder and read-only
        // checks above still applied to it. Without bNew, a missing file simply starts from the
        // skeleton.
        if (bNew || !exists) {
            wb = CreateModelWorkbook();
        } else {
            // Updated, not rebuilt: the fixed sheets keep what this save does
            // not write (see WriteModelWorkbook). A file whose kept sheets
            // cannot be read is not overwritten; the sheets rebuilt from
            // memory are not read (UpdateReadOptions).
            const auto cannotUpdate = [&](ModelFileError::Kind kind, const std::string& reason) {
                // Gives the reading failures one wording that names the file and suggests saving
                // under another name. The final dot of the reason is dropped because the reason
                // sits inside parentheses.
                return fail(kind, "O arquivo existente " + Quoted(path) + " não pôde ser lido para ser atualizado ("
                                      + ModelFileError::WithoutFinalDot(reason) + "). Use \"Salvar como\".");
            };
            try {
                wb = sheetio::ReadWorkbook(path, UpdateReadOptions());
            } catch (const sheetio::Error& e) {
                using K = sheetio::Error::Kind;
                // Kinds without a match of their own are reported as Damaged, so a new sheetio
                // kind would end up there until it is added to this chain.
                const ModelFileError::Kind kind = e.kind() == K::NotASpreadsheet ? ModelFileError::Kind::NotAWorkbook
                                                  : e.kind() == K::AccessDenied  ? ModelFileError::Kind::AccessDenied
                                                  : e.kind() == K::TooLarge      ? ModelFileError::Kind::TooLarge
                                                                                 : ModelFileError::Kind::Damaged;
                return cannotUpdate(kind, e.what());
            }
            // WriteModelWorkbook tests the same count, but its exception would be caught below and
            // reported as a model too large for the format. Testing here gives the user the right
            // reason.
            if (wb.sheetCount() < static_cast<std::size_t>(kSheetCount))
                return cannotUpdate(ModelFileError::Kind::NotAModel,
                                    "tem " + std::to_string(wb.sheetCount()) + " planilhas; um modelo tem 13");
        }

        // Two exception types separate two causes: sheetio::Error means the model does not fit the
        // format, std::length_error means its arrays do not match its counts. Both arise before
        // WriteXlsx is called.
        try {
            WriteModelWorkbook(dados, wb);
        } catch (const sheetio::Error& e) {
            return fail(ModelFileError::Kind::TooLarge,
                        "O modelo não cabe no formato do arquivo (" + ModelFileError::WithoutFinalDot(e.what()) + "). Nada foi gravado.");
        } catch (const std::length_error& e) {
            return fail(ModelFileError::Kind::Damaged,
                        "O modelo em memória está incoerente (" + std::string(e.what()) + "). Nada foi gravado.");
        }

        try {
            sheetio::WriteXlsx(wb, path, options);
        } catch (const sheetio::Error& e) {
            using Cause = sheetio::Error::Cause;
            // Stored before the switch, so that every failure below carries it.
            error.detail = e.figure();
            // The cause is more specific than the kind and is tried first. Only Other breaks out
            // of this switch and goes on to the one on the kind.
            switch (e.cause()) {
            case Cause::DiskFull:
                return fail(ModelFileError::Kind::WriteFailed, ModelFileMessages::DiskFull());
            case Cause::FolderNotWritable:
                return fail(ModelFileError::Kind::WriteFailed, ModelFileMessages::FolderNotWritable(path));
            case Cause::NameTooLong:
                return fail(ModelFileError::Kind::WriteFailed, ModelFileMessages::NameTooLong());
            case Cause::TargetIsFolder:
                return fail(ModelFileError::Kind::WriteFailed,
                            ModelFileMessages::TargetIsFolder(ModelFileMessages::QuotedName(path)));
            case Cause::Other:
                break;
            }
            switch (e.kind()) {
            case sheetio::Error::Kind::AccessDenied:
                return fail(ModelFileError::Kind::AccessDenied, kAccessDenied);
            // Uses the system's own text for ENOENT, the code that the stat test above let
            // through.
            case sheetio::Error::Kind::NotFound:
                return fail(ModelFileError::Kind::SystemError, ModelFileError::SystemErrorText(ENOENT));
            default:
                return fail(ModelFileError::Kind::WriteFailed,
                            ModelFileMessages::WriteFailed(ModelFileMessages::QuotedName(path)));
            }
        }
        return 1;
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so this handler must stay ahead of the
        // general one, which would otherwise take it.
        return fail(ModelFileError::Kind::TooLarge, "Memória insuficiente para gravar o modelo. Nada foi gravado.");
    } catch (const std::exception& e) {
        // Takes what the inner handlers do not list, such as an exception other than
        // sheetio::Error thrown while reading or writing, so the caller gets a 0 and a message
        // instead of that exception.
        return fail(ModelFileError::Kind::WriteFailed,
                    std::string("O modelo não pôde ser gravado (") + e.what() + "). O arquivo anterior foi mantido.");
    }
}
