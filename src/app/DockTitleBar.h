#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// Title bar of a pane: the pane's title and one button, a pin that hides
// the tabbed group into the auto-hide bar, or a close button. Drawn in the
// theme's pane-title colours.
class DockTitleBar : public QWidget
{
    Q_OBJECT

public:
    enum class Button { Pin, Close };

    DockTitleBar(const QString& title, Button button, QWidget* parent = nullptr);

    QToolButton* ButtonWidget() const { return m_button; }
    void SetColors(const QColor& background, const QColor& text);

signals:
    void ButtonClicked();

private:
    QLabel* m_label;
    QToolButton* m_button;
};
