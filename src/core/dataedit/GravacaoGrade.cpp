/*
 * Writes the rows of an edited grid into a model and its data object. Both writes first compare
 * the grid's layout with the model's and check the row lengths, and return before any change if
 * something disagrees. They then have the data object make fresh rows and fill each by splitting
 * its cells into numbers and texts. The observation write also carries over from the former rows
 * what the grid does not hold. Neither write resets the fits' calculated states; that is a
 * separate call left to the caller.
 */
#include "core/dataedit/GravacaoGrade.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"

#include <algorithm>
#include <memory>

namespace {

double Numero(const CelulaGrade& celula)
{
    if (const double* valor = std::get_if<double>(&celula))
        return *valor;
    // The grids hold numbers in numeric columns; a text there reads as the
    // number it spells, or 0.
    double valor = 0.0;
    return TryParseNumber(std::get<std::wstring>(celula), L'\0', valor) ? valor : 0.0;
}

std::wstring Texto(const CelulaGrade& celula)
{
    if (const std::wstring* texto = std::get_if<std::wstring>(&celula))
        return *texto;
    return FormatShortest(std::get<double>(celula), L".");
}

// Cells 0 .. colunas - 1 of a grid row into a row's numbers and texts, each
// in variable order among its kind.
template <class Linha>
void Preencher(Linha& linha, const std::vector<CelulaGrade>& celulas, int colunas, const LayoutVariaveis& layout)
{
    // Both counters advance at skipped columns too, so each keeps the variable's place among its
    // kind. With kinds number, text, number and colunas 2, column 0 goes to m_Valores(0), column 1
    // to m_Textos[0], and column 2 leaves m_Valores(1) as it was.
    Eigen::Index numero = 0;
    std::size_t texto = 0;
    for (int c = 0; c < layout.Nv; ++c) {
        const bool escrever = c < colunas;
        if (layout.Texto(c)) {
            if (escrever)
                linha.m_Textos[texto] = Texto(celulas[static_cast<std::size_t>(c)]);
            ++texto;
        } else {
            if (escrever)
                linha.m_Valores(numero) = Numero(celulas[static_cast<std::size_t>(c)]);
            ++numero;
        }
    }
}

// The record still has the variables the grid was built with, and its
// counts agree with them, so that rows are built at the grid's shape.
StatusGravacao Verificar(const LayoutVariaveis& layoutGrade, const dadoModelo& modelo, const CDados_Ameldo& dados)
{
    // Addresses are compared, so an equal copy of the record is refused.
    if (dados.m_pModelo != &modelo)
        return StatusGravacao::SemModelo;
    // The layout's Nv is the length of the name list, so the count stored in m_RL is compared
    // separately.
    if (!(LayoutVariaveis::De(modelo.m_Variaveis) == layoutGrade) || modelo.m_RL.Nv != layoutGrade.Nv)
        return StatusGravacao::LayoutDiferente;
    int numericas = 0;
    for (int v = 0; v < layoutGrade.Nv; ++v)
        if (!layoutGrade.Texto(v))
            ++numericas;
    if (modelo.m_RL.NvNum != numericas)
        return StatusGravacao::LayoutDiferente;
    return StatusGravacao::Gravado;
}

} // namespace

