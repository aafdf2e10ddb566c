#include "document/ListaVarCatalogue.h"

#include "modelfile/catalogue/CListaVariaveis.h"
#include "modelfile/catalogue/CataloguePath.h"

#include <utility>

ListaVarCatalogue::ListaVarCatalogue(std::filesystem::path file) : m_file(std::move(file)) {}

std::shared_ptr<CListaVariaveis> ListaVarCatalogue::open()
{
    // The folder is looked up at each open: the program sets it once at
    // start-up, possibly after the document services were made.
    auto catalogue
        = std::make_shared<CListaVariaveis>(m_file.empty() ? CatalogueDefaultPath() : m_file);
    if (catalogue->LastLoad() == CatalogueLoad::NotOpened)
        return nullptr;
    return catalogue;
}
