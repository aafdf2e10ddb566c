// The training command on a model file: the teacher model is written with
// the model workbook writer, opened by the document through the program's
// store, trained by the engine library of the build, and the saved file is
// read back.

#include "document/rna/commands/TreinamentoRNACommand.h"

#include "document/rna/CRNAMsg.h"
#include "document/rna/CTreinamentoRNADlg.h"
#include "document/rna/TeacherModel.h"
#include "modelfile/ModelFile.h"
#include "support/document/DocumentTestHarness.h"
#include "support/document/FileModel.h"
#include "support/document/LoggingWorkbookStore.h"

#include "document/rna/RnaTestHelpers.h"
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Edit = std::function<void(dadoModelo&, CDados_Ameldo&)>;

std::filesystem::path FsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Writes the teacher model, changed by edit, as a new model file.
void WriteTeacherFile(const QString& path, const Edit& edit)
{
    teacher::Model m;
    // A trained network is saved with the scale it was trained on.
    m.modelo.m_RNA.lInf = Eigen::Vector3d(0.0, 90.0, 319.9013750204517);
    m.modelo.m_RNA.lSup = Eigen::Vector3d(50.0, 140.0, 2368.0069849759684);
    if (edit)
        edit(m.modelo, m.dados);
    ModelFileError error;
    ASSERT_EQ(WriteModelFile(m.dados, FsPath(path), true, error), 1) << error.message;
}

// The workbook keeps 16 significant digits of every number.
void ExpectAsSaved(const Eigen::MatrixXd& file, const Eigen::MatrixXd& memory)
{
    ASSERT_EQ(file.rows(), memory.rows());
    ASSERT_EQ(file.cols(), memory.cols());
    for (Eigen::Index i = 0; i < file.size(); ++i)
        EXPECT_NEAR(file.data()[i], memory.data()[i], 1e-15 * std::abs(memory.data()[i])) << i;
}

// The criterion as the progress window shows it (six decimals survive the
// number text, either separator).
constexpr double kShownHalfUnit = 5e-7 + 1e-12;

double ShownCriterion(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return value;
}

// The document opened on the teacher's file, with the training command on
// the engine of the build.
struct TrainingFile {
    QTemporaryDir dir;
    QString path;
    DocumentTestHarness h;
    // What the progress window showed, call by call.
    std::vector<int> epochs;
    std::vector<double> criteria;

    explicit TrainingFile(const Edit& edit = {}, unsigned seed = 0)
    {
        path = dir.filePath(QStringLiteral("modelo.ald"));
        WriteTeacherFile(path, edit);
        UseWorkbookFiles(h);
        h.doc->RegisterCommand(std::make_unique<TreinamentoRNACommand>(
            TrainingEnvironment{QStringLiteral(ALDRNA_FOLDER), seed}));
        EXPECT_TRUE(h.doc->OnOpenDocument(path));
        h.RunPosted();
        h.log.clear();
    }

    dadoRNA& Rna() { return h.doc->m_Modelo.m_RNA; }

    // "Iniciar" with the opening values (or hiddenUnits typed), then the
    // progress window run to its end; stopAt presses "Finalizar" while that
    // epoch is shown.
    void Train(int stopAt = 0, const QString& hiddenUnits = {})
    {
        h.prompt->ExpectDialog([hiddenUnits](QDialog& d) {
            if (!hiddenUnits.isEmpty())
                static_cast<CTreinamentoRNADlg&>(d).HiddenEdit()->setText(hiddenUnits);
            return QDialog::Accepted;
        });
        h.prompt->ExpectDialog([this, stopAt](QDialog& d) {
            auto& progress = static_cast<CRNAMsg&>(d);
            QObject::connect(&progress, &CRNAMsg::progressShown, [&, stopAt](int epoch) {
                epochs.push_back(epoch);
                criteria.push_back(ShownCriterion(progress.CriterionText()));
                if (epoch == stopAt)
                    progress.FinalizarButton()->click();
            });
            progress.Start();
            return QDialog::Accepted;
        });
        h.doc->OnCommand(TreinamentoRNACommand::kId);
        h.RunPosted();
    }

    CallLog SaveAlone() const
    {
        return {"write(" + path.toStdString() + ", newFile = false)", "hint 1 (sender null)",
                "send 32922", "send 32923", "send 32921"};
    }
};

// Scaled inputs of a considered row: x1/50 and (x2 - 90)/50.
double SumOfSquaredErrors(const dadoRNA& rna)
{
    double sse = 0.0;
    for (int i = 1; i <= 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const double x1 = 10.0 * i, x2 = 100.0 + 10.0 * j;
            const double target =
                (teacher::Valor(x1, x2) - rna.lInf[2]) / (rna.lSup[2] - rna.lInf[2]);
            const double out = teacher::Forward(rna.W1, rna.W2, x1 / 50.0, (x2 - 90.0) / 50.0);
            sse += (target - out) * (target - out);
        }
    }
    return sse;
}

