#pragma once
// Our own painting on top of a QChart, in chart coordinates: contiguous
// histogram bars and per-point label texts, which Qt Charts cannot draw.
// Positions come from QChart::mapToPosition at paint time, so the overlay
// follows every layout: on screen and in every render.
#include "chart/ChartState.h"

#include <QGraphicsObject>
#include <QPainterPath>

#include <vector>

class ChartSync;

class ChartOverlay : public QGraphicsObject {
    Q_OBJECT
public:
    enum class Layer { BelowSeries, AboveSeries };

    ChartOverlay(ChartSync* sync, Layer layer);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Called after every sync.
    void Refresh();

    // Value labels of the applied state as laid out now: visible ones only,
    // and of labels that would overlap the first only.
    static std::vector<ChartMarkLabel> Labels(const ChartSync& sync);
    // Position of point k of series s in chart coordinates as laid out now.
    static QPointF PointPosition(const ChartSync& sync, std::size_t s, std::size_t k);
    // Marker outline of a pointer style, diameter d, centred on 0.
    static QPainterPath MarkerPath(long style, double d);

private:
    void PaintBars(QPainter* painter) const;
    void PaintMarkers(QPainter* painter) const;
    void PaintDepthFrame(QPainter* painter) const;
    void Paint3DPoints(QPainter* painter) const;
    void PaintLabels(QPainter* painter) const;

    ChartSync* m_sync;
    Layer m_layer;
};
