/*
 * Writes a block of pasted text into the grid's model and gathers what happened to it for the
 * caller to report. The text overload works out how many lines and values fit from the start cell,
 * has no more than that parsed, and passes them to the overload that writes cell by cell. Neither
 * one shows messages or emits anything itself.
 */
#include "kit/datagrid/AplicarColagem.h"

#include "kit/datagrid/DataTableModel.h"

#include <algorithm>

namespace {

// Gives model column numbers in model order, starting with coluna itself when it is visible.
std::vector<int> ColunasVisiveis(const DataTableModel& modelo, int coluna)
{
    std::vector<int> alvos;
    for (int c = coluna; c < modelo.ColunaCount(); ++c)
        if (!modelo.Coluna(c).oculta)
            alvos.push_back(c);
    return alvos;
}

}  // namespace

ResultadoColagem AplicarColagem(DataTableModel& modelo, int linha, int coluna, const TsvLinhas& linhas)
{
    ResultadoColagem resultado;
    if (!modelo.CelulaExiste(linha, coluna) || !modelo.ColunaEditavel(coluna))
        return resultado;
    // all_of also holds for an empty list, so a paste without lines ends here with aplicada still
    // false.
    const bool vazio = std::all_of(linhas.begin(), linhas.end(),
                                   [](const QStringList& valores) { return valores.isEmpty(); });
    if (vazio)
        return resultado;

    const std::vector<int> alvos = ColunasVisiveis(modelo, coluna);

    resultado.aplicada = true;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const int r = linha + static_cast<int>(i);
        if (r >= modelo.LinhaCount())
            break;
        const QStringList& valores = linhas[i];
        const std::size_t n = std::min(alvos.size(), static_cast<std::size_t>(valores.size()));
        for (std::size_t j = 0; j < n; ++j) {
            // With columns 2, 4 and 5 visible from column 2, the second value of a line goes to
            // column 4.
            const int c = alvos[j];
            // The extent is taken before the editable check, so a read-only column at the edge
            // still belongs to the pasted block.
            resultado.ultimaLinha = std::max(resultado.ultimaLinha, r);
            resultado.ultimaColuna = std::max(resultado.ultimaColuna, c);
            if (!modelo.ColunaEditavel(c))
                continue;
            const QString& valor = valores[static_cast<qsizetype>(j)];
            switch (modelo.SetCellText(r, c, valor)) {
            case DataTableModel::Escrita::Alterada:
                resultado.alteradas.emplace_back(r, c);
                break;
            case DataTableModel::Escrita::Recusada:
                ++resultado.recusadas;
                break;
            case DataTableModel::Escrita::Longa:
                // The count goes up for each long text, but the position and size are those of the
                // first.
                if (resultado.longos++ == 0) {
                    resultado.linhaLonga = r;
                    resultado.colunaLonga = c;
                    resultado.bytesLongo = DataTableModel::BytesTextoLongo(valor);
                }
                break;
            case DataTableModel::Escrita::Igual:
                break;
            }
        }
    }
    return resultado;
}

ResultadoColagem AplicarColagem(DataTableModel& modelo, int linha, int coluna, QStringView texto)
{
    if (!modelo.CelulaExiste(linha, coluna))
        return {};
    // The start cell exists, so at least one line fits: from row 7 of 10 rows, 3 lines are read.
    const qsizetype linhas = modelo.LinhaCount() - linha;
    const auto colunas = static_cast<qsizetype>(ColunasVisiveis(modelo, coluna).size());
    return AplicarColagem(modelo, linha, coluna, ParseTsv(texto, linhas, colunas));
}
