/*
 * Turns a model and its data set into Velkor records and writes them. The source is read and the
 * residuals are computed first, then the header is filled step by step, the rows are built and all
 * is handed to WriteVelkorFile. The shared builders take their format differences from
 * kVelkorRules.
 */
#include "exchange/VelkorExport.h"

#include <memory>
#include <vector>

#include "exchange/SiblingExportRecords.h"
#include "exchange/VelkorFile.h"

namespace {

using namespace sibling_export;

constexpr int kVelkorVariables = 40;

// The Durbin-Watson limit comes to 40 - 1 = 39, the last position in an array of 40.
constexpr ProductRules kVelkorRules{
    .typologyOffset = -1,
    .maxDurbinWatsonVariable = kVelkorVariables - 1,
    .noLinkIsMinusOne = true,
    .dependentGrowthZero = true,
};

void SetVelkorFixedValues(VelkorHeader& h)
{
    h.Versao = L"Velkor 1.92";
    h.Codigo = L"09664";
    h.Fixo275088 = 0;
    h.Fixo275104 = 2;
    h.Fixo275144 = 0.01;
    h.Fixo275120 = 1;
    h.Fixo275128 = 0.001;
    h.Fixo275112 = 300;
    h.Margens = {1700, 1440, 1700, 1440};
    h.OpcaoPagina = {1, 1, 0};
    h.MargensRelatorio = {2552, 1985, 1134, 1134, 1134, 1985};
    h.MargensGrafico = {2552, 1985, 1134, 1134, 1134};
    h.Produto = L"Velkor Windows 1.92";
    h.DescricaoProduto = L"Regressão Linear e Redes Neurais";
}

} // namespace

bool ExportVelkorModel(dadoModelo& model, CDados_Ameldo& data, const std::filesystem::path& path,
    const std::array<std::int32_t, 6>& mapping, SiblingExportError* error, const sheetio::WriteOptions& write)
{
    // Cleared first, so that a reused error object does not keep an earlier failure.
    if (error)
        *error = {};
    Source s;
    if (!ReadSource(model, data, kVelkorVariables, s, error))
        return false;
    // The residuals are built over the rows as they are flagged; a stale
    // count would make the builder refuse the model.
    const int previous = model.m_RL.NdConsid;
    model.m_RL.NdConsid = CountConsidered(data, model.m_RL.Nd);
    if (!ComputeResiduals(model, data, s, error)) {
        // Only this failure puts the old count back; past this point the recount stays in the
        // model, whatever the write returns.
        model.m_RL.NdConsid = previous;
        return false;
    }

    auto header = std::make_unique<VelkorHeader>();
    SetVelkorFixedValues(*header);
    SetIdentification(*header, model, kVelkorRules);
    SetCountsAndOptions(*header, model, s, kVelkorRules);
    if (s.calculated)
        SetEquations(*header, model, s);
    SetVariables(*header, model, s, kVelkorRules);
    // j is the position in the file, numericVars[j] the one in the model: with numericVars {0, 2,
    // 5}, Continua[2] takes the model's entry 5.
    for (std::size_t j = 0; j < s.numericVars.size(); ++j)
        header->Continua[j] = model.m_Variaveis.Continua[s.numericVars[j]];
    const std::vector<VelkorRow> rows = BuildRows<VelkorRow>(data, s, mapping);
    const std::vector<VelkorProjRow> projRows = BuildProjRows<VelkorProjRow>(data, s, mapping);

    // The writer reports a file error, which WriteFailed takes together with the path to fill the
    // caller's export error.
    SiblingFileError reason = SiblingFileError::None;
    if (!WriteVelkorFile(path, *header, rows, projRows, write, &reason))
        return WriteFailed(error, reason, path);
    return true;
}
