// The pruning command and dialog: the real engine on the teacher model with
// an irrelevant input, stand-in engines for the engine's other outcomes.
#include "chart/CVexChart.h"
#include "document/rna/CPruneDlg.h"
#include "document/rna/NetworkEvaluation.h"
#include "document/rna/NetworkLayout.h"
#include "document/rna/NetworkPacking.h"
#include "document/rna/PruneSelection.h"
#include "document/rna/SavedTeacherDocument.h"
#include "document/rna/commands/PodaRNACommand.h"

#include "document/rna/RnaTestHelpers.h"
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>
#include <functional>

namespace {

using Answer = UserPrompt::Answer;

// Z (variable 1) enabled with values that have nothing to do with Valor; the
// stored network is the teacher with no connection from Z, and the model
// holds a bagging result.
void WithIrrelevantInput(CAmeldoDoc& doc)
{
    dadoModelo& m = doc.m_Modelo;
    m.m_Variaveis.Habilitada[1] = 1;
    // Three inputs and the dependent; W1 therefore needs 4 columns, the last one for the bias.
    m.m_RL.NvConsid = 4;
    // One value for each of the 16 rows in use; k advances only on rows that are not left out.
    const double z[] = {7, 3, 12, 1, 15, 9, 4, 14, 2, 11, 6, 16, 8, 13, 5, 10};
    int k = 0;
    for (int r = 0; r < teacher::kRows; ++r)
        if (r != teacher::kLeftOut)
            doc.m_Dados.m_Linhas[static_cast<std::size_t>(r)]->m_Valores[1] = z[k++];
    dadoRNA& rna = m.m_RNA;
    rna.W1.resize(2, 4);
    // Z is the second input, so its weights are the second entry of each row. The two zeros leave
    // 3 + 8 - 2 = 9 non-zero connections out of 11.
    rna.W1 << 1.5, 0, -0.8, 0.3, -1.1, 0, 1.7, -0.4;
    rna.bagging = 1;
    rna.nRNAS = 3;
    // One column per network, each with 3 entries of W2 and 2 * 4 of W1.
    doc.m_Dados.m_PesosBagging.ReSize(11, 3);
    doc.m_Dados.m_PesosBagging = 0.125;
}

struct PruneDocument : SavedTeacherDocument {
    explicit PruneDocument(const QString& engine = kEngine,
                           const std::function<void(CAmeldoDoc&)>& adjust = WithIrrelevantInput)
        : SavedTeacherDocument(std::make_unique<PodaRNACommand>(engine), adjust)
    {
    }
    // Queues the dialog script and the expected messages before OnCommand, because the command
    // opens the dialog within that call. When Run returns, the script has finished and the command
    // has acted on its result, so callers can check the document at once.
    void Run(std::function<int(CPruneDlg&)> script, const QStringList& messages = {})
    {
        h.prompt->ExpectDialog([script](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Prune OBS - Redes Neurais Artificiais"));
            // The cast relies on the command opening a CPruneDlg; the title check before it
            // reports another window but does not stop the script.
            return script(static_cast<CPruneDlg&>(d));
        });
        for (const QString& m : messages)
            h.prompt->ExpectMessage(m, Answer::Ok);
        doc->OnCommand(PodaRNACommand::kId);
    }
};

// The network of column c of the kept weights, as (W1, W2).
std::pair<Eigen::MatrixXd, Eigen::MatrixXd> Column(const PruneRecords& r, int c, int h, int nv)
{
    NEWMAT::ColumnVector v(static_cast<int>(r.weights.rows()));
    // Eigen counts from 0, newmat from 1.
    for (Eigen::Index k = 0; k < r.weights.rows(); ++k)
        v(static_cast<int>(k + 1)) = r.weights(k, c);
    NEWMAT::Matrix w1, w2;
    // h rows and nv columns must use up the whole column: for the test network 3 + 2 * 4 = 11
    // entries.
    EXPECT_TRUE(UnpackNetwork(v, h, nv, w1, w2));
    return {ToEigen(w1), ToEigen(w2)};
}

// Snapshot for the tests in which nothing may change: taken before the command and compared after
// it. The weights are copied and compared exactly, the ensemble by its dimensions.
struct ModelState {
    Eigen::MatrixXd W1, W2;
    int bagging, nRNAS, ensembleRows, ensembleCols;
    explicit ModelState(const CAmeldoDoc& d)
        : W1(d.m_Modelo.m_RNA.W1), W2(d.m_Modelo.m_RNA.W2), bagging(d.m_Modelo.m_RNA.bagging),
          nRNAS(d.m_Modelo.m_RNA.nRNAS), ensembleRows(d.m_Dados.m_PesosBagging.Nrows()),
          ensembleCols(d.m_Dados.m_PesosBagging.Ncols())
    {
    }
    bool operator==(const ModelState& o) const
    {
        return W1 == o.W1 && W2 == o.W2 && bagging == o.bagging && nRNAS == o.nRNAS &&
               ensembleRows == o.ensembleRows && ensembleCols == o.ensembleCols;
    }
};

}  // namespace

