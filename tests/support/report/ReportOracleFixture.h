#pragma once

// What every LibreOffice check of the model report starts from: skipped when
// LibreOffice or poppler is missing, a private TMPDIR and a folder for the
// converted files, and the Brazilian separators the users have.

#include "document/CAmeldoDoc.h"
#include "document/ListaVarCatalogue.h"
#include "core/model/NumberText.h"
#include "support/TempEnvironmentGuard.h"
#include "support/oracle/Oracle.h"
#include "support/report/ReportModelFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class ReportOracleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AMELDO_SKIP_WITHOUT_SOFFICE();
        ASSERT_TRUE(m_dir.isValid());
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        SetNumberFormat(format);
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // An empty model document with the committed variable catalogue.
    static std::unique_ptr<CAmeldoDoc> NewReportDocument()
    {
        DocumentServices services;
        services.catalogue = std::make_shared<ListaVarCatalogue>(CommittedCatalogue());
        return std::make_unique<CAmeldoDoc>(std::move(services));
    }

    // One of the stack-loss report models.
    static std::unique_ptr<CAmeldoDoc> ReportDocument(ReportFit fit)
    {
        std::unique_ptr<CAmeldoDoc> doc = NewReportDocument();
        FillReportDocument(*doc, fit);
        return doc;
    }

    TempEnvironmentGuard m_env;
    QTemporaryDir m_dir;
};
