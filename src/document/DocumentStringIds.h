#pragma once

#include <QtGlobal>

// String-table entries the model document and its commands show.
inline constexpr quint16 kIdsModeloProtegido = 147;
inline constexpr quint16 kIdsAcessoNegado = 361;
inline constexpr quint16 kIdsDadosInsuficientes = 510;
inline constexpr quint16 kIdsResultadosRLIncompativeis = 40101;
inline constexpr quint16 kIdsSalvarAlteracoes = 40102;
inline constexpr quint16 kIdsRelatorioAberto = 40120;
