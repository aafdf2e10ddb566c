/*
 * Drives the document's window handling through a test harness: commands go in by id, or
 * OpenWindow is called directly, and the harness supplies TestFrame widgets. Outcomes are read
 * back from the document's QPointer members, the Created counts and the shared call log, which
 * have to agree. The members turn null when their widget is deleted, so the tests can cover
 * opening, raising, deletion, failed creation and closing inside a running handler. The last test
 * leaves windows aside and checks a critical t value and the cached model access.
 */
#include "shell/CDataModel.h"
#include "shell/CommandIds.h"
#include "document/CAmeldoDoc.h"
#include "document/DocumentCommand.h"
#include "core/stats/StatFunctions.h"

#include "support/document/DocumentTestHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

class DocumentWindowsTest : public ::testing::Test
{
protected:
    // Two equations go into the model; the last test reads this number back as m_nNe.
    void SetUp() override { FillCalculatedModel(h.doc->m_Modelo, 2); }
    DocumentTestHarness h;
};

TEST_F(DocumentWindowsTest, EachWindowCommandOpensItsOwnKind)
{
    // Ties a command id to its window kind and, by pointer to member, to the document field that
    // must hold the widget. A command wired to the wrong field therefore fails even though a
    // window appears.
    const struct
    {
        quint16 id;
        WindowKind kind;
        QPointer<QWidget> CAmeldoDoc::*member;
    } cases[] = {
        {ID_DISTRIBUICAO_FREQUENCIA, WindowKind::DistFrequencia, &CAmeldoDoc::m_pFrameDistFrequencia},
        {ID_VALIDAR_MODELO, WindowKind::Validacao, &CAmeldoDoc::m_pFrameValidacao},
        {ID_ADERENCIA, WindowKind::Aderencia, &CAmeldoDoc::m_pFrameAderencia},
        {ID_RESIDUOS, WindowKind::Residuos, &CAmeldoDoc::m_pFrameResiduos},
        {ID_EQUACAO, WindowKind::Equacao, &CAmeldoDoc::m_pFrameEquacao},
        {ID_CORRELACOES, WindowKind::Correlacoes, &CAmeldoDoc::m_pFrameCorrelacoes},
        {ID_GRAFICO_VARIAVEIS, WindowKind::GraficoVariaveis, &CAmeldoDoc::m_pFrameGraficoVariaveis},
        {ID_PCA, WindowKind::PCA, &CAmeldoDoc::m_pFramePCA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WindowKindName(c.kind));
        EXPECT_TRUE(h.doc->HasCommandHandler(c.id));
        h.doc->OnCommand(c.id);
        EXPECT_EQ(h.windows->Created(c.kind), 1);
        const QPointer<QWidget>& member = (*h.doc).*(c.member);
        // A null member ends the whole test here, before the frame is dereferenced, and the
        // remaining cases do not run.
        ASSERT_TRUE(member);
        EXPECT_EQ(static_cast<TestFrame*>(member.data())->Kind(), c.kind);
        EXPECT_TRUE(member->isVisible());
    }
}

TEST_F(DocumentWindowsTest, ASecondRequestRaisesTheOpenWindow)
{
    h.doc->OnCommand(ID_EQUACAO);
    QWidget* first = h.doc->m_pFrameEquacao;
    h.doc->OnCommand(ID_EQUACAO);
    EXPECT_EQ(h.windows->Created(WindowKind::Equacao), 1);
    EXPECT_EQ(h.doc->m_pFrameEquacao, first);
    EXPECT_EQ(h.log, (CallLog{"create Equacao", "raise Equacao"}));
}

TEST_F(DocumentWindowsTest, ADestroyedWindowClearsItsMemberAndIsMadeAgain)
{
    h.doc->OnCommand(ID_EQUACAO);
    // Deletes the widget at once instead of closing it, so the QPointer is already null on the
    // next line without any posted event being run.
    delete h.doc->m_pFrameEquacao.data();
    EXPECT_TRUE(h.doc->m_pFrameEquacao.isNull());
    h.doc->OnCommand(ID_EQUACAO);
    EXPECT_EQ(h.windows->Created(WindowKind::Equacao), 2);
    EXPECT_TRUE(h.doc->IsWindowOpen(WindowKind::Equacao));
}

