#pragma once

#include "document/ModelPropertiesSheet.h"
#include "document/ModelSheet.h"

#include <memory>

class CListaVariaveis;

// Makes the model property sheet for the document's new-model path and for
// the properties of a model (or of a spreadsheet range saved as one). Each
// sheet made here owns its CPropModelSheet and keeps the catalogue alive
// while it lives; it copies nothing into any model.
namespace ModelSheetFactory {

// The wizard (look 6), its identification preset to `preset`.
std::unique_ptr<ModelSheet> CreateNew(const dadoIdent& preset,
                                      std::shared_ptr<CListaVariaveis> catalogue);

// The sheet in the request's look, preset with its identification, table
// and password.
std::unique_ptr<ModelPropertiesSheet> CreateProperties(const PropertiesSheetRequest& request);

}  // namespace ModelSheetFactory
