#pragma once

#include <QToolButton>

// A ribbon button drawn the ribbon's way: large (icon over up to two lines
// of text, taking a whole column) or small (icon beside the text, a third
// of a column). Popup modes come from QToolButton: instant popup for popups,
// a separate arrow for split buttons.
class RibbonButton : public QToolButton
{
    Q_OBJECT

public:
    explicit RibbonButton(bool large, QWidget* parent = nullptr);

    bool IsLarge() const { return m_large; }
    // Icon edge at scale 1 is 32 (large) or 16 (small).
    void SetIconScale(double scale);
    // Height of a small control row; a large button takes three.
    void SetRowHeight(int height);

    // Where the icon is painted, in widget coordinates.
    QRect IconRect() const;
    // The text shown: mnemonics removed, large buttons broken in two lines.
    QStringList Lines() const;
    // Where line (from 0) of the text is painted, as wide as its glyphs.
    QRect LineRect(int line) const;
    // Where the popup's arrow is painted; empty without one.
    QRect ArrowRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void PaintBackground(QPainter& painter);
    void PaintArrow(QPainter& painter);
    bool HasArrow() const;
    // The width a split button's arrow or a two-line popup's arrow takes at
    // the right.
    int ArrowWidth() const;

private:
    bool m_large;
    double m_scale = 1.0;
    int m_rowHeight = 22;
};