TEST_F(DocumentWindowsTest, AWindowThatCannotBeMadeLeavesNothingBehindAndCanBeRetried)
{
    // Both counters are armed together: the first command uses up the throw, the second the null
    // return, and the third succeeds. Created therefore ends at 1 although the log holds three
    // attempts.
    h.windows->failNext = 1;
    h.windows->throwNext = 1;
    h.doc->OnCommand(ID_EQUACAO); // throws
    EXPECT_TRUE(h.doc->m_pFrameEquacao.isNull());
    h.doc->OnCommand(ID_EQUACAO); // returns null
    EXPECT_TRUE(h.doc->m_pFrameEquacao.isNull());
    h.doc->OnCommand(ID_EQUACAO);
    ASSERT_TRUE(h.doc->m_pFrameEquacao);
    EXPECT_EQ(h.windows->Created(WindowKind::Equacao), 1);
    EXPECT_EQ(h.log, (CallLog{"create Equacao failed", "create Equacao failed", "create Equacao"}));
}

// Puts an arbitrary function behind ID_RL_CALCULAR, so a test can act on the document while
// OnCommand is still running.
class RunInHandler : public DocumentCommand
{
public:
    explicit RunInHandler(std::function<void(CAmeldoDoc&)> body) : m_body(std::move(body)) {}
    quint16 id() const override { return ID_RL_CALCULAR; }
    void run(CAmeldoDoc& doc) override { m_body(doc); }

private:
    std::function<void(CAmeldoDoc&)> m_body;
};

TEST_F(DocumentWindowsTest, AWindowClosedInAHandlerIsNotRaisedAgain)
{
    h.doc->OpenWindow(WindowKind::Equacao);
    h.doc->OpenWindow(WindowKind::Variaveis);
    // QPointers rather than raw pointers, because the same variables later show that the old
    // widgets were really deleted.
    const QPointer<QWidget> oldEquacao = h.doc->m_pFrameEquacao;
    const QPointer<QWidget> oldVariaveis = h.doc->m_pFrameVariaveis;
    h.doc->RegisterCommand(std::make_unique<RunInHandler>([](CAmeldoDoc& doc) {
        // Closed by someone else: the member is still set until the deletion.
        doc.m_pFrameEquacao->close();
        doc.OpenWindow(WindowKind::Equacao);
        // Closed by the document.
        doc.CloseDataWindows();
        doc.OpenWindow(WindowKind::Variaveis);
    }));
    // Drops the entries of the two windows opened above, leaving what the handler does.
    h.log.clear();

    h.doc->OnCommand(ID_RL_CALCULAR);
    EXPECT_EQ(h.log, (CallLog{"close Equacao accepted", "create Equacao",
                              "close Variaveis accepted", "create Variaveis"}));
    EXPECT_NE(h.doc->m_pFrameEquacao, oldEquacao);
    EXPECT_NE(h.doc->m_pFrameVariaveis, oldVariaveis);

    // The closed widgets are gone once posted events have run. Their late deletion must not clear
    // the members, which by now point to the replacement windows.
    DocumentTestHarness::RunPosted();
    EXPECT_TRUE(oldEquacao.isNull());
    EXPECT_TRUE(oldVariaveis.isNull());
    EXPECT_TRUE(h.doc->IsWindowOpen(WindowKind::Equacao));
    EXPECT_TRUE(h.doc->IsWindowOpen(WindowKind::Variaveis));
}

TEST_F(DocumentWindowsTest, SmallServicesOfTheDocument)
{
    // Two-sided 95 % Student t with 10 degrees of freedom: 2.2281 (tables).
    EXPECT_NEAR(h.doc->GetCriticalT(2, 12, 2), 2.228138852, 1e-8);

    // Views and dialogs reach the model through the cached model access.
    CDataModel cache;
    // The cache holds addresses of members inside the document, so it must not be used after the
    // document is destroyed.
    cache.SetDocument(h.doc.get());
    EXPECT_EQ(cache.m_pDoc, h.doc.get());
    EXPECT_EQ(cache.m_pModelo, &h.doc->m_Modelo);
    EXPECT_EQ(cache.m_pDados, &h.doc->m_Dados);
    EXPECT_EQ(cache.m_nNe, 2);
    EXPECT_TRUE(cache.m_bRLCalculado);
}

} // namespace
