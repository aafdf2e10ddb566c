// Any bytes offered as a sibling model file go the way the import takes them:
// recognised by their first bytes, parsed by the route's codec, checked, and
// converted into a fresh model. A crash, a sanitizer report or an escaping
// exception is a fault; so is an accepted file whose model does not hold
// together or cannot be written as a model workbook.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "exchange/SiblingImportCheck.h"
#include "exchange/SiblingModelConversion.h"
#include "exchange/SiblingRecognition.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "modelfile/ModelFile.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckModel(dadoModelo& record, CDados_Ameldo& data)
{
    const dadoRL& rl = record.m_RL;
    const dadoVariaveis& v = record.m_Variaveis;
    Require(rl.Nv == rl.NvNum + 5);
    Require(v.Tipo.size() == rl.Nv && v.Habilitada.size() == rl.Nv);
    int considered = 0;
    Require(data.m_Linhas.size() == std::size_t(rl.Nd));
    for (const auto& line : data.m_Linhas) {
        Require(line->m_Valores.size() == rl.NvNum && line->m_Textos.size() == 5);
        considered += line->m_bNaoConsiderado ? 0 : 1;
    }
    Require(rl.NdConsid == considered);
    Require(data.m_LinhasProj.size() == std::size_t(rl.NdProj) && rl.NdProj >= 1);
    for (const auto* m : {&rl.b, &rl.t, &rl.stdt, &rl.DW})
        Require(m->rows() == rl.NvNum && m->cols() == rl.Ne);
    Require(rl.EQ.rows() == rl.NvNum && rl.EQ.cols() == rl.Ne);
    // No dependent variable, or a numeric one; an enabled one whenever the
    // regression is calculated, with the selected equation among the equations.
    Require(rl.VarDep == -1 || (rl.VarDep >= 5 && rl.VarDep < rl.Nv && v.Tipo[rl.VarDep] != 2));
    if (rl.Calculado != 0) {
        Require(rl.VarDep != -1 && v.Habilitada[rl.VarDep] != 0);
        Require(rl.NeSelec >= 0 && rl.NeSelec < rl.Ne);
        for (int k = 0; k < rl.NvConsid; ++k)
            for (int e = 0; e < rl.Ne; ++e)
                Require(rl.EQ(k, e) >= 0 && rl.EQ(k, e) <= 7);
    }
    sheetio::Workbook workbook = CreateModelWorkbook();
    WriteModelWorkbook(data, workbook);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    const SiblingRoute route = ClassifySiblingHeader(bytes.first(size < 18 ? size : 18));
    if (route.messageId != 0 || route.importer == SiblingRoute::Importer::None)
        return 0;
    auto record = std::make_unique<dadoModelo>();
    auto model = std::make_unique<CDados_Ameldo>();
    if (route.importer == SiblingRoute::Importer::Velkor) {
        const auto file = std::make_unique<VelkorFileContent>(ParseVelkorFile(bytes));
        if (!CheckVelkorImport(*file).ok)
            return 0;
        ConvertVelkorModel(*file, *record, *model);
    } else {
        const auto file = std::make_unique<Quidel5FileContent>(ParseQuidel5File(bytes));
        if (!CheckQuidel5Import(*file).ok)
            return 0;
        ConvertQuidel5Model(*file, *record, *model);
    }
    CheckModel(*record, *model);
    return 0;
}
