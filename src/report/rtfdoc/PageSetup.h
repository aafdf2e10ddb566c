#pragma once

#include <QString>

namespace rtf {

// The page of a report, kept by the report document beside its text (a
// QTextDocument has no page margins). Lengths in twips.
struct PageSetup {
    // The model's default margins, 20, 15, 10 and 10 mm; header and footer
    // 1 cm from the page edge; A4 portrait.
    int left = 1134;
    int right = 850;
    int top = 567;
    int bottom = 567;
    int header = 567;
    int footer = 567;
    int paperWidth = 11906;
    int paperHeight = 16838;
    bool landscape = false;
    // Page header and footer format texts with their & codes.
    QString headerText;
    QString footerText;

    bool operator==(const PageSetup&) const = default;
};

}  // namespace rtf
