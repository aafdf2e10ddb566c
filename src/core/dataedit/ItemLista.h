#pragma once

// Where a variable of a new variable list came from.
enum OrigemVariavel {
    ORIGEM_CATALOGO = 1,       // a template of the catalogue, nIndice its index there
    ORIGEM_MODELO = 2,         // the model's own variable, nIndice its former index
    ORIGEM_NOVA_TEXTO = 3,     // a new, blank text variable
    ORIGEM_NOVA_NUMERICA = 4,  // a new, blank numeric variable
};

struct ItemLista {
    int nOrigem = 0;
    int nIndice = 0;
};
