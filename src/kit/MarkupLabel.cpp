/*
 * Shows markup through a parsed element tree and falls back to word-wrapped plain text whenever
 * m_element is null, a test that text, size hint and painting share.
 */
#include "kit/MarkupLabel.h"

#include "kit/MarkupElement.h"

#include <QPaintEvent>
#include <QPainter>

MarkupLabel::MarkupLabel(const QString& markup, QWidget* parent) : QWidget(parent)
{
    SetMarkup(markup);
}

// Defaulted here because destroying the unique_ptr needs the complete MarkupElement, which the
// header only declares.
MarkupLabel::~MarkupLabel() = default;

void MarkupLabel::SetMarkup(const QString& markup)
{
    m_markup = markup;
    m_element = MarkupElement::Parse(markup);
    if (m_element)
        m_element->SetBaseFont(font());
    updateGeometry();
    update();
}

QString MarkupLabel::Text() const
{
    return m_element ? m_element->PlainText() : m_markup;
}

QSize MarkupLabel::sizeHint() const
{
    if (!m_element)
        return fontMetrics().size(Qt::TextWordWrap, m_markup);
    // The height of 1e6 acts as no limit, so the result is what the wrapped text needs.
    return m_element->Measure(QSizeF(width() > 0 ? width() : 300, 1e6)).toSize();
}

QSize MarkupLabel::minimumSizeHint() const
{
    return QSize(0, fontMetrics().height());
}

void MarkupLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_element) {
        m_element->Render(painter, QRectF(rect()));
        return;
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_markup);
}
