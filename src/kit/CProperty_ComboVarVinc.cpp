/*
 * Lists the names of a model's non-text variables as check items; a null model leaves the list
 * empty.
 */
#include "kit/CProperty_ComboVarVinc.h"

#include "core/model/dadoVariaveis.h"
#include "core/model/VariableKind.h"

CProperty_ComboVarVinc::CProperty_ComboVarVinc(const dadoVariaveis* variaveis, const QString& name,
                                               const QString& description)
    : PropertyValue(name, description, PropertyCell::Kind::CheckList, PropertyCell::Kind::CheckList)
{
    if (variaveis) {
        qint64 position = 0;
        for (std::size_t j = 0; j < variaveis->Nome.size(); ++j) {
            // A variable with no entry in Tipo counts as numeric. With the second of three
            // variables being text, the other two get data 0 and 1, not 0 and 2.
            const bool texto = static_cast<Eigen::Index>(j) < variaveis->Tipo.size() &&
                               IsTextCode(variaveis->Tipo(static_cast<Eigen::Index>(j)));
            if (!texto)
                ActiveCell()->AddItem(QString::fromStdWString(variaveis->Nome[j]), position++);
        }
    }
    ValueDefaultFromActive();
}