TEST(Pruning, FpeNetworkIsAppliedAndReproducesTheData)
{
    PruneDocument t;
    // Filled inside the script, because the dialog is out of reach once Run has returned.
    PruneRecords kept;
    int expectedColumn = -1;
    t.Run([&](CPruneDlg& d) {
        EXPECT_EQ(d.IterationsEdit()->text(), QStringLiteral("20"));
        EXPECT_EQ(d.PercentEdit()->text(), QStringLiteral("0"));
        // The unpruned network is preselected, although no choice can be clicked until a run has
        // produced networks.
        EXPECT_TRUE(d.ChoiceRadio(0)->isChecked());
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(d.ChoiceRadio(i)->isEnabled());
        // A reference to the live state, so the checks after OnIniciar see what the run changed.
        const ChartState& chart = d.Chart()->State();
        EXPECT_EQ(d.Chart()->m_nID, 1079u);
        EXPECT_EQ(chart.header.text, QStringLiteral("Prune RNA"));
        EXPECT_EQ(chart.series.size(), 3u);
        for (const SeriesState& s : chart.series)
            EXPECT_EQ(s.kind, kVexKindPoint);

        int stepCalls = 0;
        // Connected before OnIniciar, which returns only when the run is over; later on, no step
        // would be counted.
        QObject::connect(&d, &CPruneDlg::stepShown, &d, [&](int) { ++stepCalls; });
        d.OnIniciar();
        EXPECT_TRUE(d.Pruned());
        // 11 weights down to the last 2: nine removals make the bar full.
        EXPECT_EQ(d.Progress()->minimum(), 0);
        EXPECT_EQ(d.Progress()->maximum(), 9);
        EXPECT_EQ(d.Progress()->value(), 9);
        EXPECT_FALSE(chart.bottom.automatic);
        EXPECT_EQ(chart.bottom.min, 0.0);
        // The axis ends two past the number of weights, zeros included: 11 + 2 = 13.
        EXPECT_EQ(chart.bottom.max, 13.0);
        EXPECT_EQ(chart.series[0].colour, VexRgb(0, 128, 255));
        EXPECT_EQ(chart.series[0].pointer.style, 5);
        EXPECT_EQ(chart.series[1].pointer.colour, VexRgb(255, 255, 255));
        EXPECT_TRUE(chart.series[2].points.empty());  // no validation set
        for (const ChartPoint& p : chart.series[1].points)
            EXPECT_EQ(p.colour, VexRgb(255, 255, 0));

        // One listing per step; every network the engine reported keeps Z
        // (entries 4 and 8: W2 first, then W1 row by row) cut off.
        EXPECT_GT(stepCalls, 1);
        EXPECT_EQ(d.StepsShown(), stepCalls);
        const QString text = d.WeightsText()->toPlainText();
        // Each step adds two headings, one for W1 and one for W2, both with the network's
        // connection count. The stored network has 9 connections, and only one step lists it.
        EXPECT_EQ(text.count(QStringLiteral(" Conexões")), 2 * stepCalls);
        EXPECT_EQ(text.count(QStringLiteral("W1 - 9 Conexões")), 1);
        kept = d.Records();
        EXPECT_EQ(kept.weights.rows(), 11);
        EXPECT_EQ(kept.weights.cols(), 9);  // one per non-zero connection
        for (Eigen::Index c = 0; c < kept.weights.cols(); ++c) {
            EXPECT_EQ(kept.weights(4, c), 0.0) << "column " << c;
            EXPECT_EQ(kept.weights(8, c), 0.0) << "column " << c;
        }
        EXPECT_TRUE(d.ChoiceRadio(1)->isEnabled());
        EXPECT_TRUE(d.ChoiceRadio(2)->isEnabled());
        EXPECT_FALSE(d.ChoiceRadio(3)->isEnabled());
        EXPECT_FALSE(d.IniciarButton()->isEnabled());
        EXPECT_EQ(d.OkButton()->text(), QStringLiteral("&Aplicar"));

        d.ChoiceRadio(2)->setChecked(true);  // "FPE"
        // Worked out on the copied records, to know which network must end up in the model after
        // the dialog is accepted.
        expectedColumn = SelectNetwork(2, kept);
        return QDialog::Accepted;
    });
    ASSERT_GE(expectedColumn, 0);
    const auto [w1, w2] = Column(kept, expectedColumn, 2, 4);
    EXPECT_EQ(t.Rna().W1, w1);
    EXPECT_EQ(t.Rna().W2, w2);
    // The applied network replaces the ensemble as well: its weights, its count and its flag are
    // all cleared.
    EXPECT_EQ(t.doc->m_Dados.m_PesosBagging.Nrows() * t.doc->m_Dados.m_PesosBagging.Ncols(), 0);
    EXPECT_EQ(t.Rna().nRNAS, 0);
    EXPECT_EQ(t.Rna().bagging, 0);
    // Applying has already saved the document, as the read-back further down confirms.
    EXPECT_FALSE(t.doc->IsModified());
    EXPECT_EQ(t.h.log, (CallLog{"hint 1 (sender null)", "send 32922", "send 32923", "send 32921"}));

    // Back on the dependent's scale the network gives Valor of every row.
    ASSERT_EQ(t.doc->m_Dados.BuildNetworkMatrices(), 1);
    Eigen::VectorXd estimates;
    ASSERT_TRUE(ProjectNetwork(t.doc->m_Modelo, t.doc->m_Dados.m_EntradaRNA, estimates, kEngine));
    ASSERT_EQ(estimates.size(), 16);
    // k follows the order of the rows, i outer and j inner. The margin of 0.2 is absolute, in the
    // dependent's units, and leaves room for a network that fits the data without being equal to
    // the teacher.
    int k = 0;
    for (int i = 1; i <= 4; ++i)
        for (int j = 0; j < 4; ++j, ++k)
            EXPECT_NEAR(estimates[k], teacher::Valor(10.0 * i, 100.0 + 10.0 * j), 0.2) << "row " << k;

    dadoModelo m;
    CDados_Ameldo d;
    ASSERT_TRUE(t.ReadBack(m, d));
    EXPECT_EQ(m.m_RNA.bagging, 0);
    EXPECT_EQ(m.m_RNA.nRNAS, 0);
    EXPECT_EQ(d.m_PesosBagging.Nrows() * d.m_PesosBagging.Ncols(), 0);
    // isApprox measures the difference against the norms of the matrices, so a deviation in the
    // last digit from the trip through the file is accepted.
    EXPECT_TRUE(m.m_RNA.W1.isApprox(w1, 1e-15));
    EXPECT_TRUE(m.m_RNA.W2.isApprox(w2, 1e-15));
}

