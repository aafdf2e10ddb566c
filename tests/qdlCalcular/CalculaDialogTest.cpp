// The progress dialog and the failure message of a search run (offscreen).
#include "QtTestApp.h"
#include "../core/qdlCalcular/SearchTestSupport.h"
#include "core/model/NumberText.h"
#include "core/qdlCalcular/RunCalcula.h"
#include "qdlCalcular/ui/CRelatorio.h"
#include "qdlCalcular/ui/QtSearchUi.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <random>

using namespace searchtest;

TEST(Dialog, TextsRangeAndScoreFormat)
{
    // Comes before the dialog is made, since Qt widgets need an application object.
    TestApp();
    CRelatorio dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Gerando resultados estatísticos"));
    EXPECT_EQ(dialog.TitleLabel()->text(), QStringLiteral("Coeficiente de correlação máximo"));
    EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(dialog.ProgressBar()->minimum(), 0);
    EXPECT_EQ(dialog.ProgressBar()->maximum(), 1000);
    EXPECT_TRUE(dialog.ValueLabel()->text().isEmpty());
    EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);

    // The number format is shared by the whole process, so it is saved here and put back at the
    // end for the tests that follow.
    const NumberFormat saved = CurrentNumberFormat();
    struct Case {
        const wchar_t* decimal;
        const wchar_t* thousands;
        double score;
        const char* text;
    };
    // The score is shown with nine decimals, rounded and padded: 0.99956287583 gives 0.999562876
    // and 0.5 gives 0.500000000. Only the decimal sign follows the format.
    for (const Case& c : {Case{L",", L".", 0.99956287583231018, "0,999562876"},
                          Case{L",", L".", 0.5, "0,500000000"},
                          Case{L".", L",", 0.99956287583231018, "0.999562876"}}) {
        NumberFormat f = saved;
        f.decimal = c.decimal;
        f.thousands = c.thousands;
        SetNumberFormat(f);
        dialog.SetBestScore(c.score);
        EXPECT_EQ(dialog.ValueLabel()->text(), QString::fromLatin1(c.text));
    }
    SetNumberFormat(saved);
}

TEST(Dialog, CancelButtonEscapeAndClosingAskTheSearchToStop)
{
    TestApp();
    // The three ways are the button, the Escape key and closing the window; each gets a fresh
    // dialog, so no earlier request carries over.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        CRelatorio dialog;
        dialog.show();
        EXPECT_FALSE(dialog.CancelRequested());
        if (way == 0) {
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        } else if (way == 1) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            dialog.close();
        }
        EXPECT_TRUE(dialog.CancelRequested());
        // The dialog stays until the search has stopped.
        EXPECT_TRUE(dialog.isVisible());
        // Finish is what takes the dialog away; the request alone only sets the flag.
        dialog.Finish();
        EXPECT_FALSE(dialog.isVisible());
    }
}

namespace {

// The real dialog with a search held at its first fit until the test has
// acted on the dialog, so the search cannot end before.
class HeldUi : public QtSearchUi {
public:
    // Blocks the thread that reports a fit. That cannot be the GUI thread, whose event loop has to
    // run the code that calls Release. The condition also covers a Release that comes before the
    // wait, and later fits pass straight through because m_Go stays true.
    void fitted(const Eigen::VectorXi&, double) override
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Released.wait(lock, [this] { return m_Go; });
    }
    void Release()
    {
        {
            // The inner block frees the mutex before the notification, so a woken thread can take
            // it at once.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Go = true;
        }
        m_Released.notify_all();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Released;
    bool m_Go = false;
};

}  // namespace

TEST(Dialog, ModalDuringTheRunAndGoneAfterIt)
{
    TestApp();
    // The fixed seed repeats the same data on each run, and the range 1 to 9 keeps the values
    // positive.
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> u(1.0, 9.0);
    Eigen::MatrixXd d(25, 7);
    for (int i = 0; i < 25; ++i) {
        for (int j = 0; j < 7; ++j) {
            d(i, j) = u(rng);
        }
    }
    auto m = MakeModel(d, Options{});
    HeldUi ui;
    bool modal = false;
    bool waitCursor = false;
    // Runs once the dialog's own event loop handles events.
    QTimer::singleShot(0, [&] {
        // Noted inside the callback, because the dialog and the wait cursor are there only while
        // RunCalcula is running.
        modal = QApplication::activeModalWidget() == ui.Dialog();
        waitCursor = QApplication::overrideCursor() != nullptr;
        QTest::mouseClick(ui.Dialog()->CancelButton(), Qt::LeftButton);
        // Released only after the click, so the search finds the request to stop as soon as it
        // goes on.
        ui.Release();
    });
    EXPECT_FALSE(RunCalcula(&m->model, &m->data, ui, 2));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(waitCursor);
    EXPECT_FALSE(ui.Dialog()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A cancelled search must not leave the model marked as calculated.
    EXPECT_EQ(m->model.m_RL.Calculado, 0);
}

TEST(Dialog, SyntheticRunEndsWithAFullBar)
{
    TestApp();
    auto m = MakeModel(Synthetic(), Options{});
    QtSearchUi ui;
    ASSERT_TRUE(RunCalcula(&m->model, &m->data, ui, 2));
    // 1000 is the bar's maximum, so the run has to end on a full bar.
    EXPECT_EQ(ui.Dialog()->ProgressBar()->value(), 1000);
    EXPECT_FALSE(ui.Dialog()->ValueLabel()->text().isEmpty());
    EXPECT_FALSE(ui.Dialog()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(m->model.m_RL.EQ(0, 0), 3);
    EXPECT_EQ(m->model.m_RL.EQ(1, 0), 2);
    EXPECT_EQ(m->model.m_RL.EQ(2, 0), 3);
}

TEST(Dialog, FailureMessageBox)
{
    TestApp();
    Options o;
    o.metodo = 3;
    auto m = MakeModel(Synthetic(), o);
    QtSearchUi ui;
    QString title, text;
    QTimer::singleShot(50, [&] {
        // The message box holds RunCalcula until it is answered, so the timer is set beforehand.
        // The cast makes sure that another modal window, such as the progress dialog, is not taken
        // for it.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        }
    });
    EXPECT_FALSE(RunCalcula(&m->model, &m->data, ui, 1));
    EXPECT_EQ(title, QStringLiteral("Ameldo Windows"));
    EXPECT_EQ(text, QStringLiteral("Cálculo indeterminado !"));
    // The wait cursor has to be removed on the failing path as well.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
