#pragma once

#include <QDialog>
#include <QFont>
#include <QtGlobal>

#include <initializer_list>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

// The welcome dialog of the start-up: six large buttons for the usual ways
// to begin, each posting its command(s) to the main window and closing; the
// commands run once the dialog is gone and the start-up has returned.
class CDlgTransparent : public QDialog
{
    Q_OBJECT

public:
    // Profile keys of the two link addresses; empty shows plain text.
    static constexpr const char* kSiteKey = "Suporte/Site";
    static constexpr const char* kEmailKey = "Suporte/Email";

    explicit CDlgTransparent(QWidget* parent = nullptr);

    QFont m_fontNegrito;
    QToolButton* m_btnNovoModelo = nullptr;
    QToolButton* m_btnAbrirModelo = nullptr;
    QToolButton* m_btnAbrirProjecao = nullptr;
    QToolButton* m_btnAbrirUltimo = nullptr;
    QToolButton* m_btnAjuda = nullptr;
    QToolButton* m_btnImportar = nullptr;
    QPushButton* m_btnFechar = nullptr;
    QLabel* m_lnkSite = nullptr;
    QLabel* m_lnkSuporte = nullptr;
    QFrame* m_stcFaixa = nullptr;

protected:
    void OnInitDialog();

private:
    // A command button: posts the commands in order, then closes with OK.
    QToolButton* MakeButton(const QString& text, const QIcon& icon, std::initializer_list<quint16> commands);
};
