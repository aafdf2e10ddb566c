#pragma once

#include <QDialog>
#include <QString>

class CAmeldoDoc;
class QLineEdit;
class QListWidget;
class QPushButton;

// Renames the model's variables: names are edited in the list and reach the
// model's table only when the dialog is closed with "&Fechar".
class CAlterarNome : public QDialog
{
    Q_OBJECT

public:
    // The longest name the edit box accepts.
    static constexpr int kMaxNameLength = 25;

    explicit CAlterarNome(CAmeldoDoc* document, QWidget* parent = nullptr);

    QListWidget* VariableList() const { return m_lstVariaveis; }
    QLineEdit* NameEdit() const { return m_editNome; }
    QPushButton* ApplyButton() const { return m_btnAplicar; }
    QPushButton* CloseButton() const { return m_btnFechar; }

    QString m_strTexto;
    bool m_bAlterado = false;
    CAmeldoDoc* m_pDoc = nullptr;
    QListWidget* m_lstVariaveis = nullptr;
    QString m_strNovoNome;

public slots:
    void OnAplicar();
    void OnSelChangeVariaveis();
    void OnOK();

    // Enter and "&Fechar" both end here.
    void accept() override;

protected:
    void OnInitDialog();

private:
    QLineEdit* m_editNome = nullptr;
    QPushButton* m_btnAplicar = nullptr;
    QPushButton* m_btnFechar = nullptr;
};
