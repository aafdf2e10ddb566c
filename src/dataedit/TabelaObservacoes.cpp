/*
 * Translates the model's variables into grid columns and its observation or evaluation rows into
 * grid cells. The column builders and the loaders are a pair: a grid must be filled by the loader
 * that matches its columns, since cells are addressed by position. The loaders append to the rows
 * already in the grid, skip indices that do not exist, and store a row number with SetDadoLinha.
 * Numbers and texts lie in separate arrays in the source rows, and CarregarValores merges them
 * back into variable order.
 */
#include "dataedit/TabelaObservacoes.h"

#include "kit/VariableIcons.h"
#include "kit/datagrid/DataTableModel.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoVariaveis.h"
#include "core/model/VariableKind.h"

#include <numeric>
#include <utility>

namespace {

// Behind the row numbers, as the kit's grids draw their fixed cells.
const QColor kFundoDado(0xEE, 0xEE, 0xF2);

// A variable beyond the end of Tipo counts as numeric.
bool Texto(const dadoVariaveis& variaveis, int v)
{
    return v < variaveis.Tipo.size() && IsTextCode(variaveis.Tipo(v));
}

// Variable cells of one grid row, from a row's numbers and texts in
// variable order among their kind.
void CarregarValores(DataTableModel& grade, int linha, int primeira, const dadoVariaveis& variaveis,
                     const Eigen::VectorXd& valores, const std::vector<std::wstring>& textos)
{
    // Each kind has its own counter, as each array holds only its own kind. For variables number,
    // text, number the cells take valores(0), textos[0] and valores(1); using v as the index would
    // read the wrong entries. An array that is too short gives 0.0 or an empty text.
    Eigen::Index numero = 0;
    std::size_t texto = 0;
    const int nv = static_cast<int>(variaveis.Nome.size());
    for (int v = 0; v < nv; ++v) {
        if (Texto(variaveis, v)) {
            grade.SetValor(linha, primeira + v,
                           texto < textos.size() ? QString::fromStdWString(textos[texto]) : QString());
            ++texto;
        } else {
            grade.SetValor(linha, primeira + v, numero < valores.size() ? valores(numero) : 0.0);
            ++numero;
        }
    }
}

// The entries of linhas that index one of the n rows held.
std::vector<int> Existentes(const std::vector<int>& linhas, std::size_t n)
{
    // Order and duplicates are kept: 3, -1, 0, 3 with four rows held gives 3, 0, 3, so a row
    // listed twice appears twice.
    std::vector<int> lidas;
    for (int j : linhas)
        if (j >= 0 && static_cast<std::size_t>(j) < n)
            lidas.push_back(j);
    return lidas;
}

} // namespace

ColunaGrade TabelaObservacoes::ColunaVariavel(const dadoVariaveis& variaveis, int v, bool marcarDesabilitadas)
{
    // v must be a valid index into Nome. The other arrays may be shorter, and each falls back to a
    // default of its own.
    ColunaGrade coluna;
    coluna.titulo = QString::fromStdWString(variaveis.Nome[static_cast<std::size_t>(v)]);
    const bool texto = Texto(variaveis, v);
    // The asterisk marks disabled numeric variables only; a text variable never gets it, and one
    // without an entry in Habilitada counts as enabled.
    if (marcarDesabilitadas && !texto && v < variaveis.Habilitada.size() && variaveis.Habilitada(v) == 0)
        coluna.titulo.prepend(QStringLiteral("* "));
    const int largura = v < variaveis.LarguraColuna.size() ? variaveis.LarguraColuna(v) : 0;
    // A width of zero or less counts as unset and becomes 80.
    coluna.largura = largura > 0 ? largura : 80;
    coluna.tipo = texto ? ColunaGrade::Tipo::Texto : ColunaGrade::Tipo::Numero;
    coluna.decimais = v < variaveis.Decimais.size() ? variaveis.Decimais(v) : 0;
    return coluna;
}

std::vector<ColunaGrade> TabelaObservacoes::ColunasObservacoes(const dadoVariaveis& variaveis, bool comFixas)
{
    std::vector<ColunaGrade> colunas;
    // The fixed columns must come first and in this order, because CarregarObservacoes writes them
    // by the kColuna constants and starts the variables at kColunasFixas.
    if (comFixas) {
        ColunaGrade dado;
        dado.titulo = QStringLiteral("Dado");
        dado.largura = 34;
        dado.alinhamento = Qt::AlignHCenter;
        dado.tipo = ColunaGrade::Tipo::Inteiro;
        // The number is derived from the row's position, so it cannot be typed over.
        dado.editavel = false;
        dado.fundo = kFundoDado;
        colunas.push_back(dado);
        for (ColunaGrade& marca : ColunasChecks(25))
            colunas.push_back(std::move(marca));
    }
    for (int v = 0; v < static_cast<int>(variaveis.Nome.size()); ++v)
        colunas.push_back(ColunaVariavel(variaveis, v, true));
    return colunas;
}

