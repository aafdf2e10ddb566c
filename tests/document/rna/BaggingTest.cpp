// The bagging command and dialog on the teacher model: the real engine for
// the ensemble itself, stand-in engines for the limits and failures.
#include "chart/CVexChart.h"
#include "document/WorkbookModelFileStore.h"
#include "document/rna/CBagginDlg.h"
#include "document/rna/NetworkEvaluation.h"
#include "document/rna/NetworkPacking.h"
#include "document/rna/TeacherModel.h"
#include "document/rna/commands/BaggingRNACommand.h"
#include "document/rna/SavedTeacherDocument.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace {

using Answer = UserPrompt::Answer;

const QString kEngine = QStringLiteral(ALDRNA_FOLDER);

QString StandIn(const char* kind)
{
    return QStringLiteral(STAND_IN_FOLDER "/ensemble_%1").arg(QLatin1String(kind));
}

// The saved teacher document with the bagging command on engine.
struct BaggingDocument : SavedTeacherDocument {
    // A test swaps the engine by passing another folder; the seed has a fixed default, so tests
    // that don't name one all hand the command the same value.
    explicit BaggingDocument(const QString& engine = kEngine, unsigned seed = 20241217)
        : SavedTeacherDocument(
              std::make_unique<BaggingRNACommand>(TrainingEnvironment{engine, seed}))
    {
    }
    // The dialog handed to script; its result as the script returns it.
    // messages: what the dialog shows meanwhile, each answered with Ok.
    void Run(std::function<int(CBagginDlg&)> script, const QStringList& messages = {})
    {
        // The dialog and its messages are all queued before OnCommand, because the command opens
        // the dialog inside that call and the script plays out there. By the time Run returns, the
        // script has ended, which is why scripts may capture locals of the test by reference.
        h.prompt->ExpectDialog([script](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Bagging - Redes Neurais Artificiais"));
            return script(static_cast<CBagginDlg&>(d));
        });
        for (const QString& m : messages)
            h.prompt->ExpectMessage(m, Answer::Ok);
        doc->OnCommand(BaggingRNACommand::kId);
    }
};

// What bagging must leave alone, compared bit for bit.
struct NetworkSnapshot {
    Eigen::MatrixXd W1, W2;
    int k, Calculado, Aleatoria, bagging, nRNAS, bag_k;
    double ep, toler, FatorConv, bag_toler, bag_FatorConv;
    int ensembleRows, ensembleCols;

    // Copies the values instead of keeping a reference, so a snapshot taken before a run stays as
    // it was while the document changes. Of the ensemble matrix only the size is kept, not the
    // weights.
    explicit NetworkSnapshot(const CAmeldoDoc& d)
        : W1(d.m_Modelo.m_RNA.W1), W2(d.m_Modelo.m_RNA.W2), k(d.m_Modelo.m_RNA.k),
          Calculado(d.m_Modelo.m_RNA.Calculado), Aleatoria(d.m_Modelo.m_RNA.Aleatoria),
          bagging(d.m_Modelo.m_RNA.bagging), nRNAS(d.m_Modelo.m_RNA.nRNAS),
          bag_k(d.m_Modelo.m_RNA.bag_k), ep(d.m_Modelo.m_RNA.ep), toler(d.m_Modelo.m_RNA.toler),
          FatorConv(d.m_Modelo.m_RNA.FatorConv), bag_toler(d.m_Modelo.m_RNA.bag_toler),
          bag_FatorConv(d.m_Modelo.m_RNA.bag_FatorConv),
          ensembleRows(d.m_Dados.m_PesosBagging.Nrows()),
          ensembleCols(d.m_Dados.m_PesosBagging.Ncols())
    {
    }
    // The weights are compared exactly, with no tolerance. Eigen compares coefficient by
    // coefficient, so both snapshots need matrices of the same shape, and a NaN in either would
    // make them differ.
    bool operator==(const NetworkSnapshot& o) const
    {
        return W1 == o.W1 && W2 == o.W2 && k == o.k && Calculado == o.Calculado &&
               Aleatoria == o.Aleatoria && bagging == o.bagging && nRNAS == o.nRNAS &&
               bag_k == o.bag_k && ep == o.ep && toler == o.toler && FatorConv == o.FatorConv &&
               bag_toler == o.bag_toler && bag_FatorConv == o.bag_FatorConv &&
               ensembleRows == o.ensembleRows && ensembleCols == o.ensembleCols;
    }
};

