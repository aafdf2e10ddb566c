/*
 * Shows the progress of a search and collects the wish to cancel it. While the search runs, the
 * button, Esc and the window's close control set an atomic flag and leave the dialog open. Finish
 * marks the end and closes it, after which reject and closeEvent behave as in a plain QDialog.
 */
#include "qdlCalcular/ui/CRelatorio.h"

#include "core/model/NumberText.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <charconv>

CRelatorio::CRelatorio(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Gerando resultados estatísticos"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_Title = new QLabel(QStringLiteral("Coeficiente de correlação máximo"), this);
    m_Value = new QLabel(this);
    m_Value->setMinimumWidth(120);
    m_Bar = new QProgressBar(this);
    m_Bar->setRange(0, 1000);
    m_Bar->setValue(0);
    m_Bar->setTextVisible(false);
    m_CancelButton = new QPushButton(QStringLiteral("Cancelar"), this);
    // Keeps Enter from pressing the button and cancelling the search by accident.
    m_CancelButton->setAutoDefault(false);
    connect(m_CancelButton, &QPushButton::clicked, this, &CRelatorio::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_Title, 0, 0);
    grid->addWidget(m_Value, 0, 1);
    grid->addWidget(m_Bar, 1, 0, 1, 2);
    grid->addWidget(m_CancelButton, 2, 1, Qt::AlignRight);
}

QString CRelatorio::ScoreText(double score)
{
    // Large enough for any finite double: up to 309 integer digits, a sign, the point and nine
    // decimals.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), score, std::chars_format::fixed, 9);
    if (result.ec != std::errc()) {
        return QString();
    }
    const std::wstring plain(buffer, result.ptr);
    return QString::fromStdWString(FormatLocaleNumber(plain, 9));
}

void CRelatorio::SetPosition(int perMille)
{
    m_Bar->setValue(perMille);
}

void CRelatorio::SetBestScore(double score)
{
    m_Value->setText(ScoreText(score));
}

void CRelatorio::Finish()
{
    // Set before closing, so that reject and closeEvent no longer hold the dialog open.
    m_Finished = true;
    done(QDialog::Accepted);
}

void CRelatorio::reject()
{
    if (m_Finished) {
        QDialog::reject();
        return;
    }
    // The base reject is not called here, as it would end exec while the search is still running.
    m_Cancel.store(true);
    m_CancelButton->setEnabled(false);
}

void CRelatorio::closeEvent(QCloseEvent* event)
{
    if (m_Finished) {
        QDialog::closeEvent(event);
        return;
    }
    m_Cancel.store(true);
    m_CancelButton->setEnabled(false);
    // An ignored close event leaves the window open until Finish.
    event->ignore();
}
