#pragma once

#include "dataedit/ModelSheetPage.h"

#include <QDate>
#include <QString>

#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// The identification page of the model property sheet: author, reference
// name, description, creation date, area of concentration and typology.
// Area and typology go into the sheet's m_Ident as soon as they are chosen
// (the names page reads the area from there); the texts and the date only
// when the page commits (OnApply, OnWizardNext).
class CPropNovoModelo : public ModelSheetPage {
    Q_OBJECT
public:
    static constexpr int kMaxAutor = 30;
    static constexpr int kMaxNome = 50;
    static constexpr int kMaxDescricao = 200;

    explicit CPropNovoModelo(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnApply() override;
    int OnWizardNext() override;

    // Refills the typologies with those of area `area`, in catalogue order,
    // selecting the one of m_Ident's typology code, else the first.
    void PreencherTipologias(int area);

    // Where "today" comes from; tests pin it.
    void SetClock(std::function<QDate()> today) { m_today = std::move(today); }

    QComboBox* m_cboArea;
    QComboBox* m_cboTipologia;
    QDateEdit* m_dataCriacao;
    QLineEdit* m_editAutor;
    QLineEdit* m_editNome;
    QPlainTextEdit* m_editDescricao;

    QString m_strAutor;
    QString m_strNome;
    QString m_strDescricao;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls into members (save) or members into controls.
    void UpdateData(bool save);
    void Commit();
    void OnSelChangeArea(int index);
    void OnSelChangeTipologia(int index);
    void LimitDescription();

    std::function<QDate()> m_today;
    // The stored date was not a date the picker can show; it is kept unless
    // the user picks one.
    bool m_storedDateInvalid = false;
    bool m_dateChanged = false;
};
