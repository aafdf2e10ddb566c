/*
 * Gives numeric string-table ids names usable at compile time; as inline constants they can be
 * included by several sources without clashing definitions.
 */
#pragma once

#include <QtGlobal>

// String-table entries of the micronumerosity, outliers and linearisation
// dialogs.
inline constexpr quint16 kIdsSelecioneVariavelAjuste = 363;
inline constexpr quint16 kIdsMicroNaoAnalisadas = 40580;
inline constexpr quint16 kIdsMicroVariavelNaoAnalisada = 40581;
inline constexpr quint16 kIdsMicroSelecioneVariavel = 40582;
inline constexpr quint16 kIdsMicroSemDados = 40583;
inline constexpr quint16 kIdsLinearPassosInvalidos = 40584;
inline constexpr quint16 kIdsLinearAjusteImpossivel = 40585;
