/*
 * Shows one tip at a time and keeps the reader's place between runs. The constructor loads the
 * tips before it builds the widgets, then calls ShowTip with the index kept in the profile; the
 * "Próxima dica" button reaches the same ShowTip through ShowNextTip. ShowTip hands the text to
 * the view and stores the index of the tip after it, so the profile stays one tip ahead of the
 * screen. The check box is written back in done, when the dialog ends.
 */
#include "app/startup/TipOfTheDayDialog.h"

#include "app/ShellContext.h"
#include "kit/MarkupElement.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kIndexKey = QStringLiteral("Tip/Index");
const QString kStartupKey = QStringLiteral("Tip/StartUp");

// QSettings objects with the same organization and application share their values, so what one
// short-lived object writes is seen by the next one opened.
std::unique_ptr<QSettings> OpenProfile()
{
    return std::make_unique<QSettings>(QString::fromUtf8(ShellContext::kOrganization),
                                       QString::fromUtf8(ShellContext::kApplication));
}

} // namespace

// Draws one tip: markup through the markup engine, anything else (or
// markup that does not parse) as plain wrapped text.
class TipView : public QWidget
{
public:
    explicit TipView(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("tipText"));
        setMinimumSize(360, 120);
        // paintEvent draws only the tip itself; the white behind it comes from this fill and the
        // palette's Window colour.
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

    void SetTip(const QString& tip)
    {
        m_text = tip;
        // The old markup has to go first: paintEvent prefers m_markup to m_text, so markup left
        // here would hide a plain tip.
        m_markup.reset();
        if (tip.startsWith(QLatin1Char('<'))) {
            m_markup = MarkupElement::Parse(tip);
            if (m_markup)
                m_markup->SetBaseFont(font());
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRectF area = QRectF(rect()).adjusted(8, 8, -8, -8);
        if (m_markup)
            m_markup->Render(painter, area);
        else
            painter.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_text);
    }

private:
    QString m_text;
    std::unique_ptr<MarkupElement> m_markup;
};

TipOfTheDayDialog::TipOfTheDayDialog(const std::filesystem::path& tipsFile, QWidget* parent)
    : QDialog(parent)
    , m_tips(LoadTips(tipsFile))
{
    setWindowTitle(QStringLiteral("Dica do Dia"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Você sabia..."), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);
    layout->addWidget(heading);
    m_view = new TipView(this);
    layout->addWidget(m_view, 1);

    auto* bottom = new QHBoxLayout;
    m_startup = new QCheckBox(QStringLiteral("Mostrar dicas ao iniciar"), this);
    m_startup->setChecked(ShowAtStartup());
    bottom->addWidget(m_startup);
    bottom->addStretch(1);
    auto* next = new QPushButton(QStringLiteral("Próxima dica"), this);
    next->setObjectName(QStringLiteral("nextTip"));
    auto* close = new QPushButton(QStringLiteral("Fechar"), this);
    close->setObjectName(QStringLiteral("closeTip"));
    close->setDefault(true);
    bottom->addWidget(next);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    connect(next, &QPushButton::clicked, this, &TipOfTheDayDialog::ShowNextTip);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // The stored index can lie outside the list when the tips have become fewer: 5 stored with 3
    // tips starts again at tip 0.
    const int stored = OpenProfile()->value(kIndexKey, 0).toInt();
    ShowTip(stored >= 0 && stored < m_tips.size() ? stored : 0);
}

QStringList TipOfTheDayDialog::FallbackTips()
{
    return {QStringLiteral("O arquivo de dica está faltando!"),
            QStringLiteral("Reinstale o Ameldo para corrigir este problema."),
            QStringLiteral("<TextBlock>You can use <Bold>Markup</Bold> feature in "
                           "<Run Foreground='Red'>TipOfTheDay</Run> dialog</TextBlock>")};
}

QStringList TipOfTheDayDialog::LoadTips(const std::filesystem::path& tipsFile)
{
    QFile file(QString::fromStdString(tipsFile.string()));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return FallbackTips();
    QStringList tips;
    // Lines that are blank after trimming are dropped, so a file of blank lines ends in the
    // fallback tips just like an unreadable one.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString tip = line.trimmed();
        if (!tip.isEmpty())
            tips.push_back(tip);
    }
    return tips.isEmpty() ? FallbackTips() : tips;
}

bool TipOfTheDayDialog::ShowAtStartup()
{
    return OpenProfile()->value(kStartupKey, true).toBool();
}

QString TipOfTheDayDialog::CurrentTip() const
{
    // value() gives an empty string for an index outside the list, where at() would not allow one.
    return m_tips.value(m_index);
}

QWidget* TipOfTheDayDialog::TipWidget() const
{
    return m_view;
}

// With three tips, showing index 2 stores (2 + 1) % 3 = 0, so the round begins again. The test for
// an empty list keeps the modulo from dividing by zero.
void TipOfTheDayDialog::ShowTip(int index)
{
    m_index = index;
    m_view->SetTip(CurrentTip());
    // The next start (or the next showing) begins with the following tip.
    OpenProfile()->setValue(kIndexKey, m_tips.isEmpty() ? 0 : (index + 1) % m_tips.size());
}

void TipOfTheDayDialog::ShowNextTip()
{
    if (!m_tips.isEmpty())
        ShowTip((m_index + 1) % m_tips.size());
}

// QDialog's accept and reject both end here, so the check box is saved whether the user presses
// "Fechar" or Escape.
void TipOfTheDayDialog::done(int result)
{
    OpenProfile()->setValue(kStartupKey, m_startup->isChecked());
    QDialog::done(result);
}
