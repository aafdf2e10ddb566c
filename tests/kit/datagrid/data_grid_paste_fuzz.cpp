// Arbitrary bytes as UTF-8 clipboard text pasted into a 5 x 4 grid with a
// hidden and a read-only column: no crash, no sanitizer report, and the row
// count never changes.

#include "kit/datagrid/AplicarColagem.h"
#include "kit/datagrid/DataTableModel.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Qt keeps its per-thread and global data until the process ends; the
// leak checker would count them against every input.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6Core\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    DataTableModel modelo;
    std::vector<ColunaGrade> colunas(4);
    colunas[0].tipo = ColunaGrade::Tipo::Inteiro;
    colunas[1].tipo = ColunaGrade::Tipo::Numero;
    colunas[1].oculta = true;
    colunas[2].tipo = ColunaGrade::Tipo::Texto;
    colunas[2].editavel = false;
    colunas[3].tipo = ColunaGrade::Tipo::Marca;
    modelo.SetColunas(colunas);
    for (int r = 0; r < 5; ++r)
        modelo.AdicionarLinha();

    const TsvLinhas linhas = ParseTsv(texto);
    const int inicio = size > 0 ? data[0] % 6 - 1 : 0; // -1 and 5 are outside
    const ResultadoColagem resultado = AplicarColagem(modelo, inicio, static_cast<int>(size % 5), linhas);
    if (modelo.LinhaCount() != 5 || resultado.ultimaLinha >= 5 || resultado.ultimaColuna >= 4)
        std::abort();
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            (void)modelo.Texto(r, c);
    return 0;
}
