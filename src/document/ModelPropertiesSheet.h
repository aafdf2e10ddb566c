#pragma once

#include "core/modelrebuild/ModelRebuild.h"

#include <memory>

class CListaVariaveis;
class QDialog;

// What the model property sheet is shown with for an open model.
struct PropertiesSheetRequest {
    int look = 4;  // 4 the properties of a model, 6 a new model
    dadoIdent ident;
    dadoVariaveis variaveis;
    dadoSenha senha;
    // The variable catalogue for the sheet's lists; null when it could not
    // be opened.
    std::shared_ptr<CListaVariaveis> catalogue;
};

// The model property sheet for an open model: a modal dialog that, once
// accepted, holds the new identification, variable table, password and the
// list that maps the new variables to the old ones.
class ModelPropertiesSheet
{
public:
    virtual ~ModelPropertiesSheet() = default;

    virtual QDialog& dialog() = 0;
    virtual PropertySheetResult result() const = 0;
};
