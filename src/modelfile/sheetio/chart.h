#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modelfile/sheetio/style.h"

namespace sheetio {

// A block of cells a chart reads its numbers from (1-based, both corners
// included). The sheet is named, since a chart may plot another sheet's data.
struct ChartRange {
    std::string sheet;
    std::uint32_t firstRow = 1;
    std::uint32_t firstCol = 1;
    std::uint32_t lastRow = 1;
    std::uint32_t lastCol = 1;
};

struct ChartSeries {
    std::optional<std::string> name;
    ChartRange x;
    ChartRange y;
    // Markers only, unless the points are joined by straight lines.
    bool lines = false;
    Colour colour;
    // A least-squares line through the points, with its equation and R²
    // shown and no forecast either way.
    bool linearTrendLine = false;
};

struct ChartAxis {
    std::optional<double> min;
    std::optional<double> max;
    std::string numberFontName; // empty: the program's default
    Colour numberFontColour;
    std::string numberFormat; // empty: the numbers' own format
    Colour lineColour;
};

struct ChartFrame {
    bool border = true; // false: no border line at all
    Colour borderColour;
    double borderWidth = 0.75; // points
    Colour fill;               // absent: the program's default fill
};

// The one chart kind the program writes: an XY scatter of one or more
// series, placed on its sheet with its top-left corner at (row, col) and
// its size given as a scale of the 480 x 288 pixel default.
struct ScatterChart {
    std::vector<ChartSeries> series;
    ChartAxis xAxis;
    ChartAxis yAxis;
    ChartFrame plotArea;
    ChartFrame chartArea;
    bool legend = true;
    // Absent: no title at all (spreadsheet programs otherwise show the name
    // of a single series as one).
    std::optional<std::string> title;
    // Plots cells of hidden rows and columns too; spreadsheet programs
    // otherwise leave them out.
    bool showHiddenData = false;

    std::uint32_t row = 1;
    std::uint32_t col = 1;
    double xScale = 1.0;
    double yScale = 1.0;
};

} // namespace sheetio
