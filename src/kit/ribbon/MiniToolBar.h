/*
 * Declares a floating tool window that keeps its added controls in a list and signals when it has
 * been shown.
 */
#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class QAction;
class QHBoxLayout;

// A small floating bar of formatting controls shown near the mouse, one row.
class MiniToolBar : public QFrame
{
    Q_OBJECT

public:
    MiniToolBar(int id, const QString& title, int width, QWidget* parent = nullptr);

    int Id() const { return m_id; }
    QString Title() const { return windowTitle(); }

    void AddWidget(QWidget* widget);
    QWidget* AddButton(QAction* action);
    const QList<QWidget*>& Controls() const { return m_controls; }

    void ShowAt(const QPoint& globalPos);

signals:
    // Emitted at the end of ShowAt, when the bar is already placed and visible.
    void ShownAt(const QPoint& globalPos);

private:
    int m_id;
    QHBoxLayout* m_layout;
    QList<QWidget*> m_controls;
};
