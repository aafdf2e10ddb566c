#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QHBoxLayout;
class QToolButton;
class RibbonGroup;

// One tab's page: its groups side by side. When they are wider than the
// page, arrow buttons at its ends scroll them sideways.
class RibbonPage : public QWidget
{
    Q_OBJECT

public:
    RibbonPage(int id, const QString& caption, QWidget* parent = nullptr);

    int Id() const { return m_id; }
    QString Caption() const { return m_caption; }

    RibbonGroup* AddGroup(int id, const QString& caption);
    const std::vector<RibbonGroup*>& Groups() const { return m_groups; }

    QToolButton* LeftArrow() const { return m_left; }
    QToolButton* RightArrow() const { return m_right; }
    int ScrollOffset() const { return m_offset; }
    void ScrollBy(int dx);
    // The groups' strip, which scrolls inside the page.
    QWidget* Strip() const { return m_strip; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
    int StripWidth() const;

    int m_id;
    QString m_caption;
    QWidget* m_strip;
    QHBoxLayout* m_layout;
    std::vector<RibbonGroup*> m_groups;
    QToolButton* m_left;
    QToolButton* m_right;
    int m_offset = 0;
};
