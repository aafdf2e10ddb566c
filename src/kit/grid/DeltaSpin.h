#pragma once

#include <QWidget>

class QToolButton;

// Two small arrow buttons side by side that step a view's choice: each
// click says -1 (left) or +1 (right). It keeps no position of its own.
class DeltaSpin : public QWidget
{
    Q_OBJECT

public:
    explicit DeltaSpin(QWidget* parent = nullptr);

    // Accepted for the callers' sake; the owner keeps the position.
    void SetRange(int lower, int upper);
    void SetToolTip(const QString& text) { setToolTip(text); }

    QToolButton* LeftButton() const { return m_left; }
    QToolButton* RightButton() const { return m_right; }

    QSize sizeHint() const override { return {28, 20}; }

signals:
    void deltaPos(int delta);

private:
    QToolButton* m_left;
    QToolButton* m_right;
};
