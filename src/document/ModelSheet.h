#pragma once

#include "core/model/dadoIdent.h"
#include "core/model/dadoSenha.h"
#include "core/model/dadoVariaveis.h"

class QDialog;

// The model property sheet as a new model sees it: a modal dialog that,
// once accepted, holds the identification, the variable table and the
// password of the model to create.
class ModelSheet
{
public:
    virtual ~ModelSheet() = default;

    virtual QDialog& dialog() = 0;
    virtual dadoIdent ident() const = 0;
    virtual dadoVariaveis variaveis() const = 0;
    virtual dadoSenha senha() const = 0;
};
