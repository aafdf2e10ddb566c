/*
 * Names the numeric string-table identifiers as 16-bit constants; being inline, they can be
 * included by many sources without clashing definitions.
 */
#pragma once

#include <QtGlobal>

// String-table entries of the report documents.
inline constexpr quint16 kIdsRelatorioDocumento = 102;
inline constexpr quint16 kIdsRelatorioAbrirFalhou = 40103;
inline constexpr quint16 kIdsRelatorioSalvarFalhou = 40104;
inline constexpr quint16 kIdsRelatorioPerdas = 40105;
inline constexpr quint16 kIdsProjecaoIncompativel = 40130;
inline constexpr quint16 kIdsGraficoIndisponivel = 40140;
inline constexpr quint16 kIdsAreaTransferenciaDialogo = 40142;
inline constexpr quint16 kIdsImagemInserirFalhou = 40143;
