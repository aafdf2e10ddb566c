/*
 * Extends a horizontal header downwards and lays line edits over the added strip. Reconstruir
 * makes the boxes, SetBarraVisivel switches the strip on or off, and Posicionar fits each box to
 * its section. Resizes, moves, geometry changes and paints all lead to Posicionar, so no box keeps
 * a position of its own. Typed text leaves through filtroAlterado with the logical column; the
 * header itself filters nothing.
 */
#include "dataedit/FilterBarHeader.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>

FilterBarHeader::FilterBarHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(true);
    connect(this, &QHeaderView::sectionResized, this, [this] { Posicionar(); });
    connect(this, &QHeaderView::sectionMoved, this, [this] { Posicionar(); });
    connect(this, &QHeaderView::geometriesChanged, this, [this] { Posicionar(); });
}

FilterBarHeader::~FilterBarHeader() = default;

int FilterBarHeader::AlturaBarra() const
{
    // Zero while hidden, so the size hint, the caption area and the box layout all fall back to a
    // plain header without separate cases.
    return m_visivel ? fontMetrics().height() + 10 : 0;
}

QSize FilterBarHeader::sizeHint() const
{
    QSize tamanho = QHeaderView::sizeHint();
    tamanho.rheight() += AlturaBarra();
    return tamanho;
}

void FilterBarHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The captions keep the top; the boxes cover the bar below them.
    QHeaderView::paintSection(painter, rect.adjusted(0, 0, 0, -AlturaBarra()), logicalIndex);
}

void FilterBarHeader::SetBarraVisivel(bool visivel, const QString& prompt)
{
    m_visivel = visivel;
    m_prompt = prompt;
    for (QLineEdit* caixa : m_caixas)
        if (caixa) {
            caixa->setPlaceholderText(prompt);
            caixa->setVisible(visivel);
        }
    updateGeometry();
    // The view lays its viewport out again under the taller header.
    if (auto* vista = qobject_cast<QAbstractItemView*>(parentWidget()))
        QMetaObject::invokeMethod(vista, "updateGeometries");
    Posicionar();
}

void FilterBarHeader::Reconstruir(const std::vector<bool>& comFiltro)
{
    for (QLineEdit* caixa : m_caixas)
        delete caixa;
    // The old pointers are replaced by nulls here, before Posicionar walks the vector again;
    // columns without a filter keep the null that Caixa returns.
    m_caixas.assign(comFiltro.size(), nullptr);
    for (std::size_t c = 0; c < comFiltro.size(); ++c) {
        if (!comFiltro[c])
            continue;
        auto* caixa = new QLineEdit(this);
        caixa->setPlaceholderText(m_prompt);
        caixa->setFrame(false);
        caixa->setClearButtonEnabled(true);
        caixa->setVisible(m_visivel);
        // The captured number is the logical column, so the signal still names the right one after
        // the user drags sections about.
        const int coluna = static_cast<int>(c);
        connect(caixa, &QLineEdit::textChanged, this,
                [this, coluna](const QString& texto) { emit filtroAlterado(coluna, texto); });
        m_caixas[c] = caixa;
    }
    Posicionar();
}

QLineEdit* FilterBarHeader::Caixa(int coluna) const
{
    return coluna >= 0 && static_cast<std::size_t>(coluna) < m_caixas.size()
               ? m_caixas[static_cast<std::size_t>(coluna)]
               : nullptr;
}

void FilterBarHeader::SetTexto(int coluna, const QString& texto)
{
    // setText raises textChanged when the text differs, so a text set here also reaches the
    // listeners of filtroAlterado.
    if (QLineEdit* caixa = Caixa(coluna))
        caixa->setText(texto);
}

void FilterBarHeader::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    Posicionar();
}

bool FilterBarHeader::viewportEvent(QEvent* event)
{
    // A horizontal scroll moves the sections by the header's offset, which
    // announces nothing else.
    const bool tratado = QHeaderView::viewportEvent(event);
    // Runs on every paint, which is affordable because Posicionar touches only boxes whose
    // geometry or visibility differs; unconditional changes here could keep asking for new paints.
    if (event->type() == QEvent::Paint)
        Posicionar();
    return tratado;
}

void FilterBarHeader::Posicionar()
{
    const int altura = AlturaBarra();
    const int topo = height() - altura;
    for (std::size_t c = 0; c < m_caixas.size(); ++c) {
        QLineEdit* caixa = m_caixas[c];
        if (!caixa)
            continue;
        const int coluna = static_cast<int>(c);
        // The count() test comes first, since the boxes may outnumber the sections while the model
        // is changing.
        const bool mostrar = m_visivel && coluna < count() && !isSectionHidden(coluna) && sectionSize(coluna) > 0;
        if (mostrar) {
            // One pixel is left free on each side: a section at 100 that is 80 wide gets a box at
            // 101, 78 wide.
            const QRect area(sectionViewportPosition(coluna) + 1, topo + 1, sectionSize(coluna) - 2, altura - 2);
            if (caixa->geometry() != area)
                caixa->setGeometry(area);
        }
        // isVisibleTo asks about the box relative to the header, so the comparison also holds
        // while the header itself is not on screen; isVisible would be false then.
        if (caixa->isVisibleTo(this) != mostrar)
            caixa->setVisible(mostrar);
    }
}
