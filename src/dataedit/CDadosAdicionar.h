#pragma once

#include <QDialog>

class QSpinBox;

// "Incluir Dados": how many rows to append, from 1 to the number still
// allowed.
class CDadosAdicionar : public QDialog
{
    Q_OBJECT

public:
    // maximo >= 1: the largest count allowed.
    explicit CDadosAdicionar(int maximo, QWidget* parent = nullptr);

    QSpinBox* Contador() const { return m_spin; }
    // The largest count on entry; the chosen count once accepted.
    int m_nDados;

    void accept() override;

private:
    QSpinBox* m_spin;
};
