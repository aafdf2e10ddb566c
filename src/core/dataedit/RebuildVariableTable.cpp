/*
 * Builds a new variable table from an ordered list of entries, each taken from a template, a kept
 * variable or fixed starting values. A first pass settles which original variable each entry
 * keeps, a second fills the columns, and a last one translates the links between variables into
 * new positions. Links have to wait for the first pass, because a variable may be linked to one
 * that stands later in the list. The result is built aside and handed over at the end.
 */
#include "core/dataedit/RebuildVariableTable.h"

#include "core/model/dadoVariaveis.h"
#include "core/model/VariableKind.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// What a new text or numeric variable carries in `Reserva`.
constexpr int kReservaTexto = 42;
constexpr int kReservaNumerica = 18;

using Coluna = Eigen::VectorXi dadoVariaveis::*;

// This one list drives the sizing, the completeness check and the copying of kept variables, so a
// column missing here would be neither sized nor copied.
constexpr std::array<Coluna, 11> kColunas{
    &dadoVariaveis::Crescimento,   &dadoVariaveis::Tipo,           &dadoVariaveis::Classificacao,
    &dadoVariaveis::Continua,      &dadoVariaveis::Decimais,       &dadoVariaveis::Reserva,
    &dadoVariaveis::Habilitada,    &dadoVariaveis::VarVinculada,   &dadoVariaveis::Unitario,
    &dadoVariaveis::LarguraColuna, &dadoVariaveis::TransformacaoRL};

// A variable of a table, when the table holds it whole.
bool TemVariavel(const dadoVariaveis& tabela, int k)
{
    // Negative indices are refused here, so the -1 of a failed IndiceEm search can be passed in
    // directly.
    if (k < 0 || static_cast<std::size_t>(k) >= tabela.Nome.size() ||
        static_cast<std::size_t>(k) >= tabela.Descricao.size())
        return false;
    return std::all_of(kColunas.begin(), kColunas.end(),
                       [&tabela, k](Coluna c) { return k < (tabela.*c).size(); });
}

// Gives the first position when the index occurs more than once, -1 when it does not occur.
int IndiceEm(const std::vector<int>& origens, int original)
{
    const auto it = std::find(origens.begin(), origens.end(), original);
    return it == origens.end() ? -1 : static_cast<int>(it - origens.begin());
}

}  // namespace

int RemapVarVinculada(int vinculada, const std::vector<int>& origemFonte,
                      const std::vector<int>& novaOrigem)
{
    if (vinculada < 0)
        return -1;
    // Two steps: source index to original index, then to new position. With vinculada 1,
    // origemFonte 0, 2, 3 and novaOrigem 2, -1, 0, the original index is 2 and the result 0. With
    // an empty origemFonte the original index is 1, which novaOrigem lacks, so the result is -1.
    int original = vinculada;
    if (!origemFonte.empty())
        original = static_cast<std::size_t>(vinculada) < origemFonte.size()
                       ? origemFonte[static_cast<std::size_t>(vinculada)]
                       : -1;
    // A variable made in the sheet has no original index, and no kept
    // variable can have been linked to it.
    return original < 0 ? -1 : IndiceEm(novaOrigem, original);
}

void RebuildVariableTable(const std::vector<EntradaLista>& lista,
                          const std::vector<ModeloVariavel>& modelos, const dadoVariaveis& original,
                          const dadoVariaveis& atual, const std::vector<int>& origemAtual,
                          dadoVariaveis& tabela, std::vector<int>& novaOrigem)
{
    const auto n = static_cast<Eigen::Index>(lista.size());
    dadoVariaveis nova;
    nova.Nome.resize(lista.size());
    nova.Descricao.resize(lista.size());
    // setZero also resizes each column to n, which keeps the element writes below in range.
    for (Coluna c : kColunas)
        (nova.*c).setZero(n);
    nova.Habilitada.setOnes(n);
    nova.Crescimento.setOnes(n);
    nova.VarVinculada.setConstant(n, -1);

    // Stays -1 for new variables, templates and indices the original table does not hold whole.
    std::vector<int> origens(lista.size(), -1);
    for (std::size_t i = 0; i < lista.size(); ++i)
        if (lista[i].item.nOrigem == ORIGEM_MODELO && TemVariavel(original, lista[i].item.nIndice))
            origens[i] = lista[i].item.nIndice;

    // VarVinculada needs every new position known, so the kept variables'
    // links are set once all entries are placed.
    struct Vinculo {
        Eigen::Index destino;
        // Still an index in the table it was read from; doAtual tells which table, and so which
        // map translates it.
        int valor;
        bool doAtual;
    };
    std::vector<Vinculo> vinculos;

    for (std::size_t i = 0; i < lista.size(); ++i) {
        const auto k = static_cast<Eigen::Index>(i);
        const ItemLista& item = lista[i].item;
        nova.Nome[i] = lista[i].nome;
        switch (item.nOrigem) {
        case ORIGEM_CATALOGO: {
            // Leaving the switch here keeps the entry, with its name and the starting values.
            if (item.nIndice < 0 || static_cast<std::size_t>(item.nIndice) >= modelos.size())
                break;
            const ModeloVariavel& m = modelos[static_cast<std::size_t>(item.nIndice)];
            nova.Descricao[i] = m.Descricao;
            nova.Tipo(k) = m.Tipo;
            nova.Classificacao(k) = m.Classificacao;
            nova.Decimais(k) = m.Decimais;
            nova.Reserva(k) = m.Coluna6;
            nova.Continua(k) = m.Continua;
            nova.LarguraColuna(k) = m.LarguraColuna;
            break;
        }
        case ORIGEM_MODELO: {
            if (origens[i] < 0)
                break;
            const int noAtual = IndiceEm(origemAtual, origens[i]);
            // False both when the variable is not in origemAtual and when atual holds it only in
            // part; the original table then supplies all its attributes.
            const bool doAtual = TemVariavel(atual, noAtual);
            const dadoVariaveis& fonte = doAtual ? atual : original;
            const int j = doAtual ? noAtual : origens[i];
            nova.Descricao[i] = fonte.Descricao[static_cast<std::size_t>(j)];
            for (Coluna c : kColunas)
                (nova.*c)(k) = (fonte.*c)(j);
            // The loop above has copied VarVinculada in the source table's numbering; the last
            // pass overwrites it.
            vinculos.push_back({k, fonte.VarVinculada(j), doAtual});
            break;
        }
        case ORIGEM_NOVA_TEXTO:
            nova.Tipo(k) = KindCode(VariableKind::Text);
            nova.Reserva(k) = kReservaTexto;
            nova.LarguraColuna(k) = -1;
            break;
        case ORIGEM_NOVA_NUMERICA:
            nova.Tipo(k) = KindCode(VariableKind::Numeric);
            nova.Classificacao(k) = 1;
            nova.Continua(k) = 1;
            nova.Decimais(k) = 2;
            nova.Reserva(k) = kReservaNumerica;
            nova.LarguraColuna(k) = -1;
            break;
        default:
            break;
        }
    }

    // The empty list marks values read from the original table, which need no first translation.
    // origemAtual cannot be empty when doAtual is true, since the variable was found in it.
    static const std::vector<int> identidade;
    for (const Vinculo& v : vinculos)
        nova.VarVinculada(v.destino) =
            RemapVarVinculada(v.valor, v.doAtual ? origemAtual : identidade, origens);

    // The inputs are no longer read from here on, so tabela may be the object passed as atual, and
    // novaOrigem the one passed as origemAtual.
    tabela = std::move(nova);
    novaOrigem = std::move(origens);
}
