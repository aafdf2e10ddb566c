#pragma once
// Oblique projection of 3-D points onto the chart: the front face F is the
// plot area, the depth axis recedes from it by L pixels at angle θ.
//   u, v, w = x, y, z scaled to [0, 1] by the bottom, left and depth ranges
//   px = F.left + u·F.width + w·L·cos θ
//   py = F.bottom − v·F.height − w·L·sin θ
#include "VexChart_export.h"

struct ObliqueRange {
    double min = 0.0;
    double max = 1.0;
};

struct ObliquePoint {
    double x = 0.0;
    double y = 0.0;
};

class VEXCHART_EXPORT ObliqueProjection {
public:
    // Front face in pixels (y grows downwards), depth length L in pixels,
    // angle in degrees.
    ObliqueProjection(double left, double top, double width, double height, ObliqueRange x,
                      ObliqueRange y, ObliqueRange z, double depthLength, double angleDegrees);

    ObliquePoint Project(double x, double y, double z) const;
    // Offset of the far face from the front one: (L·cos θ, −L·sin θ).
    ObliquePoint DepthOffset() const;
    // Extra right and top margins the chart needs for the far face.
    static ObliquePoint Margins(double depthLength, double angleDegrees);

private:
    static double Unit(double value, ObliqueRange r);

    double m_left;
    double m_top;
    double m_width;
    double m_height;
    ObliqueRange m_x;
    ObliqueRange m_y;
    ObliqueRange m_z;
    double m_dx;
    double m_dy;
};
