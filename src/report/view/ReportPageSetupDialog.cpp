/*
 * Edits a copy of a page setup, showing its lengths in millimetres and giving them back in twips.
 * The constructor fills the fields from the setup, ChoosePaper writes the chosen paper into
 * m_page, and Result lays the fields over m_page, so the caller's setup is not touched. Six
 * lengths travel in one order, that of the Length enum, through the constructor's arrays,
 * m_lengths and Result's targets; a change to one must be made in all.
 */
#include "report/view/ReportPageSetupDialog.h"

#include "shell/UserPrompt.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// 1440 twips and 25.4 mm both make an inch, so a millimetre is about 56.69 twips.
constexpr double kTwipsPerMm = 1440.0 / 25.4;
// Beyond half an A3 page's long side no margin makes sense.
constexpr double kMaxMm = 210.0;

} // namespace

// Rounds to the nearest twip: 20 mm is 1133.86 and gives 1134.
int ReportPageSetupDialog::Twips(double mm)
{
    return static_cast<int>(std::lround(mm * kTwipsPerMm));
}

double ReportPageSetupDialog::Millimetres(int twips)
{
    return std::round(twips / kTwipsPerMm * 10.0) / 10.0;
}

ReportPageSetupDialog::ReportPageSetupDialog(const rtf::PageSetup& page, QPrinter& printer, QWidget* parent)
    : QDialog(parent)
    , m_page(page)
    , m_printer(printer)
    , m_header(new QPlainTextEdit(page.headerText, this))
    , m_footer(new QPlainTextEdit(page.footerText, this))
{
    setWindowTitle(QStringLiteral("Configurar Página"));
    const int values[6] = {page.left, page.right, page.top, page.bottom, page.header, page.footer};
    const char* names[6] = {"esquerda", "direita", "superior", "inferior", "cabecalho", "rodape"};
    for (int i = 0; i < 6; ++i) {
        auto* box = new QDoubleSpinBox(this);
        box->setObjectName(QString::fromLatin1(names[i]));
        box->setDecimals(1);
        box->setSingleStep(0.5);
        // The range comes before the value: a spin box starts with a maximum of 99.99 and would
        // cut a larger margin down to it.
        box->setRange(0.0, kMaxMm);
        box->setSuffix(QStringLiteral(" mm"));
        box->setValue(Millimetres(values[i]));
        m_lengths[i] = box;
    }
    auto* margins = new QGroupBox(QStringLiteral("Margens"), this);
    auto* marginForm = new QFormLayout(margins);
    marginForm->addRow(QStringLiteral("&Esquerda:"), m_lengths[0]);
    marginForm->addRow(QStringLiteral("&Direita:"), m_lengths[1]);
    marginForm->addRow(QStringLiteral("&Superior:"), m_lengths[2]);
    marginForm->addRow(QStringLiteral("&Inferior:"), m_lengths[3]);
    marginForm->addRow(QStringLiteral("Distância do &cabeçalho:"), m_lengths[4]);
    marginForm->addRow(QStringLiteral("Distância do &rodapé:"), m_lengths[5]);

    auto* texts = new QGroupBox(QStringLiteral("Cabeçalho e rodapé"), this);
    auto* textForm = new QFormLayout(texts);
    m_header->setObjectName(QStringLiteral("textoCabecalho"));
    m_footer->setObjectName(QStringLiteral("textoRodape"));
    for (QPlainTextEdit* edit : {m_header, m_footer}) {
        // Tab moves to the next field instead of typing a tab into the text.
        edit->setTabChangesFocus(true);
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 3 + 12);
    }
    textForm->addRow(QStringLiteral("Cabeçal&ho:"), m_header);
    textForm->addRow(QStringLiteral("Roda&pé:"), m_footer);
    auto* codes = new QLabel(QStringLiteral("&d data, &w título, &p página, &P total de páginas, "
                                            "&b separa esquerda, centro e direita"),
                             this);
    // Plain text keeps the codes from being read as markup.
    codes->setTextFormat(Qt::PlainText);
    codes->setWordWrap(true);
    textForm->addRow(codes);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The action role neither accepts nor rejects, so the dialog stays open after the paper is
    // chosen.
    QPushButton* paper = buttons->addButton(QStringLiteral("Papel e impressora…"), QDialogButtonBox::ActionRole);
    paper->setObjectName(QStringLiteral("papel"));
    connect(paper, &QPushButton::clicked, this, &ReportPageSetupDialog::ChoosePaper);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(margins);
    layout->addWidget(texts);
    layout->addWidget(buttons);
}

QDoubleSpinBox* ReportPageSetupDialog::Box(Length which) const
{
    return m_lengths[static_cast<int>(which)];
}

void ReportPageSetupDialog::SetMillimetres(Length which, double mm)
{
    Box(which)->setValue(mm);
}

void ReportPageSetupDialog::SetHeaderText(const QString& text) { m_header->setPlainText(text); }
void ReportPageSetupDialog::SetFooterText(const QString& text) { m_footer->setPlainText(text); }

// Cancelling leaves m_page as it was. QPageSize gives the size unturned, so landscape swaps the
// sides: A4's 595 x 842 points become 11900 x 16840 twips, kept as 16840 wide and 11900 high.
void ReportPageSetupDialog::ChoosePaper()
{
    QPageSetupDialog dialog(&m_printer, this);
    if (Prompt().RunDialog(dialog) != QDialog::Accepted)
        return;
    const QPageLayout layout = m_printer.pageLayout();
    const QSizeF points = layout.pageSize().size(QPageSize::Point);
    m_page.paperWidth = static_cast<int>(std::lround(points.width() * 20.0));
    m_page.paperHeight = static_cast<int>(std::lround(points.height() * 20.0));
    m_page.landscape = layout.orientation() == QPageLayout::Landscape;
    if (m_page.landscape)
        std::swap(m_page.paperWidth, m_page.paperHeight);
}

rtf::PageSetup ReportPageSetupDialog::Result() const
{
    rtf::PageSetup page = m_page;
    int* targets[6] = {&page.left, &page.right, &page.top, &page.bottom, &page.header, &page.footer};
    for (int i = 0; i < 6; ++i) {
        // A margin the user did not touch keeps its exact twips.
        const int before = *targets[i];
        // Both sides are rounded to one decimal, so an untouched box compares equal. A margin of
        // 1000 twips shown as 17.6 stays 1000, also when 17.6 is typed again; 17.7 stores 1003.
        if (Millimetres(before) != m_lengths[i]->value())
            *targets[i] = Twips(m_lengths[i]->value());
    }
    page.headerText = m_header->toPlainText();
    page.footerText = m_footer->toPlainText();
    return page;
}
