#pragma once

#include "kit/ribbon/RibbonButton.h"

#include <QColor>

// A small split button with a bar of the colour it applies under its icon;
// the arrow opens the colour popup. An update of its command may give the
// colour to show (the colour the command applies next).
class RibbonColorButton : public RibbonButton
{
    Q_OBJECT

public:
    explicit RibbonColorButton(const QColor& color, QWidget* parent = nullptr);
    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowActionColor(QAction* action);

    QColor m_color;
};
