/*
 * Decides whether a parsed sibling file is fit for conversion and stops at the first rule that
 * fails, with the reason as text. Each public check starts from the codec's verdict, then copies
 * its header's differently named fields into Counts, so that CheckCounts can judge both layouts by
 * one set of rules. The row values are scanned last, when the variable count is known to fit the
 * layout's slots.
 */
#include "exchange/SiblingImportCheck.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "exchange/SiblingFileIo.h"
#include "core/model/Transformacao.h"

namespace {


SiblingImportCheck Refuse(std::string reason)
{
    return {false, std::move(reason)};
}

std::string CodecReason(SiblingFileError error)
{
    switch (error) {
    case SiblingFileError::None: return {};
    case SiblingFileError::TooShort: return "registro principal incompleto";
    case SiblingFileError::CountOutOfRange: return "quantidade de dados fora do limite";
    case SiblingFileError::RowsMissing: return "faltam dados no arquivo";
    case SiblingFileError::NotARegularFile: return "não é um arquivo comum";
    default: return "arquivo ilegível";
    }
}

// The counts and codes both layouts share; `slots` is the layout's number of
// variable slots.
struct Counts {
    std::int32_t rows;
    std::int32_t variables;
    int slots;
    std::int32_t equations;
    std::int32_t calculated;
    std::int32_t selected;
    // Zero-based variable index; a negative value means none and passes only while the regression
    // is not calculated.
    std::int32_t dependent;
    std::int32_t linked;
};

template <class Header>
SiblingImportCheck CheckCounts(const Counts& c, const Header& header, std::span<const std::int32_t> habilitada)
{
    // Has no range check of its own, so it may be called only after the variable count has been
    // held to the slots and the index to that count.
    const auto enabled = [&](std::int32_t j) { return habilitada[std::size_t(j)] != 0; };
    if (c.rows < 1 || c.rows > sibling_file_io::kMaxRows)
        return Refuse("quantidade de dados " + std::to_string(c.rows));
    if (c.variables < 1 || c.variables > c.slots)
        return Refuse("quantidade de variáveis " + std::to_string(c.variables));
    if (c.equations < 0 || c.equations > 100)
        return Refuse("quantidade de equações " + std::to_string(c.equations));
    if (c.dependent >= c.variables)
        return Refuse("variável dependente " + std::to_string(c.dependent));
    if (c.linked >= c.variables)
        return Refuse("variável vinculada " + std::to_string(c.linked));
    // Without a calculated regression the selected equation and the transformation codes go
    // unexamined, and zero equations are accepted; the conversion reads those fields only when
    // Calculado is nonzero.
    if (c.calculated == 0)
        return {true, {}};
    if (c.equations < 1)
        return Refuse("regressão calculada sem equações");
    // The index counts from zero: with 3 equations, 0 to 2 pass and 3 is refused.
    if (c.selected < 0 || c.selected >= c.equations)
        return Refuse("equação selecionada " + std::to_string(c.selected));
    if (c.dependent < 0 || !enabled(c.dependent))
        return Refuse("variável dependente " + std::to_string(c.dependent) + " ausente ou desabilitada");
    for (std::int32_t j = 0; j < c.variables; ++j) {
        // A disabled variable may carry any code, because the conversion skips it when it copies
        // the results.
        if (!enabled(j))
            continue;
        for (std::int32_t e = 0; e < c.equations; ++e) {
            const std::int32_t code = header.Transf(std::size_t(j), std::size_t(e));
            if (!IsTransformationCode(code))
                return Refuse("transformação " + std::to_string(code) + " da variável " + std::to_string(j));
        }
    }
    return {true, {}};
}

// Looks at the first `count` values but never past the array's end; a count of zero or less passes
// without reading anything.
template <std::size_t N>
bool FirstFinite(const std::array<double, N>& values, std::int32_t count)
{
    for (std::int32_t i = 0; i < count && std::size_t(i) < N; ++i)
        if (!std::isfinite(values[std::size_t(i)]))
            return false;
    return true;
}

} // namespace

SiblingImportCheck CheckVelkorImport(const VelkorFileContent& file)
{
    if (!file.Ok())
        return Refuse(CodecReason(file.error));
    const VelkorHeader& h = file.header;
    if (h.NdProj < 0 || h.NdProj > sibling_file_io::kMaxRows)
        return Refuse("quantidade de dados a avaliar " + std::to_string(h.NdProj));
    const Counts counts{h.Nd, h.NvNum, 40, h.Ne, h.Calculado, h.NeSelec, h.VarDep, h.VarVinculada};
    SiblingImportCheck check = CheckCounts(counts, h, std::span<const std::int32_t>(h.Habilitada));
    if (!check.ok)
        return check;
    for (std::size_t i = 0; i < file.rows.size(); ++i)
        if (!FirstFinite(file.rows[i].Valores, h.NvNum))
            return Refuse("valor não finito no dado " + std::to_string(i + 1));
    // Projection rows carry two values after the variables, and the conversion copies them too:
    // with 10 variables, 12 values are tested.
    for (std::size_t i = 0; i < file.projRows.size(); ++i)
        if (!FirstFinite(file.projRows[i].Valores, h.NvNum + 2))
            return Refuse("valor não finito no dado a avaliar " + std::to_string(i + 1));
    return check;
}

SiblingImportCheck CheckQuidel5Import(const Quidel5FileContent& file)
{
    if (!file.Ok())
        return Refuse(CodecReason(file.error));
    const Quidel5Header& h = file.header;
    const Counts counts{h.NumLinhas, h.NumVariaveis, 30, h.NumEquacoes, h.Calculado, h.EquacaoSelecionada,
        h.VarDependente, h.VarVinculada};
    SiblingImportCheck check = CheckCounts(counts, h, std::span<const std::int32_t>(h.Habilitada));
    if (!check.ok)
        return check;
    for (std::size_t i = 0; i < file.rows.size(); ++i)
        if (!FirstFinite(file.rows[i].Valores, h.NumVariaveis))
            return Refuse("valor não finito no dado " + std::to_string(i + 1));
    return check;
}
