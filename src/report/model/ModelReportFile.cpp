/*
 * Builds the finished report file in memory: the builder produces the report as RTF, the template
 * is loaded into a text document, the report is inserted ahead of it and the whole is written out
 * again. An unreportable model or an empty report ends the work before the template is read.
 */
#include "report/model/ModelReportFile.h"

#include "core/model/dadoModelo.h"
#include "document/CAmeldoDoc.h"
#include "report/model/ModelReportBuilder.h"
#include "report/rtfdoc/Reader.h"
#include "report/rtfdoc/Writer.h"

#include <QTextCursor>
#include <QTextDocument>

#include <string>

rtf::PageSetup ModelReportFile::ModelPage(rtf::PageSetup page, const dadoModelo& modelo)
{
    // Fields not assigned below keep what the caller passed in.
    const ModelReportBuilder::Margins margins = ModelReportBuilder::ModelMargins(modelo);
    page.left = margins.left;
    page.right = margins.right;
    page.top = margins.top;
    page.bottom = margins.bottom;
    page.header = margins.header;
    page.footer = margins.footer;
    page.headerText = QString::fromStdWString(modelo.m_Pagina.m_Cabecalho);
    page.footerText = QString::fromStdWString(modelo.m_Pagina.m_Rodape);
    return page;
}

std::optional<QByteArray> ModelReportFile::Compose(CAmeldoDoc& doc, QByteArrayView templateBytes,
                                                   const QLocale& locale)
{
    ModelReportBuilder builder({.doc = &doc, .locale = locale});
    if (builder.CanReport() != ReportStatus::Ok)
        return std::nullopt;
    const std::string report = builder.WriteModelReport();
    if (report.empty())
        return std::nullopt;

    QTextDocument text;
    text.setUndoRedoEnabled(false);
    const rtf::ReadResult read = rtf::Reader::Replace(text, templateBytes);
    // The template's own page setup is the base, or a default one if it has none. It is taken from
    // the read result, since the text document is not asked for it.
    const rtf::PageSetup page = ModelPage(read.page.value_or(rtf::PageSetup{}), doc.m_Modelo);
    QTextCursor start(&text);
    rtf::Reader::InsertPrepared(start, rtf::Reader::Prepare(QByteArrayView(report.data(), qsizetype(report.size()))));
    return rtf::Writer::Write(text, page);
}
