#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class MarkupElement;

// A static text area that shows one markup text (see MarkupElement), laid
// out in the whole widget. Text that does not parse as markup is shown as
// plain text, so a message is never lost.
class MarkupLabel : public QWidget
{
    Q_OBJECT

public:
    explicit MarkupLabel(const QString& markup = {}, QWidget* parent = nullptr);
    ~MarkupLabel() override;

    void SetMarkup(const QString& markup);
    QString Markup() const { return m_markup; }
    // What the reader sees: the markup's texts, or the plain text.
    QString Text() const;
    // Whether the current text parsed as markup.
    bool IsMarkup() const { return m_element != nullptr; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_markup;
    std::unique_ptr<MarkupElement> m_element;
};