TEST(Pruning, UnprunedChoiceGivesBackTheStoredNetwork)
{
    PruneDocument t;
    const Eigen::MatrixXd w1 = t.Rna().W1, w2 = t.Rna().W2;
    t.Run([](CPruneDlg& d) {
        d.OnIniciar();
        EXPECT_TRUE(d.Pruned());
        // Moves to another choice and back, so that choice 0 is applied after a real change of
        // selection and not only as the preset.
        d.ChoiceRadio(1)->setChecked(true);
        d.ChoiceRadio(0)->setChecked(true);  // "Rede s/prune"
        return QDialog::Accepted;
    });
    EXPECT_EQ(t.Rna().W1, w1);
    EXPECT_EQ(t.Rna().W2, w2);
    // The weights are the old ones, yet applying them still drops the ensemble.
    EXPECT_EQ(t.Rna().bagging, 0);
    EXPECT_EQ(t.Rna().nRNAS, 0);
    EXPECT_EQ(t.doc->m_Dados.m_PesosBagging.Ncols(), 0);
}

TEST(Pruning, FecharBeforeARunChangesNothing)
{
    PruneDocument t;
    const ModelState before(*t.doc);
    const QByteArray file = t.FileBytes();
    t.Run([](CPruneDlg& d) {
        // Before a run the button only closes the window: even an accepted dialog must leave the
        // model, the file and the log as they were.
        EXPECT_EQ(d.OkButton()->text(), QStringLiteral("Fechar"));
        return QDialog::Accepted;
    });
    EXPECT_TRUE(ModelState(*t.doc) == before);
    EXPECT_EQ(t.FileBytes(), file);
    EXPECT_TRUE(t.h.log.empty());
}

