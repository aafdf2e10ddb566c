// No number text of the program reads "nan" or "inf": every formatter
// writes "Erro" for NaN, +inf and -inf.
#include "document/CFitRNLDlg.h"
#include "document/rna/COScopeCtrl.h"
#include "document/rna/WeightsListing.h"
#include "core/stats/AnovaRows.h"
#include "core/model/NumberText.h"

#include "support/TestApplication.h"
#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <limits>
#include <string>

namespace {

// Both infinities are listed because a check against an upper limit alone would let -inf through.
const double kNonFinite[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};

// Pairs a label for the failure message with a callable that brings each formatter's result, be it
// std::wstring, std::string, an output argument or a control's label, to a QString, so that one
// loop can compare them.
struct Formatter {
    const char* name;
    std::function<QString(double)> text;
};

TEST(NonFiniteText, EveryFormatterWritesErro)
{
    EnsureTestApplication();
    // Resets the number format first, so that a format left by another test in the same process
    // cannot reach the calls that take no NumberFormat argument.
    SetNumberFormat(NumberFormat{});
    // The last table entry captures this object by reference, so it must be declared before the
    // table and outlive it.
    COScopeCtrl scope;
    // Thirteen entries times three values make 39 comparisons. The two anovaRows entries put the
    // value into one argument, keep the others finite and read the one cell it ends up in.
    const Formatter formatters[] = {
        {"FormatNumber", [](double v) { std::wstring t; FormatNumber(t, v, 2); return QString::fromStdWString(t); }},
        {"FormatNumberPct", [](double v) { std::wstring t; FormatNumberPct(t, v, 2, 1); return QString::fromStdWString(t); }},
        {"FormatFixed", [](double v) { return QString::fromStdWString(FormatFixed(v, 6, L",")); }},
        {"FormatPrintf %f", [](double v) { return QString::fromStdWString(FormatPrintf(v, "%8.7f", L',')); }},
        {"FormatPrintf %G", [](double v) { return QString::fromStdWString(FormatPrintf(v, "%-9.4G", L',')); }},
        {"FormatPrintf %e", [](double v) { return QString::fromStdWString(FormatPrintf(v, "%e", L',')); }},
        {"FormatPrintf %d", [](double v) { return QString::fromStdWString(FormatPrintf(v, "%3.2d", L',')); }},
        {"FormatPrintf many", [](double v) { return QString::fromStdWString(FormatPrintf("%2.4f", v)); }},
        {"FormatEditNumber", [](double v) { return QString::fromStdWString(FormatEditNumber(v, NumberFormat{})); }},
        {"CFitRNLDlg::SixDecimals", [](double v) { return CFitRNLDlg::SixDecimals(v); }},
        {"anovaRows sum of squares", [](double v) { return QString::fromStdString(anovaRows(v, 1.0, 2.0, 2, 10, ',')[1][1]); }},
        {"anovaRows F", [](double v) { return QString::fromStdString(anovaRows(1.0, 2.0, v, 2, 10, ',')[0][4]); }},
        {"COScopeCtrl labels", [&scope](double v) { scope.SetValueRange(v, 1.0, 3); return scope.LowerLabel(); }},
    };
    for (const Formatter& f : formatters)
        for (double v : kNonFinite)
            EXPECT_EQ(f.text(v), QStringLiteral("Erro")) << f.name << " of " << v;

    // The weights listing: every non-finite weight is "Erro".
    NEWMAT::Matrix w(1, 3);
    // NEWMAT counts rows and columns from 1 with this operator, so the three weights fill columns
    // 1 to 3.
    w(1, 1) = kNonFinite[0];
    w(1, 2) = kNonFinite[1];
    w(1, 3) = kNonFinite[2];
    const QString listing = WeightsListing(QStringLiteral("W1"), w);
    EXPECT_EQ(listing.count(QStringLiteral("Erro")), 3) << listing.toStdString();
    // Ignoring case also catches spellings such as "NaN" or "INF" anywhere in the listing.
    EXPECT_FALSE(listing.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    EXPECT_FALSE(listing.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
}

}  // namespace
