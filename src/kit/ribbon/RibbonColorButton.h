#pragma once

#include "kit/ribbon/RibbonButton.h"

#include <QColor>

// A small split button with a bar of the colour it applies under its icon;
// the arrow opens the colour popup.
class RibbonColorButton : public RibbonButton
{
    Q_OBJECT

public:
    explicit RibbonColorButton(const QColor& color, QWidget* parent = nullptr);
    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};
