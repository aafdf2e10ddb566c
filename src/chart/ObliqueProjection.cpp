/*
 * Turns data triples into pixels. The constructor reduces depth length and angle to one pixel
 * offset; Project scales each coordinate by its own range and adds that offset in proportion to
 * depth. No method changes the stored geometry afterwards.
 */
#include "chart/ObliqueProjection.h"

#include <cmath>
#include <numbers>

ObliqueProjection::ObliqueProjection(double left, double top, double width, double height,
                                     ObliqueRange x, ObliqueRange y, ObliqueRange z,
                                     double depthLength, double angleDegrees)
    : m_left(left), m_top(top), m_width(width), m_height(height), m_x(x), m_y(y), m_z(z)
{
    const ObliquePoint m = Margins(depthLength, angleDegrees);
    m_dx = m.x;
    m_dy = m.y;
}

ObliquePoint ObliqueProjection::Margins(double depthLength, double angleDegrees)
{
    const double theta = angleDegrees * std::numbers::pi / 180.0;
    return {depthLength * std::cos(theta), depthLength * std::sin(theta)};
}

double ObliqueProjection::Unit(double value, ObliqueRange r)
{
    const double span = r.max - r.min;
    // An empty range maps every value to 0 instead of dividing by zero. Nothing is clamped: 15 in
    // the range 0 to 10 gives 1.5.
    return span != 0.0 ? (value - r.min) / span : 0.0;
}

ObliquePoint ObliqueProjection::Project(double x, double y, double z) const
{
    const double u = Unit(x, m_x);
    const double v = Unit(y, m_y);
    const double w = Unit(z, m_z);
    return {m_left + u * m_width + w * m_dx, m_top + m_height - v * m_height - w * m_dy};
}

ObliquePoint ObliqueProjection::DepthOffset() const
{
    return {m_dx, -m_dy};
}