// Takes the count and epochs as text, so that a test can type values the dialog must refuse, such
// as 101. The rate is written with a decimal comma, the separator the dialog reads and shows. The
// number of hidden neurons is left as the dialog opened with it.
int SetUpRun(CBagginDlg& d, const char* networks, const char* epochs)
{
    d.CountEdit()->setText(QString::fromLatin1(networks));
    d.EpochsEdit()->setText(QString::fromLatin1(epochs));
    d.RateEdit()->setText(QStringLiteral("0,01"));
    d.ToleranceEdit()->setText(QStringLiteral("0"));
    return 0;
}

// The iteration limits the stand-in engines receive, one per training call.
class EngineLimits {
public:
    // The path reaches the engines through an environment variable, which belongs to the whole
    // process. The object must therefore exist before the run starts, and two of them at once
    // would overwrite each other's path.
    EngineLimits()
    {
        m_Path = m_Dir.filePath(QStringLiteral("limites.txt"));
        qputenv("RNA_STAND_IN_LOG", m_Path.toLocal8Bit());
    }
    ~EngineLimits() { qunsetenv("RNA_STAND_IN_LOG"); }
    // A file that was never written gives an empty list, which the tests take as no training call.
    // Empty pieces are skipped because the text after the last line break is one: 200 and 200,
    // each ended by a break, split into three pieces and give {200, 200}.
    std::vector<int> Read() const
    {
        std::vector<int> out;
        QFile f(m_Path);
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& line : f.readAll().split('\n'))
                if (!line.isEmpty())
                    out.push_back(line.toInt());
        return out;
    }

private:
    QTemporaryDir m_Dir;
    QString m_Path;
};

// NEWMAT counts rows and columns from 1 and Eigen from 0, hence the shift: m(1, 1) goes to out(0,
// 0).
Eigen::MatrixXd ToEigen(const NEWMAT::Matrix& m)
{
    Eigen::MatrixXd out(m.Nrows(), m.Ncols());
    for (int r = 1; r <= m.Nrows(); ++r)
        for (int c = 1; c <= m.Ncols(); ++c)
            out(r - 1, c - 1) = m(r, c);
    return out;
}

}  // namespace

