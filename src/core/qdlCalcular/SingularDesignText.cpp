/*
 * Turns enabled positions into variable names and picks the sentence by how many names were found:
 * none, one or several. The names are converted to UTF-8 before they are joined to the text.
 */
#include "core/qdlCalcular/SingularDesignText.h"

#include "core/model/WideText.h"
#include "core/model/dadoModelo.h"

std::string SingularDesignText(const dadoModelo& model, const std::vector<int>& positions)
{
    std::vector<std::string> names;
    for (int position : positions) {
        const int index = model.GetEnabledVarIndex(position);
        // Guards the lookup in Nome, so a position without a valid index adds no name.
        if (index >= 0 && index < static_cast<int>(model.m_Variaveis.Nome.size())) {
            names.push_back(WideText::ToUtf8(model.m_Variaveis.Nome[static_cast<size_t>(index)]));
        }
    }
    const std::string tail = " nesta combinação de transformações.";
    if (names.empty()) {
        return "As variáveis independentes são linearmente dependentes" + tail;
    }
    if (names.size() == 1) {
        return "A variável " + names[0] + " é constante" + tail;
    }
    std::string list = names[0];
    for (size_t i = 1; i < names.size(); ++i) {
        // The last name is joined with " e ", the others with a comma: two names give "a e b",
        // three give "a, b e c".
        list += (i + 1 == names.size() ? " e " : ", ") + names[i];
    }
    return "As variáveis " + list + " são linearmente dependentes" + tail;
}
