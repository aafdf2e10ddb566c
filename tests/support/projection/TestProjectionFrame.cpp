/*
 * Builds the result grid, watches the document's updates and runs the close sequence. A request is
 * queued to the event loop, where CloseAsking offers unsaved rows for saving and goes on to
 * CloseWithoutPrompt unless SaveModified refuses. The watch's foreign flag and the modified state
 * taken at construction decide together whether a declined save may clear the document's flag. A
 * test has to set dadosView for the question to be asked.
 */
#include "support/projection/TestProjectionFrame.h"

#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"
#include "projection/CProjetarDadosView.h"

#include <QMetaObject>
#include <QPointer>
#include <QVBoxLayout>

class TestProjectionFrame::UpdateWatch : public ViewBase
{
public:
    UpdateWatch(CAmeldoDoc& document, TestProjectionFrame& frame) : ViewBase(&document), m_frame(frame) {}

    void OnUpdate(ViewBase* sender, int hint) override
    {
        Q_UNUSED(hint);
        // The page pointers are read at each update, so a page counts as the window's own only
        // once the test has set it. While either is null, a null sender matches it and is not
        // foreign.
        if (sender != m_frame.formView && sender != m_frame.dadosView)
            foreign = true;
    }

    bool foreign = false;

private:
    TestProjectionFrame& m_frame;
};

TestProjectionFrame::TestProjectionFrame(CAmeldoDoc& document)
    : m_document(document),
      m_results(new PropertyGrid(this)),
      m_watch(std::make_unique<UpdateWatch>(document, *this)),
      m_modifiedAtOpen(document.IsModified())
{
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 600);
    // Captions repeat across categories ("Mínimo" occurs several times), so an item is found again
    // by its key, never by its caption.
    auto add = [this](PropertyGridItem* category, const char* caption, ProjectionResult key) {
        m_items[key] = m_results->AddChild(category, std::make_unique<PropertyGridItem>(QString::fromUtf8(caption)));
        return m_items[key];
    };
    using R = ProjectionResult;
    PropertyGridItem* c = m_results->AddCategory(QString::fromUtf8("Valor Unitário"));
    add(c, "Mínimo", R::UnitarioMinimo);
    add(c, "Médio", R::UnitarioMedio);
    add(c, "Máximo", R::UnitarioMaximo);
    c = m_results->AddCategory(QStringLiteral("Valor Total"));
    add(c, "Mínimo", R::TotalMinimo);
    add(c, "Médio", R::TotalMedio);
    add(c, "Máximo", R::TotalMaximo);
    c = m_results->AddCategory(QString::fromUtf8("Intervalo Predição"));
    add(c, "Mínimo", R::PredicaoTotalMinimo);
    add(c, "Máximo", R::PredicaoTotalMaximo);
    add(c, "Mínimo", R::PredicaoUnitMinimo);
    add(c, "Máximo", R::PredicaoUnitMaximo);
    c = m_results->AddCategory(QString::fromUtf8("Campo de Arbítrio"));
    add(c, "RL Mínimo", R::ArbitrioMinimo);
    add(c, "RL Máximo", R::ArbitrioMaximo);
    c = m_results->AddCategory(QString::fromUtf8("Parâmetros"));
    // Choices reads this item and "Estimativa pela" by index, not by text, so the order in which
    // the constraints are added matters.
    PropertyGridItem* nivel = add(c, "Nível de Confiança", R::NivelConfianca);
    for (const char* level : {"99%", "98%", "95%", "90%", "80%", "60%", "50%", "40%", "20%", "10%"})
        nivel->AddConstraint(QString::fromUtf8(level));
    nivel->SetValue(QStringLiteral("80%"));
    PropertyGridItem* pela = add(c, "Estimativa pela", R::EstimativaPela);
    for (const char* how : {"Moda", "Mediana", "Média"})
        pela->AddConstraint(QString::fromUtf8(how));
    pela->SetValue(QStringLiteral("Moda"));
    c = m_results->AddCategory(QStringLiteral("Coeficientes"));
    add(c, "Correlação", R::Correlacao);
    c = m_results->AddCategory(QStringLiteral("Valor RNA"));
    add(c, "Unitário", R::RnaUnitario);
    add(c, "Total", R::RnaTotal);
    c = m_results->AddCategory(QStringLiteral("Valor RNA - Bagging"));
    add(c, "Unitário", R::RnaBagUnitario);
    add(c, "Total", R::RnaBagTotal);
    c = m_results->AddCategory(QString::fromUtf8("Campo de Arbítrio"));
    add(c, "RNA Mínimo", R::RnaMinimo);
    add(c, "RNA Máximo", R::RnaMaximo);
    add(c, "RNA Bag Mínimo", R::RnaBagMinimo);
    add(c, "RNA Bag Máximo", R::RnaBagMaximo);
    m_results->setGeometry(600, 0, 300, 600);
}

TestProjectionFrame::~TestProjectionFrame() = default;

PropertyGridItem* TestProjectionFrame::ResultItem(ProjectionResult key) const
{
    const auto found = m_items.find(key);
    return found == m_items.end() ? nullptr : found->second;
}

ProjectionChoices TestProjectionFrame::Choices() const
{
    // A choice whose item is not in the map keeps the default of ProjectionChoices.
    ProjectionChoices choices;
    if (const PropertyGridItem* level = ResultItem(ProjectionResult::NivelConfianca))
        choices.nivelConfianca = level->GetCurrentIndex();
    if (const PropertyGridItem* estimator = ResultItem(ProjectionResult::EstimativaPela))
        choices.estimativaPela = estimator->GetCurrentIndex();
    if (const PropertyGridItem* equation = ResultItem(ProjectionResult::Correlacao))
        choices.equacao = equation->GetCurrentIndex();
    return choices;
}

void TestProjectionFrame::RequestClose()
{
    // Like the window: requests of one turn of the event loop ask once.
    if (m_closing || m_requestPending)
        return;
    // Set before queuing, so that further requests of this turn return above. The queued call
    // clears it before asking, so a close that was cancelled can be requested again.
    m_requestPending = true;
    const QPointer<TestProjectionFrame> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            self->m_requestPending = false;
            self->CloseAsking();
        },
        Qt::QueuedConnection);
}

void TestProjectionFrame::CloseAsking()
{
    if (m_closing)
        return;
    // Set before the question, so that a request made while it is open is ignored. It is taken
    // back when SaveModified refuses, and the frame stays usable.
    m_closing = true;
    if (dadosView && dadosView->m_bDadosAlterados) {
        if (!m_document.SaveModified()) {
            m_closing = false;
            return;
        }
        // Still modified after SaveModified agreed means the user declined to save. Both values
        // are taken before UpdateAllViews, whose null sender could otherwise mark the watch as
        // foreign.
        const bool saidNo = m_document.IsModified();
        const bool onlyOurChanges = !m_modifiedAtOpen && !m_watch->foreign;
        m_document.UpdateAllViews(nullptr, ATUALIZA_MODELO);
        m_document.m_pFrameProjecao = nullptr;
        m_document.m_pViewProjecao = nullptr;
        // After "Não", a document that was unmodified at opening and updated only by the window's
        // own pages becomes unmodified again; one that was already modified stays so.
        if (!saidNo || onlyOurChanges)
            m_document.SetModifiedFlag(false);
    }
    CloseWithoutPrompt();
}

void TestProjectionFrame::CloseWithoutPrompt()
{
    // Set here too because callers may come directly: a CloseAsking still queued then returns at
    // once. Both counts go up before close(), after which Qt may delete the frame.
    m_closing = true;
    ++closeCount;
    ++*closes;
    close();
}
