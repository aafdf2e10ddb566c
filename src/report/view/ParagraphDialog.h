#pragma once

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;

// Alignment, indents (millimetres) and spacing (points) of the selected
// paragraphs. Values are exchanged in twips, the unit the report keeps.
class ParagraphDialog : public QDialog
{
    Q_OBJECT

public:
    struct Settings
    {
        Qt::Alignment alignment = Qt::AlignLeft;
        int leftTwips = 0;
        int rightTwips = 0;
        int firstLineTwips = 0;  // negative: a hanging first line
        int beforeTwips = 0;
        int afterTwips = 0;
    };

    explicit ParagraphDialog(const Settings& settings, QWidget* parent = nullptr);

    Settings Result() const;

    // As a user would set the fields.
    void SetAlignment(Qt::Alignment alignment);
    void SetLeftIndentMm(double mm);
    void SetRightIndentMm(double mm);
    void SetFirstLineIndentMm(double mm);
    void SetSpacingBeforePt(double pt);
    void SetSpacingAfterPt(double pt);

private:
    QComboBox* m_alignment;
    QDoubleSpinBox* m_left;
    QDoubleSpinBox* m_right;
    QDoubleSpinBox* m_firstLine;
    QDoubleSpinBox* m_before;
    QDoubleSpinBox* m_after;
};