StatusGravacao GravarObservacoes(const GradeObservacoes& grade, const LayoutVariaveis& layoutGrade,
                                 dadoModelo& modelo, CDados_Ameldo& dados)
{
    const StatusGravacao status = Verificar(layoutGrade, modelo, dados);
    if (status != StatusGravacao::Gravado)
        return status;
    // Done for all rows before the first change, since Preencher indexes cells 0 to Nv - 1 without
    // a check. Cells beyond Nv are accepted and ignored.
    for (const LinhaObservacao& linha : grade.linhas)
        if (static_cast<int>(linha.celulas.size()) < layoutGrade.Nv)
            return StatusGravacao::LayoutDiferente;

    // The old rows are read while the new ones are written.
    std::vector<std::unique_ptr<dadoLinha>> antigas = std::move(dados.m_Linhas);
    // The move has emptied m_Linhas, so the former rows outlive this call and are freed when
    // antigas goes out of scope.
    dados.DeleteRows(true, false);
    const int n = static_cast<int>(grade.linhas.size());
    // Set before SetModelo, because rows 0 to n - 1 are indexed right after it.
    modelo.m_RL.Nd = n;
    modelo.m_RL.NdConsid = n;
    dados.SetModelo(&modelo, true, false);

    for (int i = 0; i < n; ++i) {
        const LinhaObservacao& origem = grade.linhas[static_cast<std::size_t>(i)];
        const auto r = static_cast<unsigned>(i);
        dadoLinha& nova = *dados.m_Linhas[r];
        // An origin of -1 or past the former rows gives null, and the row then counts as new: it
        // takes its own checks and has nothing carried over.
        const dadoLinha* antiga = origem.linhaOrigem >= 0 && static_cast<std::size_t>(origem.linhaOrigem) < antigas.size()
                                      ? antigas[static_cast<std::size_t>(origem.linhaOrigem)].get()
                                      : nullptr;
        std::optional<bool> habilitada = origem.habilitada;
        bool marcada = origem.marcada;
        if (antiga && !origem.checksEditados) {
            habilitada = !antiga->m_bNaoConsiderado;
            marcada = antiga->m_bMarcado;
        }
        if (habilitada.has_value()) {
            if (*habilitada)
                dados.EnableRow(r);
            else
                dados.DisableRow(r);
        }
        dados.SetRowMark(r, marcada);
        Preencher(nova, origem.celulas, layoutGrade.Nv, layoutGrade);
        if (antiga) {
            // What the grid does not show stays with its row.
            nova.m_ValoresEq = antiga->m_ValoresEq;
            nova.m_bReservaA = antiga->m_bReservaA;
            nova.m_bReservaB = antiga->m_bReservaB;
        }
    }

    Eigen::VectorXi& larguras = modelo.m_Variaveis.LarguraColuna;
    // A variable for which the grid has no width keeps its former one.
    for (int c = 0; c < layoutGrade.Nv && c < larguras.size(); ++c)
        if (static_cast<std::size_t>(c) < grade.larguras.size())
            larguras(c) = grade.larguras[static_cast<std::size_t>(c)];
    return StatusGravacao::Gravado;
}

StatusGravacao GravarLinhasAvaliacao(const GradeLinhasAvaliacao& grade, int colunasIgnoradasNoFim,
                                     const LayoutVariaveis& layoutGrade, dadoModelo& modelo,
                                     CDados_Ameldo& dados)
{
    const StatusGravacao status = Verificar(layoutGrade, modelo, dados);
    if (status != StatusGravacao::Gravado)
        return status;
    // With Nv 5, ignoring 2 leaves 3 columns, ignoring 7 leaves 0, and a negative count is taken
    // as 0 and leaves all 5. Rows need only that many cells.
    const int colunas = std::max(0, layoutGrade.Nv - std::max(0, colunasIgnoradasNoFim));
    for (const std::vector<CelulaGrade>& linha : grade.linhas)
        if (static_cast<int>(linha.size()) < colunas)
            return StatusGravacao::LayoutDiferente;

    const int m = static_cast<int>(grade.linhas.size());
    dados.ResetProjectionRows(m);
    for (int i = 0; i < m; ++i)
        Preencher(*dados.m_LinhasProj[static_cast<std::size_t>(i)], grade.linhas[static_cast<std::size_t>(i)],
                  colunas, layoutGrade);
    return StatusGravacao::Gravado;
}

void InvalidarAjustes(dadoModelo& modelo)
{
    modelo.m_RL.Calculado = 0;
    modelo.m_RNA.Calculado = 0;
    modelo.m_DEA.Calculado = 0;
    modelo.m_RNL.Calculado = 0;
    modelo.m_RNL.bReservaRNL = false;
}
