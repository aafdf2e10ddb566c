#pragma once

#include <memory>

class CListaVariaveis;

// Opens the variable catalogue ("ListaVar.dat" in the program's data
// folder) for the model property sheet.
class VariableCatalogue
{
public:
    virtual ~VariableCatalogue() = default;

    // Null when the catalogue cannot be read (its reader has said why).
    virtual std::shared_ptr<CListaVariaveis> open() = 0;
};
