#pragma once

#include "dataedit/ControlesEdicao.h"
#include "shell/FrameCloseRule.h"

#include <QMainWindow>

class CAmeldoDoc;
class CDadosViewTab;
class FrameBase;
class QAction;
class QLabel;
class QLineEdit;
class QToolBar;

// The data editing window of a model: the edit toolbar "Barra de Edição"
// (position of the current cell, Enter direction, value of the current
// cell) over the two data tabs. It lives inside a model frame of the main
// window, which stays the frame of the command chain; closing that frame
// asks here first.
class CDadosFrame : public QMainWindow, public ControlesEdicao, public FrameCloseRule
{
    Q_OBJECT

public:
    CDadosFrame(CAmeldoDoc& document, QWidget* parent);
    ~CDadosFrame() override;

    // The window's creator for the model frames.
    static QWidget* Create(CAmeldoDoc& document, QWidget* parent);

    CDadosViewTab* TabView() const { return m_pViewTab; }

    void SetTextoValor(const QString& texto) override;
    QString TextoValor() const override;
    void SetValorSomenteLeitura(bool somenteLeitura) override;
    void SetTextoRegistro(const QString& texto) override;
    void SetIconeEnter(int icone) override;
    void MostrarBarraEdicao(bool mostrar) override;

    // No active view: closes; otherwise the document's save question.
    bool CanCloseFrame() override;

    QLineEdit* m_pEditValor;
    QLineEdit* m_pEditRegistro;
    QAction* m_pBotaoEnter;
    QToolBar* m_pBarraEdicao;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrameBase* Frame() const;
    // The active grid view takes the value box's text into its current cell.
    void GravarValor();

    CDadosViewTab* m_pViewTab;
};