TEST(TrainingOnAModelFile, ContinuesToTheTeacherAndSavesTheNetwork)
{
    TrainingFile t;
    t.Train();

    EXPECT_EQ(t.h.log, t.SaveAlone());
    EXPECT_FALSE(t.h.doc->IsModified());

    const dadoRNA& rna = t.Rna();
    const double lInf[] = {0.0, 90.0, 319.9013750204517};
    const double lSup[] = {50.0, 140.0, 2368.0069849759684};
    ASSERT_EQ(rna.lInf.size(), 3);
    ASSERT_EQ(rna.lSup.size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(rna.lInf[k], lInf[k], 1e-12 * std::max(1.0, std::abs(lInf[k])));
        EXPECT_NEAR(rna.lSup[k], lSup[k], 1e-12 * lSup[k]);
    }

    ASSERT_FALSE(t.criteria.empty());
    EXPECT_LT(t.criteria.front(), teacher::kStartCriterion);
    EXPECT_EQ(rna.k, static_cast<int>(t.epochs.size()));
    EXPECT_LT(rna.k, 300);
    EXPECT_EQ(rna.Calculado, 2);
    EXPECT_LT(rna.ep, 1e-10);
    EXPECT_NEAR(rna.ep, t.criteria.back(), kShownHalfUnit);

    ASSERT_EQ(rna.W1.rows(), 2);
    ASSERT_EQ(rna.W1.cols(), 3);
    ASSERT_EQ(rna.W2.rows(), 1);
    ASSERT_EQ(rna.W2.cols(), 3);
    const double sse = SumOfSquaredErrors(rna);
    EXPECT_NEAR(rna.ep, sse / 32.0, 1e-6 * sse / 32.0);
    for (int i = 1; i <= 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const double x1 = 10.0 * i, x2 = 100.0 + 10.0 * j;
            const double out = teacher::Forward(rna.W1, rna.W2, x1 / 50.0, (x2 - 90.0) / 50.0);
            EXPECT_NEAR(lInf[2] + out * (lSup[2] - lInf[2]), teacher::Valor(x1, x2), 0.2)
                << x1 << ", " << x2;
        }
    }

    const std::unique_ptr<FileModel> saved = FileModel::Read(t.path);
    const dadoRNA& file = saved->modelo.m_RNA;
    EXPECT_EQ(file.Calculado, 2);
    EXPECT_EQ(file.k, rna.k);
    EXPECT_NEAR(file.ep, rna.ep, 1e-15 * rna.ep);
    ExpectAsSaved(file.W1, rna.W1);
    ExpectAsSaved(file.W2, rna.W2);
}

TEST(TrainingOnAModelFile, FinalizarWhileEpochThreeIsShownSavesFourEpochs)
{
    TrainingFile t;
    t.Train(3);

    EXPECT_EQ(t.epochs, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(t.Rna().k, 4);
    EXPECT_EQ(t.Rna().Calculado, 2);
    ASSERT_EQ(t.criteria.size(), 4u);
    EXPECT_NEAR(t.Rna().ep, t.criteria[3], kShownHalfUnit);
    EXPECT_EQ(t.h.log, t.SaveAlone());

    const std::unique_ptr<FileModel> saved = FileModel::Read(t.path);
    EXPECT_EQ(saved->modelo.m_RNA.k, 4);
    EXPECT_NEAR(saved->modelo.m_RNA.ep, t.Rna().ep, 1e-15 * t.Rna().ep);
    EXPECT_EQ(saved->modelo.m_RNA.Calculado, 2);
}

// A file without a trained network opens with the network defaults (five
// hidden units); the user asks for two.
TEST(TrainingOnAModelFile, RandomStartWithAFixedSeedIsReproducible)
{
    const Edit untrained = [](dadoModelo& m, CDados_Ameldo&) { m.m_RNA.Calculado = 0; };
    Eigen::MatrixXd w1[2], w2[2];
    for (int run = 0; run < 2; ++run) {
        TrainingFile t(untrained, 12345u);
        t.Train(0, QStringLiteral("2"));
        EXPECT_EQ(t.h.log, t.SaveAlone());
        const std::unique_ptr<FileModel> saved = FileModel::Read(t.path);
        EXPECT_EQ(saved->modelo.m_RNA.Calculado, 2);
        EXPECT_EQ(saved->modelo.m_RNA.Aleatoria, 1);
        ExpectAsSaved(saved->modelo.m_RNA.W1, t.Rna().W1);
        ExpectAsSaved(saved->modelo.m_RNA.W2, t.Rna().W2);
        w1[run] = t.Rna().W1;
        w2[run] = t.Rna().W2;
    }
    EXPECT_EQ(w1[0].rows(), 2);
    EXPECT_EQ(w1[0].cols(), 3);
    EXPECT_EQ(w2[0].rows(), 1);
    EXPECT_EQ(w2[0].cols(), 3);
    EXPECT_TRUE(Bitwise(w1[0], w1[1]));
    EXPECT_TRUE(Bitwise(w2[0], w2[1]));
}

// A stored envelope flag never adds samples: the considered rows alone.
TEST(TrainingOnAModelFile, AStoredEnvelopeFlagTrainsOnTheConsideredRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("envoltoria.ald"));
    WriteTeacherFile(path, [](dadoModelo& m, CDados_Ameldo&) { m.m_RNA.m_bRNA_DEA = 1; });
    const std::unique_ptr<FileModel> opened = FileModel::Read(path);
    ASSERT_EQ(opened->modelo.m_RNA.m_bRNA_DEA, 1);

    TrainingJob job;
    ASSERT_TRUE(BuildTrainingJob(opened->dados, 0, job));
    EXPECT_EQ(job.PHI.Nrows(), 2);
    EXPECT_EQ(job.PHI.Ncols(), 16);
    EXPECT_EQ(job.Y.Ncols(), 16);

    NEWMAT::Matrix W1, W2;
    NEWMAT::ColumnVector PI;
    ASSERT_TRUE(TrainNetwork(nullptr, &opened->modelo, &opened->dados, W1, W2, PI,
                             TrainingEnvironment{QStringLiteral(ALDRNA_FOLDER), 0}));
    EXPECT_LT(opened->modelo.m_RNA.ep, 1e-10);
}

}  // namespace
