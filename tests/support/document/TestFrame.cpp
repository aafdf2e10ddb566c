/*
 * Stands in for a document window whose closing a test can refuse. Each close attempt is logged
 * with its outcome before the event is answered, and the kind names here also serve the window
 * factory's log.
 */
#include "support/document/TestFrame.h"

#include <QCloseEvent>

#include <string>

TestFrame::TestFrame(WindowKind kind, CallLog* log) : m_kind(kind), m_log(log)
{
    // An accepted close makes Qt delete the frame, so it must be made with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(WindowKindName(kind)));
}

void TestFrame::closeEvent(QCloseEvent* event)
{
    if (m_log)
        m_log->push_back(std::string("close ") + WindowKindName(m_kind)
                         + (refuseClose ? " refused" : " accepted"));
    // Ignoring the event keeps the window open and alive, and close() returns false.
    if (refuseClose)
        event->ignore();
    else
        event->accept();
}

const char* WindowKindName(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Equacao:
        return "Equacao";
    case WindowKind::Residuos:
        return "Residuos";
    case WindowKind::Variaveis:
        return "Variaveis";
    case WindowKind::Correlacoes:
        return "Correlacoes";
    case WindowKind::Aderencia:
        return "Aderencia";
    case WindowKind::GraficoVariaveis:
        return "GraficoVariaveis";
    case WindowKind::PCA:
        return "PCA";
    case WindowKind::Validacao:
        return "Validacao";
    case WindowKind::Projecao:
        return "Projecao";
    case WindowKind::DistFrequencia:
        return "DistFrequencia";
    case WindowKind::Dados:
        return "Dados";
    case WindowKind::OperarDados:
        return "OperarDados";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}
