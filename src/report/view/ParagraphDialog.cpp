/*
 * Edits paragraph settings held in twips through fields in millimetres and points. The constructor
 * converts the given Settings into the fields, and Result converts the fields back with the same
 * factors, so both directions must keep using the same constant for a field. Nothing is applied
 * here: the caller reads Result once the dialog is accepted.
 */
#include "report/view/ParagraphDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

// 1440 twips to the inch, 25.4 mm to the inch; 20 twips to the point.
constexpr double kParagraphTwipsPerMm = 1440.0 / 25.4;
constexpr double kParagraphTwipsPerPoint = 20.0;
// The largest indent the report's reader keeps (22 inches).
constexpr double kMaxIndentMm = 31680 / kParagraphTwipsPerMm;
// In twips this is 1584 * 20 = 31680, the same length as the largest indent.
constexpr double kMaxSpacingPt = 1584.0;

// The order must match the items added to the combo box, since its index is used directly as the
// index here.
const Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};

QDoubleSpinBox* MakeSpin(QWidget* parent, double min, double max, double step, const QString& suffix)
{
    auto* spin = new QDoubleSpinBox(parent);
    spin->setRange(min, max);
    // One decimal means that a value set is rounded to tenths: 100 twips become 1.8 mm and are
    // read back as 102.
    spin->setDecimals(1);
    spin->setSingleStep(step);
    spin->setSuffix(suffix);
    return spin;
}

// Rounds to the nearest twip, since a plain cast would cut a product just below a whole number
// down by one. Negative first-line indents round the same way: -12.7 mm gives -720.
int ToTwips(double value, double twipsPerUnit)
{
    return static_cast<int>(std::lround(value * twipsPerUnit));
}

} // namespace

ParagraphDialog::ParagraphDialog(const Settings& settings, QWidget* parent)
    : QDialog(parent)
    , m_alignment(new QComboBox(this))
    , m_left(MakeSpin(this, 0, kMaxIndentMm, 1, QStringLiteral(" mm")))
    , m_right(MakeSpin(this, 0, kMaxIndentMm, 1, QStringLiteral(" mm")))
    , m_firstLine(MakeSpin(this, -kMaxIndentMm, kMaxIndentMm, 1, QStringLiteral(" mm")))
    , m_before(MakeSpin(this, 0, kMaxSpacingPt, 1, QStringLiteral(" pt")))
    , m_after(MakeSpin(this, 0, kMaxSpacingPt, 1, QStringLiteral(" pt")))
{
    setWindowTitle(QStringLiteral("Parágrafo"));
    m_alignment->addItems({QStringLiteral("Esquerda"), QStringLiteral("Centralizado"), QStringLiteral("Direita"),
                           QStringLiteral("Justificado")});
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Alinhamento:"), m_alignment);
    form->addRow(QStringLiteral("Recuo à &esquerda:"), m_left);
    form->addRow(QStringLiteral("Recuo à &direita:"), m_right);
    form->addRow(QStringLiteral("&Primeira linha:"), m_firstLine);
    form->addRow(QStringLiteral("Espaçamento &antes:"), m_before);
    form->addRow(QStringLiteral("Espaçamento de&pois:"), m_after);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Needs the combo box filled already, as an index can only be chosen among existing items.
    SetAlignment(settings.alignment);
    m_left->setValue(settings.leftTwips / kParagraphTwipsPerMm);
    m_right->setValue(settings.rightTwips / kParagraphTwipsPerMm);
    m_firstLine->setValue(settings.firstLineTwips / kParagraphTwipsPerMm);
    m_before->setValue(settings.beforeTwips / kParagraphTwipsPerPoint);
    m_after->setValue(settings.afterTwips / kParagraphTwipsPerPoint);
}

// Tests bits rather than equality, so vertical flags do not matter: Qt::AlignCenter selects index
// 1. With no horizontal flag known here the current choice stays, and with several the last in the
// table wins.
void ParagraphDialog::SetAlignment(Qt::Alignment alignment)
{
    for (int i = 0; i < static_cast<int>(std::size(kAlignments)); ++i)
        if (alignment & kAlignments[i])
            m_alignment->setCurrentIndex(i);
}

void ParagraphDialog::SetLeftIndentMm(double mm) { m_left->setValue(mm); }
void ParagraphDialog::SetRightIndentMm(double mm) { m_right->setValue(mm); }
void ParagraphDialog::SetFirstLineIndentMm(double mm) { m_firstLine->setValue(mm); }
void ParagraphDialog::SetSpacingBeforePt(double pt) { m_before->setValue(pt); }
void ParagraphDialog::SetSpacingAfterPt(double pt) { m_after->setValue(pt); }

ParagraphDialog::Settings ParagraphDialog::Result() const
{
    Settings out;
    // A combo box without a current item reports -1; max turns that into index 0, left alignment,
    // and keeps the array access in range.
    out.alignment = kAlignments[std::max(0, m_alignment->currentIndex())];
    out.leftTwips = ToTwips(m_left->value(), kParagraphTwipsPerMm);
    out.rightTwips = ToTwips(m_right->value(), kParagraphTwipsPerMm);
    out.firstLineTwips = ToTwips(m_firstLine->value(), kParagraphTwipsPerMm);
    out.beforeTwips = ToTwips(m_before->value(), kParagraphTwipsPerPoint);
    out.afterTwips = ToTwips(m_after->value(), kParagraphTwipsPerPoint);
    return out;
}