std::vector<ColunaGrade> TabelaObservacoes::ColunasAvaliacao(const dadoVariaveis& variaveis)
{
    std::vector<ColunaGrade> colunas;
    // Evaluation rows use the same variables but without the asterisk, and no fixed columns
    // precede them.
    for (int v = 0; v < static_cast<int>(variaveis.Nome.size()); ++v)
        colunas.push_back(ColunaVariavel(variaveis, v, false));
    return colunas;
}

std::vector<ColunaGrade> TabelaObservacoes::ColunasChecks(int largura)
{
    std::vector<ColunaGrade> colunas;
    // Two tick columns with a picture and no title. ColunasObservacoes puts them after the row
    // number; a grid without that column can start with them.
    for (int icone : {11, 14}) {
        ColunaGrade marca;
        marca.icone = VariableIcon(icone);
        marca.largura = largura;
        marca.tipo = ColunaGrade::Tipo::Marca;
        colunas.push_back(marca);
    }
    return colunas;
}

void TabelaObservacoes::CarregarObservacoesSemDado(DataTableModel& grade, const dadoVariaveis& variaveis,
                                                   const CDados_Ameldo& dados, const std::vector<int>& linhas)
{
    // Filtering comes before the rows are added, so that as many rows are made as are filled and
    // none stays blank.
    const std::vector<int> lidas = Existentes(linhas, dados.m_Linhas.size());
    int r = grade.AdicionarLinhas(static_cast<int>(lidas.size()));
    for (int j : lidas) {
        const dadoLinha& origem = *dados.m_Linhas[static_cast<std::size_t>(j)];
        grade.SetDadoLinha(r, j + 1);
        // Without the row number column everything sits one place further left, hence the - 1 here
        // and for the variables below. The tick is the negation of the stored flag: a row that is
        // not considered shows unticked.
        grade.SetValor(r, kColunaHabilitado - 1, !origem.m_bNaoConsiderado);
        grade.SetValor(r, kColunaMarcado - 1, origem.m_bMarcado);
        CarregarValores(grade, r, kColunasFixas - 1, variaveis, origem.m_Valores, origem.m_Textos);
        ++r;
    }
}

void TabelaObservacoes::CarregarObservacoes(DataTableModel& grade, const dadoVariaveis& variaveis,
                                            const CDados_Ameldo& dados, const std::vector<int>& linhas,
                                            bool comFixas)
{
    const std::vector<int> lidas = Existentes(linhas, dados.m_Linhas.size());
    int r = grade.AdicionarLinhas(static_cast<int>(lidas.size()));
    for (int j : lidas) {
        const dadoLinha& origem = *dados.m_Linhas[static_cast<std::size_t>(j)];
        // Observations are numbered from 1, so index 0 is stored as 1. This is kept even without
        // the fixed columns, when no cell shows the number.
        grade.SetDadoLinha(r, j + 1);
        if (comFixas) {
            grade.SetValor(r, kColunaDado, j + 1);
            grade.SetValor(r, kColunaHabilitado, !origem.m_bNaoConsiderado);
            grade.SetValor(r, kColunaMarcado, origem.m_bMarcado);
        }
        // Without the fixed columns the variables begin at column 0, matching ColunasObservacoes
        // called with the same comFixas.
        CarregarValores(grade, r, comFixas ? kColunasFixas : 0, variaveis, origem.m_Valores, origem.m_Textos);
        ++r;
    }
}

void TabelaObservacoes::CarregarAvaliacao(DataTableModel& grade, const dadoVariaveis& variaveis,
                                          const CDados_Ameldo& dados, const std::vector<int>& linhas)
{
    const std::vector<int> lidas = Existentes(linhas, dados.m_LinhasProj.size());
    int r = grade.AdicionarLinhas(static_cast<int>(lidas.size()));
    for (int j : lidas) {
        const dadoLinhaProj& origem = *dados.m_LinhasProj[static_cast<std::size_t>(j)];
        // Evaluation rows store the index from 0, unlike observations, so code reading the number
        // back must know which loader filled the grid.
        grade.SetDadoLinha(r, j);
        CarregarValores(grade, r, 0, variaveis, origem.m_Valores, origem.m_Textos);
        ++r;
    }
}

std::vector<int> TabelaObservacoes::Sequencia(int n)
{
    // A negative n is treated as 0 before the cast, which would otherwise turn it into a huge
    // size. Sequencia(3) gives 0, 1, 2, ready to pass to a loader as all rows.
    std::vector<int> linhas(static_cast<std::size_t>(n > 0 ? n : 0));
    std::iota(linhas.begin(), linhas.end(), 0);
    return linhas;
}
