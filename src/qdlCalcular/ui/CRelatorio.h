#pragma once

#include <QDialog>

#include <atomic>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress dialog of a transformation search: the best correlation so
// far and a bar of 0..1000. "Cancelar", Esc and closing the window only ask
// the search to stop; the dialog goes away when the search has ended.
class CRelatorio : public QDialog {
    Q_OBJECT
public:
    explicit CRelatorio(QWidget* parent = nullptr);

    void SetPosition(int perMille);
    void SetBestScore(double score);
    // Any thread.
    bool CancelRequested() const { return m_Cancel.load(); }
    // The search has ended: closes the dialog for good.
    void Finish();

    QLabel* ValueLabel() const { return m_Value; }
    QLabel* TitleLabel() const { return m_Title; }
    QProgressBar* ProgressBar() const { return m_Bar; }
    QPushButton* CancelButton() const { return m_CancelButton; }

    // "%9.9f" with the user's decimal separator.
    static QString ScoreText(double score);

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_Title = nullptr;
    QLabel* m_Value = nullptr;
    QProgressBar* m_Bar = nullptr;
    QPushButton* m_CancelButton = nullptr;
    std::atomic<bool> m_Cancel{false};
    bool m_Finished = false;
};
