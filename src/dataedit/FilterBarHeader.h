#pragma once

#include <QHeaderView>

#include <vector>

class QLineEdit;

// A column header with a filter bar under its captions: one text box per
// column, kept under its section as columns are resized, moved or scrolled.
// Columns listed as without a filter get no box.
class FilterBarHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit FilterBarHeader(QWidget* parent = nullptr);
    ~FilterBarHeader() override;

    // Shows or hides the bar; prompt is shown in an empty box.
    void SetBarraVisivel(bool visivel, const QString& prompt);
    bool BarraVisivel() const { return m_visivel; }
    // Empty boxes for the columns again, one for each column comFiltro marks.
    void Reconstruir(const std::vector<bool>& comFiltro);
    // The box of a column, or null.
    QLineEdit* Caixa(int coluna) const;
    // A column's text, set without waiting for the user.
    void SetTexto(int coluna, const QString& texto);

    QSize sizeHint() const override;

signals:
    void filtroAlterado(int coluna, const QString& texto);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int AlturaBarra() const;
    void Posicionar();

    std::vector<QLineEdit*> m_caixas; // by logical column; null: no filter
    QString m_prompt;
    bool m_visivel = false;
};
