/*
 * Writes a model as a Tessaryn file in two stages. The model is first read into a Source and its
 * residuals computed; the header and rows are then built in memory from that Source, and the file
 * is written last. A refusal in the first stage therefore returns before the path is touched.
 */
#include "exchange/TessarynExport.h"

#include <memory>
#include <vector>

#include "exchange/SiblingExportRecords.h"
#include "exchange/TessarynFile.h"

namespace {

using namespace sibling_export;

constexpr int kTessarynVariables = 60;

// The Durbin-Watson variable keeps the product's limit of 40, below its 60
// slots.
constexpr ProductRules kTessarynRules{
    .typologyOffset = 0,
    .maxDurbinWatsonVariable = 40,
    .noLinkIsMinusOne = false,
    .dependentGrowthZero = false,
};

// These values do not depend on the model; they go into the header before the fields taken from
// it.
void SetTessarynFixedValues(TessarynHeader& h)
{
    h.Versao = L"Tessaryn 155";
    h.Codigo = L"09664";
    h.Produto = L"Tessaryn Windows 1.60";
    h.DescricaoProduto = L"Sistema Tessaryn";
    h.Margens = {1700, 1440, 1700, 1440};
    h.OpcaoPagina = {1, 1, 0};
    h.MargensRelatorio = {2552, 1985, 1134, 1134, 1134, 1985};
    h.MargensGrafico = {2552, 1985, 1134, 1134, 1134};
    h.Fixo408704 = 0;
    h.Fixo408708 = 0;
    h.Fixo408716 = 0;
    h.Fixo408728 = 500;
    h.Fixo408732 = 1;
    h.Fixo408736 = 1;
    h.Fixo408737 = 1;
    h.Fixo409256 = 0.5;
    h.Fixo409264 = 0.0001;
    h.Fixo410288 = -1.0;
    h.Fixo410296 = 1.0;
    h.Fixo410416 = 30;
    h.Fixo410424 = -1.0;
    h.Fixo410432 = 0.0;
    h.Fixo410440 = 0.0;
}

} // namespace

bool ExportTessarynModel(dadoModelo& model, CDados_Ameldo& data, const std::filesystem::path& path,
    const std::array<std::int32_t, 6>& mapping, SiblingExportError* error, const sheetio::WriteOptions& write)
{
    if (error)
        *error = {};
    Source s;
    // The residuals are computed only once the source has been read, since they build on it.
    if (!ReadSource(model, data, kTessarynVariables, s, error) || !ComputeResiduals(model, data, s, error))
        return false;

    auto header = std::make_unique<TessarynHeader>();
    SetTessarynFixedValues(*header);
    SetIdentification(*header, model, kTessarynRules);
    SetCountsAndOptions(*header, model, s, kTessarynRules);
    // Without a calculated regression the header's equation fields keep their initial values.
    if (s.calculated)
        SetEquations(*header, model, s);
    SetVariables(*header, model, s, kTessarynRules);
    const std::vector<TessarynRow> rows = BuildRows<TessarynRow>(data, s, mapping);
    const std::vector<TessarynProjRow> projRows = BuildProjRows<TessarynProjRow>(data, s, mapping);

    SiblingFileError reason = SiblingFileError::None;
    if (!WriteTessarynFile(path, *header, rows, projRows, write, &reason))
        return WriteFailed(error, reason, path);
    return true;
}
