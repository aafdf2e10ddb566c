#include "kit/datagrid/AplicarColagem.h"

#include "kit/datagrid/DataTableModel.h"

#include <algorithm>

ResultadoColagem AplicarColagem(DataTableModel& modelo, int linha, int coluna, const TsvLinhas& linhas)
{
    ResultadoColagem resultado;
    if (!modelo.CelulaExiste(linha, coluna) || !modelo.ColunaEditavel(coluna))
        return resultado;
    const bool vazio = std::all_of(linhas.begin(), linhas.end(),
                                   [](const QStringList& valores) { return valores.isEmpty(); });
    if (vazio)
        return resultado;

    std::vector<int> alvos;
    for (int c = coluna; c < modelo.ColunaCount(); ++c)
        if (!modelo.Coluna(c).oculta)
            alvos.push_back(c);

    resultado.aplicada = true;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const int r = linha + static_cast<int>(i);
        if (r >= modelo.LinhaCount())
            break;
        const QStringList& valores = linhas[i];
        const std::size_t n = std::min(alvos.size(), static_cast<std::size_t>(valores.size()));
        for (std::size_t j = 0; j < n; ++j) {
            const int c = alvos[j];
            resultado.ultimaLinha = std::max(resultado.ultimaLinha, r);
            resultado.ultimaColuna = std::max(resultado.ultimaColuna, c);
            if (!modelo.ColunaEditavel(c))
                continue;
            switch (modelo.SetCellText(r, c, valores[static_cast<qsizetype>(j)])) {
            case DataTableModel::Escrita::Alterada:
                resultado.alteradas.emplace_back(r, c);
                break;
            case DataTableModel::Escrita::Recusada:
                ++resultado.recusadas;
                break;
            case DataTableModel::Escrita::Igual:
                break;
            }
        }
    }
    return resultado;
}
