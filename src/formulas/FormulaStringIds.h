#pragma once

#include <QtGlobal>

// String-table entries the formula dialog shows.
inline constexpr quint16 kIdsVariaveisNumericas = 295;
inline constexpr quint16 kIdsFormulaFecheOperacao = 40720;
inline constexpr quint16 kIdsFormulaDadosInconsistentes = 40721;
inline constexpr quint16 kIdsFormulaApagaResultados = 40722;
