/*
 * Decides whether a model fits the fixed slots of a sibling file and works out the values the
 * records cannot copy straight from it. ReadSource comes first: it checks the model and fills
 * Source, and ComputeResiduals then relies on the equation count and calculated flag it finds
 * there. The small lookups that follow index the model's tables by the dependent variable, so they
 * count on ReadSource having accepted the model. Refusals and write failures share one error
 * structure and both end in false.
 */
#include "exchange/SiblingExportModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/model/CDados_Ameldo.h"
#include "core/model/ModelChecks.h"
#include "core/model/VariableKind.h"
#include "core/model/dadoModelo.h"
#include "modelfile/ModelFileMessages.h"

namespace sibling_export {

namespace {

// The record's own rules, in the export's words. The counts of flags come
// last: NvConsid matters only to stored results (refused below), a stale
// NdConsid is each product's question (Velkor recounts it, Tessaryn refuses
// it).
bool CheckData(const dadoModelo& model, const CDados_Ameldo& data, SiblingExportError* error)
{
    switch (ModelChecks::Data(model, data).fault) {
    case ModelChecks::Fault::None:
    case ModelChecks::Fault::ConsideredCount: return true;
    case ModelChecks::Fault::NumericCount:
        return Refuse(error, "o número de variáveis numéricas não confere com a tabela de variáveis");
    case ModelChecks::Fault::EnabledCount: return true; // refused below when results are stored
    case ModelChecks::Fault::DataRowCount:
    case ModelChecks::Fault::ProjectionRowCount:
        return Refuse(error, "as linhas de dados não conferem com as contagens do modelo");
    case ModelChecks::Fault::DataRow:
        return Refuse(error, "as linhas de dados não conferem com as variáveis do modelo");
    case ModelChecks::Fault::ProjectionRow:
        return Refuse(error, "as linhas a avaliar não conferem com as variáveis do modelo");
    // Catches every fault not named above, so a kind added to ModelChecks later is refused until
    // someone decides otherwise.
    default: return Refuse(error, "a tabela de variáveis do modelo está incompleta");
    }
}

} // namespace

// Returns false in every case, so a check can end with `return Refuse(...)`. A null error only
// drops the reason; the text for the user is left untouched.
bool Refuse(SiblingExportError* error, std::string reason)
{
    if (error) {
        error->kind = SiblingExportError::Kind::Refused;
        error->reason = std::move(reason);
    }
    return false;
}

bool WriteFailed(SiblingExportError* error, SiblingFileError reason, const std::filesystem::path& path)
{
    if (error) {
        error->kind = SiblingExportError::Kind::WriteFailed;
        // One cause gives two texts: a short one for the log and one for the user that may name
        // the path.
        error->reason = WriteFailureReason(reason);
        error->message = WriteFailureMessage(reason, path);
    }
    return false;
}

std::string WriteFailureReason(SiblingFileError reason)
{
    switch (reason) {
    case SiblingFileError::AccessDenied: return "acesso negado ao gravar o arquivo";
    case SiblingFileError::NotARegularFile: return "o destino não é um arquivo comum";
    case SiblingFileError::DiskFull: return "disco cheio";
    case SiblingFileError::FolderNotWritable: return "a pasta não permite gravação";
    case SiblingFileError::FolderMissing: return "a pasta não existe";
    case SiblingFileError::NameTooLong: return "nome longo demais";
    case SiblingFileError::TargetIsFolder: return "o destino é uma pasta";
    // The codes that only reading produces have no words of their own and end here, together with
    // the plain write failure.
    default: return "o arquivo não pôde ser gravado por inteiro";
    }
}

std::string WriteFailureMessage(SiblingFileError reason, const std::filesystem::path& path)
{
    namespace M = ModelFileMessages;
    switch (reason) {
    case SiblingFileError::AccessDenied: return M::ReadOnly();
    case SiblingFileError::DiskFull: return M::DiskFull();
    case SiblingFileError::FolderNotWritable: return M::FolderNotWritable(path);
    case SiblingFileError::FolderMissing: return M::FolderMissing(path);
    case SiblingFileError::NameTooLong: return M::NameTooLong();
    // The user reads the same sentence for a folder and for any other special file; only the log
    // reason tells them apart.
    case SiblingFileError::NotARegularFile:
    case SiblingFileError::TargetIsFolder: return M::TargetIsFolder(M::QuotedName(path));
    default: return M::WriteFailed(M::QuotedName(path));
    }
}

int CountConsidered(const CDados_Ameldo& data, int nd)
{
    int count = 0;
    // Stops at the shorter of nd and the stored rows, so nd 5 with 3 rows looks at 3. Null rows
    // are not counted.
    for (int i = 0; i < nd && std::size_t(i) < data.m_Linhas.size(); ++i)
        if (data.m_Linhas[std::size_t(i)] && !data.m_Linhas[std::size_t(i)]->m_bNaoConsiderado)
            ++count;
    return count;
}

bool ReadSource(const dadoModelo& model, const CDados_Ameldo& data, int maxNumeric, Source& source,
    SiblingExportError* error)
{
    const dadoRL& rl = model.m_RL;
    // Compares addresses, not contents: data attached to a copy of the model is refused too.
    if (data.m_pModelo != &model)
        return Refuse(error, "os dados não pertencem ao modelo exportado");
    if (rl.Nd < 0 || rl.Nd > kMaxRows || rl.NdProj < 0 || rl.NdProj > kMaxRows)
        return Refuse(error, "a quantidade de dados excede o limite de 64.000 do arquivo");
    if (rl.NvNum < 1 || rl.NvNum > maxNumeric)
        return Refuse(error, "o arquivo comporta de 1 a " + std::to_string(maxNumeric)
                + " variáveis numéricas e o modelo tem " + std::to_string(rl.NvNum));
    // Needed because the cap on the equation count below only limits it from above; a negative Ne
    // would pass through it.
    if (rl.Ne < 0)
        return Refuse(error, "o número de equações do modelo é inválido");
    if (!CheckData(model, data, error))
        return false;
    // The range test stands first so that Tipo is not indexed outside the variables. A text
    // variable cannot be the dependent one.
    if (rl.VarDep < 0 || rl.VarDep >= rl.Nv || IsTextCode(model.m_Variaveis.Tipo[rl.VarDep]))
        return Refuse(error, "o modelo não tem variável dependente");

    // Starts from an empty Source, since the loop below appends to numericVars and a reused one
    // would keep its old entries.
    source = Source{};
    source.nv = rl.Nv;
    source.nvNum = rl.NvNum;
    source.ne = std::min(rl.Ne, kMaxEquations);
    source.calculated = rl.Calculado != 0;
    source.textCount = rl.Nv - rl.NvNum;
    // The position in numericVars becomes the file index: types numeric, text, numeric give {0,
    // 2}, so file variable 1 is model variable 2.
    for (int i = 0; i < rl.Nv; ++i)
        if (!IsTextCode(model.m_Variaveis.Tipo[i]))
            source.numericVars.push_back(i);

    // Without results there is nothing more to check, and Ne 250 is simply written as 100. A
    // calculated model with as many equations is refused below instead, as results would be lost.
    if (!source.calculated)
        return true;
    if (rl.Ne > kMaxEquations)
        return Refuse(error, "o arquivo comporta até 100 equações e o modelo tem " + std::to_string(rl.Ne));
    if (!ModelChecks::LinearResults(model, rl.NeSelec).Ok())
        return Refuse(error, kInconsistent);
    return true;
}

bool ComputeResiduals(dadoModelo& model, CDados_Ameldo& data, Source& source, SiblingExportError* error)
{
    const int n = model.m_RL.NdConsid;
    const int counted = CountConsidered(data, model.m_RL.Nd);
    // The residual matrix has one row per considered row, and BuildRows steps through it by
    // counting the same flags. A differing count would shift residuals or read past the end.
    // Agreement also rules out a negative n.
    if (n != counted)
        return Refuse(error, "o número de dados considerados do modelo (" + std::to_string(n)
                + ") não confere com as linhas (" + std::to_string(counted) + ")");
    source.residuals = Eigen::MatrixXd::Zero(n, source.ne);
    // With no considered row the builder builds nothing: the residuals stay 0.
    if (!source.calculated || n == 0)
        return true;
    // An index outside the model's tables that surfaces as out_of_range becomes a refusal; other
    // exceptions pass on to the caller.
    try {
        for (int e = 0; e < source.ne; ++e) {
            // Each call replaces the matrices held by the data set, so they must be used before
            // the next equation is built.
            if (data.BuildRegressionMatrix(e) == 0)
                return Refuse(error, kInconsistent);
            const Eigen::VectorXd b = model.GetCoefficients(e);
            const double b0 = model.GetIntercept(e);
            const Eigen::MatrixXd& x = data.m_MatrizRegressao;
            const Eigen::MatrixXd& y = data.m_MatrizY;
            // Eigen checks sizes only through assertions, which release builds usually drop, so
            // the shapes are compared before the product.
            if (x.rows() != n || y.rows() != n || y.cols() < 1 || x.cols() != b.size())
                return Refuse(error, kInconsistent);
            // Observed minus estimated value: with y 10, x 2, b 3 and b0 1 the estimate is 7 and
            // the residual 3.
            source.residuals.col(e) = y.col(0) - ((x * b).array() + b0).matrix();
        }
    } catch (const std::out_of_range&) {
        return Refuse(error, kInconsistent);
    }
    return true;
}

std::int32_t SiblingClass(int classificacao)
{
    // Indexed by code minus one: code 2 gives 3, codes 4 and 5 both give 1, and codes 1, 7 and 8
    // give 5. Several codes share a class, so the original code cannot be told from the result.
    static constexpr std::array<std::int32_t, 8> table{5, 3, 4, 1, 1, 6, 5, 5};
    if (classificacao < 1 || classificacao > 8)
        return 5;
    return table[std::size_t(classificacao - 1)];
}

std::int32_t TruncatedToInt(double value)
{
    // NaN must go first: it fails both comparisons below and would reach the cast, which is
    // undefined for it. Otherwise -2.9 gives -2 and 3e9 gives 2147483647.
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    if (t <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (t >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(t);
}

int CoefficientRow(const dadoModelo& model, int v)
{
    // With NvConsid 4 the dependent variable reads row 3.
    return v == model.m_RL.VarDep ? model.m_RL.NvConsid - 1 : model.GetRegressorVarPos(v);
}

DurbinWatson DurbinWatsonOf(const dadoModelo& model, int maxFileVariable)
{
    const dadoRL& rl = model.m_RL;
    const int ne = std::clamp(rl.Ne, 0, kMaxEquations);
    DurbinWatson dw;
    dw.column = rl.NeSelec;
    // Both indices are tested against the matrix itself before it is read, and the selected
    // equation must also be among those written.
    if (rl.CalculadoDW && rl.VarDW >= 0 && rl.VarDW < rl.DW.rows() && rl.NeSelec >= 0 && rl.NeSelec < rl.DW.cols()
        && rl.NeSelec < ne) {
        // VarDW is a position among the enabled variables, so it goes through the model's own
        // index to reach the file index. A failure at either step, or an index above the product's
        // limit, falls through to the entry without a test.
        const int var = model.GetEnabledVarIndex(rl.VarDW);
        const int file = var < 0 ? -1 : model.GetNumericVarPos(var);
        if (file >= 0 && file <= maxFileVariable) {
            dw.fileVariable = file;
            dw.value = rl.DW(rl.VarDW, rl.NeSelec);
            dw.writeEntry = true;
            return dw;
        }
    }
    // No test to write: -1 and -1.0, but never outside the file's equations.
    dw.writeEntry = rl.NeSelec >= 0 && rl.NeSelec < kMaxEquations;
    // This path compares the column with the file's 100 slots and not with Ne: column 99 gets
    // -1.0, column 100 is not written.
    return dw;
}

int LinkedFileVariable(const dadoModelo& model)
{
    const dadoRL& rl = model.m_RL;
    const int link = model.m_Variaveis.VarVinculada[rl.VarDep];
    // The link's range is tested before its type is looked up; a negative link means there is
    // none.
    if (link < 0 || link >= rl.Nv || IsTextCode(model.m_Variaveis.Tipo[link]))
        return -1;
    return model.GetNumericVarPos(link);
}

std::wstring MappedText(const std::vector<std::wstring>& texts, std::int32_t entry, int textCount)
{
    // A row may hold fewer texts than the model has text variables, so the entry is checked
    // against both.
    if (entry < 0 || entry >= textCount || std::size_t(entry) >= texts.size())
        return {};
    return texts[std::size_t(entry)];
}

} // namespace sibling_export
