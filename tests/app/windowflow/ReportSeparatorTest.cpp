// The model report as the client reads it: one decimal separator, the
// user's, in every number (the printf-formatted ones included).
#include "../../report/model/ReportReadBack.h"

#include "document/CAmeldoDoc.h"
#include "document/ListaVarCatalogue.h"
#include "core/model/NumberText.h"
#include "report/model/ModelReportBuilder.h"
#include "support/report/ReportModelFixtures.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>

#include <memory>

using namespace reporttest;

TEST(ModelReportNumbers, EveryNumberHasTheUsersDecimalSeparator)
{
    const NumberFormat before = CurrentNumberFormat();
    NumberFormat format;
    format.decimal = L",";
    format.thousands = L".";
    SetNumberFormat(format);
    for (ReportFit fit : {ReportFit::Linear, ReportFit::Ln}) {
        DocumentServices services;
        services.catalogue = std::make_shared<ListaVarCatalogue>(CommittedCatalogue());
        CAmeldoDoc doc(std::move(services));
        FillReportDocument(doc, fit);
        ModelReportBuilder builder({&doc, QLocale(QLocale::Portuguese, QLocale::Brazil)});
        ASSERT_EQ(builder.CanReport(), ReportStatus::Ok);
        const ReadBack back = Read(builder.WriteModelReport());
        const QString text = back.document->toPlainText();
        // "0.9558122", "59.90", "-7.911144626": a point between digits is a
        // decimal point here (the thousands are grouped with points only in
        // numbers of four or more integer digits, "1.890,41").
        const QRegularExpression point(QStringLiteral("(?<![\\d.])\\d{1,3}\\.\\d+(?![\\d.,])"));
        QStringList found;
        for (auto it = point.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        EXPECT_TRUE(found.isEmpty()) << found.join(u' ').toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("0,9558122")) || text.contains(QStringLiteral("0,9577511")));
    }
    SetNumberFormat(before);
}
