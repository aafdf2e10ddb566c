#pragma once

#include "document/VariableCatalogue.h"

#include <filesystem>

// The program's variable catalogue: "ListaVar.dat" in the program's data
// folder (or the file given), read afresh at every open.
class ListaVarCatalogue : public VariableCatalogue
{
public:
    // The catalogue of the program's data folder, as it is at each open.
    ListaVarCatalogue() = default;
    explicit ListaVarCatalogue(std::filesystem::path file);

    // The catalogue as read: complete, or with the lists read before its
    // layout broke, or empty for a file that is no catalogue workbook. Null
    // when the file could not be opened; the reader has reported why.
    std::shared_ptr<CListaVariaveis> open() override;

private:
    std::filesystem::path m_file; // empty: the program's data folder
};
