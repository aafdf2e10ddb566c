#pragma once

#include <string>
#include <vector>

struct dadoModelo;

// The user's message (UTF-8) for a design refused as singular, naming the
// regressors in the dependence by their enabled positions in model:
// "As variáveis a, b e c são linearmente dependentes nesta combinação de
// transformações."; a single position is a column left constant ("A variável
// a é constante nesta combinação de transformações."); none known, the
// regressors as a whole. A position without a variable is left out.
std::string SingularDesignText(const dadoModelo& model, const std::vector<int>& positions);