TEST(Bagging, ThreeNetworksAreTrainedShownAndKeptByFechar)
{
    BaggingDocument t;
    const NetworkSnapshot before(*t.doc);
    const int kBefore = t.Rna().k;
    QString text;
    // Filled inside the script, the only place where the dialog and its chart are at hand; the
    // checks on them follow after the run.
    std::vector<std::vector<ChartPoint>> curves;
    std::vector<VexColor> colours;
    t.Run([&](CBagginDlg& d) {
        SetUpRun(d, "3", "200");
        d.OnIniciar();
        EXPECT_TRUE(d.RunCompleted());
        EXPECT_EQ(d.Progress()->minimum(), 0);
        // The bar runs from 0 to the count less one, so three networks end it at 2.
        EXPECT_EQ(d.Progress()->maximum(), 2);
        EXPECT_EQ(d.Progress()->value(), 2);
        EXPECT_EQ(d.Chart()->State().header.text, QStringLiteral("Bagging RNA"));
        for (const SeriesState& s : d.Chart()->State().series) {
            EXPECT_EQ(s.kind, kVexKindFastLine);
            curves.push_back(s.points);
            colours.push_back(s.colour);
        }
        text = d.WeightsText()->toPlainText();
        return QDialog::Accepted;  // "Fechar"
    });

    // The ensemble, and the user's network bit for bit as it was.
    const dadoRNA& rna = t.Rna();
    const NEWMAT::Matrix& bag = t.doc->m_Dados.m_PesosBagging;
    // One column per network and one row per weight: 2 * 3 = 6 from W1 and 3 from W2 make 9.
    ASSERT_EQ(bag.Nrows(), 9);
    ASSERT_EQ(bag.Ncols(), 3);
    EXPECT_EQ(rna.bagging, 1);
    EXPECT_EQ(rna.nRNAS, 3);
    // The settings of the run go to the bag_ fields. The fields k, toler and FatorConv describe
    // the user's own network and are checked below to have kept their values.
    EXPECT_EQ(rna.bag_k, 200);
    EXPECT_EQ(rna.bag_toler, 0.0);
    EXPECT_EQ(rna.bag_FatorConv, 0.01);
    EXPECT_EQ(rna.W1, before.W1);
    EXPECT_EQ(rna.W2, before.W2);
    EXPECT_EQ(rna.k, kBefore);
    EXPECT_EQ(rna.ep, before.ep);
    EXPECT_EQ(rna.Calculado, before.Calculado);
    EXPECT_EQ(rna.toler, before.toler);
    EXPECT_EQ(rna.FatorConv, before.FatorConv);
    EXPECT_EQ(rna.Aleatoria, before.Aleatoria);
    EXPECT_FALSE(t.doc->IsModified());
    // Compared as a whole, so an extra, absent or reordered entry fails.
    EXPECT_EQ(t.h.log, (CallLog{"hint 1 (sender null)", "send 32922", "send 32923", "send 32921",
                                "hint 0 (sender null)"}));

    // The file holds the same ensemble.
    {
        // Fresh objects, so that what is checked can only come from the file and not from the
        // document in memory.
        dadoModelo m;
        CDados_Ameldo d;
        ASSERT_TRUE(t.ReadBack(m, d));
        EXPECT_EQ(m.m_RNA.bagging, 1);
        EXPECT_EQ(m.m_RNA.nRNAS, 3);
        ASSERT_EQ(d.m_PesosBagging.Nrows(), 9);
        ASSERT_EQ(d.m_PesosBagging.Ncols(), 3);
        const Eigen::MatrixXd read = ToEigen(d.m_PesosBagging), kept = ToEigen(bag);
        // The workbook keeps 16 significant digits.
        EXPECT_LE((read - kept).cwiseAbs().maxCoeff(), 1e-15 * kept.cwiseAbs().maxCoeff());
    }

    // Each network started from its own weights.
    const Eigen::MatrixXd columns = ToEigen(bag);
    EXPECT_NE(columns.col(0), columns.col(1));
    EXPECT_NE(columns.col(1), columns.col(2));

    // One curve per network, all in the same colour, ending at the criterion
    // of the network's weights.
    ASSERT_EQ(curves.size(), 3u);
    // Has to run before the two matrices below are used, as the criterion is recomputed from their
    // rows.
    ASSERT_EQ(t.doc->m_Dados.BuildNetworkMatrices(), 1);
    const Eigen::MatrixXd& in = t.doc->m_Dados.m_EntradaRNA;
    const Eigen::MatrixXd& out = t.doc->m_Dados.m_SaidaRNA;
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(colours[c - 1], VexRgb(0, 128, 255));
        ASSERT_FALSE(curves[c - 1].empty());
        for (const ChartPoint& p : curves[c - 1])
            EXPECT_EQ(p.colour, VexRgb(0, 128, 255));
        NEWMAT::Matrix w1, w2;
        // Splits the column back into its two weight matrices; 2 and 3 are the sizes of the
        // teacher model and must match the 9 rows checked above.
        ASSERT_TRUE(UnpackNetwork(bag.Column(c), 2, 3, w1, w2));
        double sse = 0.0;
        for (Eigen::Index k = 0; k < in.rows(); ++k) {
            const double e =
                out(k, 0) - teacher::Forward(ToEigen(w1), ToEigen(w2), in(k, 0), in(k, 1));
            sse += e * e;
        }
        // Half the mean squared error. Errors of 0.1 and 0.3 on two rows would give (0.01 + 0.09)
        // / 4 = 0.025.
        const double criterion = sse / (2.0 * in.rows());
        EXPECT_NEAR(curves[c - 1].back().y, criterion, 1e-9 * criterion) << "network " << c;
    }

    // The listing: each network's headings and every weight with five
    // decimals and the user's separator, in packing order W1 then W2.
    for (int c = 1; c <= 3; ++c) {
        const QString w1Head = QStringLiteral("W1 - Rede %1").arg(c);
        const QString w2Head = QStringLiteral("W2 - rede %1").arg(c);
        const qsizetype a = text.indexOf(w1Head), b = text.indexOf(w2Head);
        ASSERT_GE(a, 0);
        ASSERT_GT(b, a);
        // The last network has no heading after it, so its section runs to the end of the text.
        const qsizetype end = c < 3 ? text.indexOf(QStringLiteral("W1 - Rede %1").arg(c + 1)) : text.size();
        // Splitting on any run of white space keeps the check independent of how the listing
        // arranges its lines and columns.
        const QStringList w1Numbers =
            text.mid(a + w1Head.size(), b - a - w1Head.size()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        const QStringList w2Numbers =
            text.mid(b + w2Head.size(), end - b - w2Head.size()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        ASSERT_EQ(w1Numbers.size(), 6);
        ASSERT_EQ(w2Numbers.size(), 3);
        // Takes a row of the packed column, counted from 1, and formats it as the listing does:
        // 0.5 becomes 0,50000.
        auto expected = [&](int row) {
            return QString::asprintf("%.5f", bag(row, c)).replace(QLatin1Char('.'), QLatin1Char(','));
        };
        // In the packed column rows 1 to 3 hold W2 and rows 4 to 9 hold W1, while the listing
        // shows W1 first. So the first W2 number is compared with row 1 and the first W1 number
        // with row 4.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(w2Numbers[k], expected(k + 1));
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(w1Numbers[k], expected(k + 4));
    }

    // The ensemble's projection is the mean of its networks' projections.
    const Eigen::MatrixXd items = in;
    Eigen::VectorXd mean;
    ASSERT_TRUE(ProjectBaggedNetworks(t.doc->m_Modelo, bag, items, mean, kEngine));
    Eigen::VectorXd sum = Eigen::VectorXd::Zero(items.rows());
    // A copy, so that putting in the weights of one network after another leaves the document's
    // own model alone.
    dadoModelo single = t.doc->m_Modelo;
    for (int c = 1; c <= 3; ++c) {
        NEWMAT::Matrix w1, w2;
        ASSERT_TRUE(UnpackNetwork(bag.Column(c), 2, 3, w1, w2));
        single.m_RNA.W1 = ToEigen(w1);
        single.m_RNA.W2 = ToEigen(w2);
        Eigen::VectorXd p;
        ASSERT_TRUE(ProjectNetwork(single, items, p, kEngine));
        sum += p;
    }
    // The tolerance is relative to the mean: a projection of 2 may be off by 2e-12, enough for the
    // rounding of the sum.
    for (Eigen::Index k = 0; k < items.rows(); ++k)
        EXPECT_NEAR(mean[k], sum[k] / 3.0, 1e-12 * std::abs(mean[k]));
}

TEST(Bagging, RefusalsAndTheGuardChangeNothing)
{
    struct Case {
        const char* what;
        // Spoils one condition of an otherwise usable document, so that the message can be traced
        // to that condition alone.
        std::function<void(BaggingDocument&)> set;
        QString message;
        Answer answer;
    };
    const Case cases[] = {
        {"locked",
         [](BaggingDocument& t) {
             t.doc->m_Modelo.m_Senha.m_bProtegido = true;
             t.doc->m_Modelo.m_Senha.m_bLiberado = false;
         },
         QStringLiteral("Modelo protegido por senha !"), Answer::Ok},
        {"no dependent", [](BaggingDocument& t) { t.doc->m_Modelo.m_RL.VarDep = -1; },
         QStringLiteral("A variável dependente não está habilitada !"), Answer::Ok},
        {"dependent disabled",
         [](BaggingDocument& t) { t.doc->m_Modelo.m_Variaveis.Habilitada[3] = 0; },
         QStringLiteral("A variável dependente não está habilitada !"), Answer::Ok},
        {"one variable", [](BaggingDocument& t) { t.doc->m_Modelo.m_RL.NvConsid = 1; },
         QStringLiteral("Número de variáveis insuficiente ! "), Answer::Ok},
        {"too few rows", [](BaggingDocument& t) { t.doc->m_Modelo.m_RL.NdConsid = 3; },
         QStringLiteral("Número de dados insuficiente !"), Answer::Ok},
        {"unsaved changes kept", [](BaggingDocument& t) { t.doc->SetModifiedFlag(true); },
         QStringLiteral("Salvar alterações em modelo.ald?"), Answer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaggingDocument t;
        c.set(t);
        // Taken after the condition is set, because the setting itself changes the document and
        // only the effect of the command is to be compared.
        const NetworkSnapshot before(*t.doc);
        // Only a message is queued and no dialog, since the command has to stop before it opens
        // one.
        t.h.prompt->ExpectMessage(c.message, c.answer);
        t.doc->OnCommand(BaggingRNACommand::kId);
        EXPECT_TRUE(NetworkSnapshot(*t.doc) == before);
        EXPECT_TRUE(t.h.log.empty());
    }
}

TEST(Bagging, OpeningShowsTheDefaultsOrTheLastBagging)
{
    {
        BaggingDocument t;
        // Values of the user's network that the dialog displays when it opens; no bagging has been
        // stored in this document yet, so the other inputs show defaults.
        t.Rna().funcao = 7;
        t.Rna().m_bRNA_linear_S = 1;
        CBagginDlg d(*t.doc);
        EXPECT_EQ(d.RateEdit()->text(), QStringLiteral("0,010000000"));
        EXPECT_EQ(d.ToleranceEdit()->text(), QStringLiteral("0,000100000"));
        EXPECT_EQ(d.EpochsEdit()->text(), QStringLiteral("15"));
        EXPECT_EQ(d.HiddenEdit()->text(), QStringLiteral("5"));
        EXPECT_EQ(d.CountEdit()->text(), QStringLiteral("50"));
        // Shown but locked: the box follows m_bRNA_linear_S, and with funcao at 7 radio 1 is the
        // checked one, yet the user can change neither here.
        EXPECT_TRUE(d.LinearOutputBox()->isChecked());
        EXPECT_FALSE(d.LinearOutputBox()->isEnabled());
        EXPECT_TRUE(d.FunctionRadio(1)->isChecked());
        EXPECT_FALSE(d.FunctionRadio(1)->isEnabled());
        EXPECT_EQ(d.Chart()->m_nID, 1079u);
        EXPECT_EQ(d.Chart()->State().header.text, QStringLiteral("Bagging RNA"));
        EXPECT_TRUE(d.Chart()->State().header.visible);
        EXPECT_TRUE(d.Chart()->State().header.bold);
        EXPECT_EQ(d.Chart()->State().header.fontSize, 8);
        EXPECT_TRUE(d.Chart()->State().series.empty());
    }
    {
        BaggingDocument t;
        // Settings of an earlier bagging take the place of the defaults, for example 0.25 instead
        // of 0.01 as the rate. With nine decimals 1e-6 still shows a digit.
        t.Rna().bag_k = 120;
        t.Rna().bag_FatorConv = 0.25;
        t.Rna().bag_toler = 1e-6;
        t.Rna().bag_NEUROh = 4;
        CBagginDlg d(*t.doc);
        EXPECT_EQ(d.RateEdit()->text(), QStringLiteral("0,250000000"));
        EXPECT_EQ(d.ToleranceEdit()->text(), QStringLiteral("0,000001000"));
        EXPECT_EQ(d.EpochsEdit()->text(), QStringLiteral("120"));
        EXPECT_EQ(d.HiddenEdit()->text(), QStringLiteral("4"));
        // A rate typed in the user's format is shown again with nine decimals.
        d.RateEdit()->setText(QStringLiteral("0,5"));
        // Setting the text from code does not emit editingFinished, so the signal is sent by hand
        // to trigger the reformatting.
        emit d.RateEdit()->editingFinished();
        EXPECT_EQ(d.RateEdit()->text(), QStringLiteral("0,500000000"));
    }
}

TEST(Bagging, CountsOutsideOneToHundredAreRefused)
{
    // The nearest whole numbers outside the range, one on each side.
    for (const char* count : {"0", "101"}) {
        BaggingDocument t(StandIn("seven"));
        EngineLimits limits;
        t.Run(
            [&](CBagginDlg& d) {
                SetUpRun(d, count, "200");
                d.OnIniciar();
                EXPECT_FALSE(d.RunCompleted());
                return QDialog::Accepted;
            },
            {QStringLiteral("O número de redes deve estar entre 1 e 100!")});
        // The engine used here logs each training call, so an empty list means the count was
        // refused before any training began.
        EXPECT_TRUE(limits.Read().empty());
        EXPECT_EQ(t.Rna().bagging, 0);
        EXPECT_TRUE(t.h.log.empty());
    }
}

TEST(Bagging, FecharWithoutARunAndEscAfterARunChangeNothing)
{
    {
        BaggingDocument t;
        const NetworkSnapshot before(*t.doc);
        // Accepting stores an ensemble only after a completed run, so closing at once must leave
        // even the log empty.
        t.Run([](CBagginDlg&) { return QDialog::Accepted; });
        EXPECT_TRUE(NetworkSnapshot(*t.doc) == before);
        EXPECT_TRUE(t.h.log.empty());
    }
    {
        BaggingDocument t;
        const NetworkSnapshot before(*t.doc);
        // This run does train its networks, so the file is compared as well as the model: Esc has
        // to drop the finished ensemble from both.
        const QByteArray file = t.FileBytes();
        t.Run([](CBagginDlg& d) {
            SetUpRun(d, "2", "20");
            d.OnIniciar();
            EXPECT_TRUE(d.RunCompleted());
            return QDialog::Rejected;  // Esc
        });
        EXPECT_TRUE(NetworkSnapshot(*t.doc) == before);
        EXPECT_EQ(t.FileBytes(), file);
        EXPECT_TRUE(t.h.log.empty());
    }
}

TEST(Bagging, EscDuringARunStopsAfterTheCurrentNetwork)
{
    BaggingDocument t;
    const NetworkSnapshot before(*t.doc);
    t.Run([](CBagginDlg& d) {
        SetUpRun(d, "5", "20");
        int shown = 0;
        // The signal arrives while OnIniciar is still at work, so reject() acts in the middle of
        // the run. The counter is compared with 1 so that the reject happens once, even if a
        // further network is shown.
        QObject::connect(&d, &CBagginDlg::networkShown, &d, [&](int) {
            if (++shown == 1)
                d.reject();
        });
        d.OnIniciar();
        EXPECT_FALSE(d.RunCompleted());
        // Asks only that the run ended early and does not fix the exact number of networks shown.
        EXPECT_LT(shown, 5);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        return QDialog::Rejected;
    });
    EXPECT_TRUE(NetworkSnapshot(*t.doc) == before);
    EXPECT_TRUE(t.h.log.empty());
}

TEST(Bagging, EveryNetworkGetsTheEpochsTyped)
{
    BaggingDocument t(StandIn("seven"));
    EngineLimits limits;
    t.Run([](CBagginDlg& d) {
        SetUpRun(d, "4", "200");
        d.OnIniciar();
        EXPECT_TRUE(d.RunCompleted());
        return QDialog::Accepted;
    });
    // One entry per training call. Four networks at 200 epochs must log 200 four times; epochs
    // shared out among the networks or used up by earlier ones would give other numbers.
    EXPECT_EQ(limits.Read(), (std::vector<int>{200, 200, 200, 200}));
    EXPECT_EQ(t.Rna().nRNAS, 4);
    EXPECT_EQ(t.Rna().bag_k, 200);
}

TEST(Bagging, AFailedNetworkStopsTheRunAndFecharStoresNothing)
{
    BaggingDocument t(StandIn("failsecond"));
    EngineLimits limits;
    const NetworkSnapshot before(*t.doc);
    t.Run(
        [](CBagginDlg& d) {
            SetUpRun(d, "4", "200");
            d.OnIniciar();
            EXPECT_FALSE(d.RunCompleted());
            // The curve of network 1 stays on the chart and the failed second one adds none. The
            // two limits logged below show that networks 3 and 4 were not tried.
            EXPECT_EQ(d.Chart()->State().series.size(), 1u);
            // After a failure the user must be able to start again without reopening the dialog.
            EXPECT_TRUE(d.IniciarButton()->isEnabled());
            return QDialog::Accepted;
        },
        {QStringLiteral("O treinamento da rede 2 falhou; o bagging foi interrompido.")});
    EXPECT_EQ(limits.Read().size(), 2u);
    EXPECT_TRUE(NetworkSnapshot(*t.doc) == before);
    EXPECT_TRUE(t.h.log.empty());
}

TEST(Bagging, MissingEngineOrExportIsReportedOnce)
{
    {
        // A folder without the library. Three networks are asked for but one message is queued, so
        // the run has to stop at the first failure.
        QTemporaryDir empty;
        BaggingDocument t(empty.path());
        t.Run(
            [](CBagginDlg& d) {
                SetUpRun(d, "3", "20");
                d.OnIniciar();
                EXPECT_FALSE(d.RunCompleted());
                return QDialog::Accepted;
            },
            {QStringLiteral("Não foi possível carregar a biblioteca libaldRNA.so!")});
        EXPECT_EQ(t.Rna().bagging, 0);
    }
    {
        // The message differs from the one above: here the run gets past loading the library and
        // stops at the calculation routine, again with one message for three networks.
        BaggingDocument t(QStringLiteral(STAND_IN_FOLDER "/empty"));
        t.Run(
            [](CBagginDlg& d) {
                SetUpRun(d, "3", "20");
                d.OnIniciar();
                EXPECT_FALSE(d.RunCompleted());
                return QDialog::Accepted;
            },
            {QStringLiteral("Não foi possível executar a rotina de cálculo !")});
        EXPECT_EQ(t.Rna().bagging, 0);
        EXPECT_TRUE(t.h.log.empty());
    }
}