// No dialog is scripted here, so each case has to end with its one message.
TEST(Pruning, RefusalsBeforeTheDialog)
{
    struct Case {
        const char* what;
        std::function<void(CAmeldoDoc&)> set;
        QString message;
        Answer answer;
    };
    const Case cases[] = {
        {"locked",
         [](CAmeldoDoc& d) {
             d.m_Modelo.m_Senha.m_bProtegido = true;
             d.m_Modelo.m_Senha.m_bLiberado = false;
         },
         QStringLiteral("Modelo protegido por senha !"), Answer::Ok},
        {"dependent disabled", [](CAmeldoDoc& d) { d.m_Modelo.m_RL.VarDep = -1; },
         QStringLiteral("A variável dependente não está habilitada !"), Answer::Ok},
        {"save declined", [](CAmeldoDoc& d) { d.SetModifiedFlag(true); },
         QStringLiteral("Salvar alterações em modelo.ald?"), Answer::Cancel},
        {"stored network of another variable set",
         [](CAmeldoDoc& d) { d.m_Modelo.m_RNA.W1.setConstant(2, 3, 0.5); },
         QStringLiteral("A rede armazenada não corresponde às variáveis do modelo. Treine a rede "
                        "novamente."),
         Answer::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PruneDocument t;
        c.set(*t.doc);
        // Taken after c.set, since the change that causes the refusal is itself part of the model.
        const ModelState before(*t.doc);
        t.h.prompt->ExpectMessage(c.message, c.answer);
        t.doc->OnCommand(PodaRNACommand::kId);
        EXPECT_TRUE(ModelState(*t.doc) == before);
        EXPECT_TRUE(t.h.log.empty());
    }
}

TEST(Pruning, FieldsOutOfRangeStartNoRun)
{
    struct Case {
        const char* iterations;
        const char* percent;
        QString message;
    };
    // 0 and 10001 lie just outside the range of the iterations, 25 above the largest percentage of
    // 20. The other field is valid in each case, so the message can be tied to one field.
    const Case cases[] = {
        {"0", "0", QStringLiteral("Digite um número inteiro entre 1 e 10000.")},
        {"10001", "0", QStringLiteral("Digite um número inteiro entre 1 e 10000.")},
        {"20", "25", QStringLiteral("Digite um número inteiro entre 0 e 20.")},
    };
    for (const Case& c : cases) {
        PruneDocument t(EnsembleStandIn("singular"));
        const ModelState before(*t.doc);
        t.Run(
            [&](CPruneDlg& d) {
                d.IterationsEdit()->setText(QString::fromLatin1(c.iterations));
                d.PercentEdit()->setText(QString::fromLatin1(c.percent));
                d.OnIniciar();
                EXPECT_EQ(d.StepsShown(), 0);
                EXPECT_FALSE(d.Pruned());
                EXPECT_TRUE(d.IniciarButton()->isEnabled());
                return QDialog::Accepted;
            },
            {c.message});
        EXPECT_TRUE(ModelState(*t.doc) == before);
        EXPECT_TRUE(t.h.log.empty());
    }
}

TEST(Pruning, SingularStopKeepsTheNetworksSoFar)
{
    // The stand-in frees and poisons its records after every call: what the
    // dialog shows and keeps must have been copied during the call.
    PruneDocument t(EnsembleStandIn("singular"));
    const Eigen::MatrixXd w1 = t.Rna().W1, w2 = t.Rna().W2;
    t.Run(
        [&](CPruneDlg& d) {
            d.OnIniciar();
            EXPECT_TRUE(d.Pruned());
            EXPECT_EQ(d.StepsShown(), 2);
            EXPECT_TRUE(d.ChoiceRadio(1)->isEnabled());
            EXPECT_TRUE(d.ChoiceRadio(2)->isEnabled());
            const PruneRecords& r = d.Records();
            EXPECT_EQ(r.weights.rows(), 11);
            EXPECT_EQ(r.weights.cols(), 11);
            EXPECT_TRUE(r.weights.allFinite());
            EXPECT_EQ(r.trainErr[10], 0.01);
            EXPECT_EQ(r.fpe[9], 0.02);
            const ChartState& chart = d.Chart()->State();
            const std::vector<ChartPoint>& train = chart.series[0].points;
            const std::vector<ChartPoint>& fpe = chart.series[1].points;
            EXPECT_EQ(train.size(), 2u);
            EXPECT_EQ(fpe.size(), 2u);
            // EXPECT_EQ does not stop the script, so the sizes are tested again before the points
            // are indexed.
            if (train.size() == 2u && fpe.size() == 2u) {
                // x is the number of connections, so the points run from right to left as the
                // network shrinks.
                EXPECT_EQ(train[0].x, 11.0);
                EXPECT_EQ(train[0].y, 0.01);
                EXPECT_EQ(train[1].x, 10.0);
                EXPECT_EQ(train[1].y, 0.02);
                EXPECT_EQ(fpe[0].y, 0.5);
                EXPECT_EQ(fpe[1].y, 0.02);
            }
            EXPECT_TRUE(d.WeightsText()->toPlainText().contains(QStringLiteral("W2 - 10 Conexões")));
            // The first row of the stored W1: five decimals, a comma as decimal sign and a tab
            // after each value.
            EXPECT_TRUE(d.WeightsText()->toPlainText().contains(QStringLiteral("1,50000\t0,00000\t-0,80000\t0,30000\t")));
            return QDialog::Accepted;
        },
        {QStringLiteral("A poda foi interrompida por uma matriz singular; as redes obtidas até "
                        "aqui podem ser escolhidas.")});
    // "Rede s/prune" stays chosen: the stored network, applied.
    EXPECT_EQ(t.Rna().W1, w1);
    EXPECT_EQ(t.Rna().W2, w2);
    EXPECT_EQ(t.Rna().bagging, 0);
    // A run cut short is applied like a complete one, with the same notifications in the same
    // order.
    EXPECT_EQ(t.h.log, (CallLog{"hint 1 (sender null)", "send 32922", "send 32923", "send 32921"}));
}

TEST(Pruning, EngineFailuresLeaveTheDialogReady)
{
    struct Case {
        QString engine;
        QStringList messages;
    };
    // The folder is removed together with this object, so it has to live until the loop is done.
    QTemporaryDir empty;
    // The first two engines run and return 1 and 3: the dialog passes over 1 without a message and
    // reports 3. The last two fail before any calculation, first for want of a library in the
    // folder, then for want of the routine in the library.
    const Case cases[] = {
        {EnsembleStandIn("misfit"), {}},
        {EnsembleStandIn("internal"), {QStringLiteral("Não foi possível concluir a poda.")}},
        {empty.path(), {QStringLiteral("Não foi possível carregar a biblioteca libaldRNA.so!")}},
        {QStringLiteral(STAND_IN_FOLDER "/empty"),
         {QStringLiteral("Não foi possível executar a rotina de cálculo !")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine.toStdString());
        PruneDocument t(c.engine);
        const ModelState before(*t.doc);
        t.Run(
            [](CPruneDlg& d) {
                d.OnIniciar();
                EXPECT_FALSE(d.Pruned());
                EXPECT_TRUE(d.IniciarButton()->isEnabled());
                EXPECT_FALSE(d.ChoiceRadio(1)->isEnabled());
                // The button has not turned into Aplicar, so accepting the dialog has nothing to
                // apply.
                EXPECT_EQ(d.OkButton()->text(), QStringLiteral("Fechar"));
                return QDialog::Accepted;
            },
            c.messages);
        EXPECT_TRUE(ModelState(*t.doc) == before);
        EXPECT_TRUE(t.h.log.empty());
    }
}

TEST(Pruning, CountsOfALargerNetwork)
{
    ScopedPrompt prompt;
    // Built by hand, without a document or a command, to get a network of another size than the
    // teacher's.
    PruneJob job;
    dadoRNA rna;
    rna.NEUROh = 3;
    rna.funcao = 3;
    rna.m_bRNA_linear_S = 1;
    job.layout = BuildNetLayout(rna);
    job.W1.ReSize(3, 4);
    job.W1 = 0.3;
    job.W2.ReSize(1, 4);
    job.W2 = 0.2;
    // One row per input, without the bias, and one column per data row; Y has the same 10 columns.
    job.PHI.ReSize(3, 10);
    job.PHI = 0.5;
    job.Y.ReSize(1, 10);
    job.Y = 0.4;
    CPruneDlg d(std::move(job), EnsembleStandIn("misfit"));
    d.OnIniciar();
    EXPECT_EQ(d.Progress()->minimum(), 0);
    // W1 has 3 * 4 weights and W2 has 4, together 16. Going down to the last 2 takes 14 removals,
    // and the axis ends at 16 + 2 = 18.
    EXPECT_EQ(d.Progress()->maximum(), 14);
    EXPECT_EQ(d.Chart()->State().bottom.min, 0.0);
    EXPECT_EQ(d.Chart()->State().bottom.max, 18.0);
}

TEST(Pruning, RetrainingOptions)
{
    dadoRNA rna;
    rna.k = 137;
    // k is the one field set here and comes back as maxiter; the other options are compared with
    // fixed numbers.
    const tparms p = MakePruningParameters(rna);
    EXPECT_EQ(p.infolevel, 0);
    EXPECT_EQ(p.maxiter, 137);
    const std::pair<double, double> values[] = {
        {p.critmin, 0.01},   {p.critterm, 1e-7},  {p.gradterm, 1e-4},  {p.paramterm, 0.001},
        {p.D, 0.0},          {p.lambda, 1.0},     {p.eta, 1e-4},       {p.alph, 0.0},
        {p.fflambda, 0.995}, {p.p0, 10.0},        {p.alpha_min, 0.001}, {p.alpha_max, 10.0},
        {p.eflambda, 0.995}, {p.alpha, 1.0},      {p.beta, 0.001},     {p.delta, 0.001},
    };
    for (const auto& [actual, expected] : values)
        EXPECT_EQ(actual, expected);
    EXPECT_STREQ(p.method, "ff");
    EXPECT_EQ(p.skip, 0);
    EXPECT_EQ(p.repeat, 5);
}
