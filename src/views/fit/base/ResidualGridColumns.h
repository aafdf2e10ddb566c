#pragma once

#include <QtCore/qnamespace.h>

#include <span>

class ResultGrid;

// A column of a result page's grid: caption (UTF-8), width, alignment.
struct ResultColumnSpec {
    const char* caption;
    int width;
    Qt::Alignment alignment;
};

// The columns the residual and goodness-of-fit pages share, in their order:
// one caption text for both.
inline constexpr ResultColumnSpec kResidualColumns[] = {
    {"Dados", 20, Qt::AlignHCenter},
    {"Observado", 50, Qt::AlignRight},
    {"Estimado", 50, Qt::AlignRight},
    {"Resíduo", 40, Qt::AlignRight},
    {"Resíduo Relativo", 40, Qt::AlignRight},
    {"Residuo/DP Estimativa", 60, Qt::AlignRight},
    {"Residuo/DP Regressão", 60, Qt::AlignRight},
};

// Appends the columns numbered from firstIndex on; returns the next number.
int AddResultColumns(ResultGrid& grid, std::span<const ResultColumnSpec> columns, int firstIndex = 0);
