#pragma once

#include "core/dataedit/ItemLista.h"

#include <string>
#include <vector>

struct dadoVariaveis;

// One entry of the names list of the model property sheet: the text shown
// (the variable's new name) and where the variable came from.
struct EntradaLista {
    std::wstring nome;
    ItemLista item;
};

// What a catalogue template gives a variable made from it; the sheet copies
// it from the catalogue so that this layer needs no file reading.
struct ModeloVariavel {
    std::wstring Descricao;
    int Tipo = 0;  // 2 text
    int Classificacao = 0;
    int Decimais = 0;
    int Coluna6 = 0;  // the template's sixth column, kept as `Reserva`
    int Continua = 0;
    int LarguraColuna = 0;
};

// The sheet's variable table rebuilt from the names list: one variable per
// entry, in list order, named after the entry's text.
//
// Every integer column starts at 0, `Habilitada` and `Crescimento` at 1,
// `VarVinculada` at -1; then by origin:
//   ORIGEM_CATALOGO       description, Tipo, Classificacao, Decimais,
//                         Reserva (sixth column), Continua and
//                         LarguraColuna of template nIndice;
//   ORIGEM_MODELO         description and all eleven columns of the kept
//                         variable, VarVinculada remapped (below);
//   ORIGEM_NOVA_TEXTO     Tipo 2, Reserva 42, LarguraColuna -1;
//   ORIGEM_NOVA_NUMERICA  Tipo 1, Classificacao 1, Continua 1, Decimais 2,
//                         Reserva 18, LarguraColuna -1;
//   anything else, or an index that names nothing: the starting values.
//
// A kept variable (nIndice = its index in `original`, the table the sheet
// was opened with) takes its attributes from the variable of `atual` whose
// entry in `origemAtual` is that index, so that what other pages applied
// to the current table survives; without one, from `original`.
//
// `novaOrigem` receives, per new variable, its index in `original`, or -1
// for a variable made in the sheet. Rebuilding twice with the same list
// gives the same table.
void RebuildVariableTable(const std::vector<EntradaLista>& lista,
                          const std::vector<ModeloVariavel>& modelos, const dadoVariaveis& original,
                          const dadoVariaveis& atual, const std::vector<int>& origemAtual,
                          dadoVariaveis& tabela, std::vector<int>& novaOrigem);

// The position in the new table of the variable a kept variable's
// `VarVinculada` names, or -1 when that variable was removed (or names
// nothing). `origemFonte` maps the indices of the table the value was read
// from to original indices; empty when it was read from the original table
// itself.
int RemapVarVinculada(int vinculada, const std::vector<int>& origemFonte,
                      const std::vector<int>& novaOrigem);
