#pragma once

#include "report/rtfdoc/PageSetup.h"

#include <QDialog>

class QDoubleSpinBox;
class QPlainTextEdit;
class QPrinter;

// The report's page: four margins and the header and footer distances in
// millimetres (one decimal), the page header and footer texts, and the
// paper and printer through the system's page dialog.
class ReportPageSetupDialog : public QDialog
{
    Q_OBJECT

public:
    ReportPageSetupDialog(const rtf::PageSetup& page, QPrinter& printer, QWidget* parent = nullptr);

    // The page as edited; lengths back in twips.
    rtf::PageSetup Result() const;

    enum class Length { Left, Right, Top, Bottom, Header, Footer };
    void SetMillimetres(Length which, double mm);
    void SetHeaderText(const QString& text);
    void SetFooterText(const QString& text);

    // Opens the paper and printer dialog; the paper it chose is kept.
    void ChoosePaper();

    static int Twips(double mm);
    static double Millimetres(int twips);

private:
    QDoubleSpinBox* Box(Length which) const;

    rtf::PageSetup m_page;
    QPrinter& m_printer;
    QDoubleSpinBox* m_lengths[6];
    QPlainTextEdit* m_header;
    QPlainTextEdit* m_footer;
};
