/*
 * Checks that the numeric fields of the training, pruning and bagging dialogs show and hand on the
 * same value. Fields are looked up by their visible caption through FieldOf() and compared with
 * the line edit the dialog exposes for that value. The tolerance is tested through accept(), which
 * writes the field back into the document's model. The test harness supplies the document, so it
 * has to outlive the dialogs built on it.
 */
#include "document/CAmeldoDoc.h"
#include "document/rna/CBagginDlg.h"
#include "document/rna/CPruneDlg.h"
#include "document/rna/CTreinamentoRNADlg.h"
#include "core/model/NumberText.h"
#include "support/document/DocumentTestHarness.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The field of the form row with the caption, wherever it sits.
QWidget* FieldOf(QWidget& dialog, const QString& caption)
{
    // Form layouts may be nested in group boxes, so all of them below the dialog are searched and
    // the first row with exactly this caption wins. The result is null when no row matches, and
    // also when the matching field is a layout rather than a widget.
    for (QFormLayout* form : dialog.findChildren<QFormLayout*>()) {
        for (int r = 0; r < form->rowCount(); ++r) {
            QLayoutItem* label = form->itemAt(r, QFormLayout::LabelRole);
            QLayoutItem* field = form->itemAt(r, QFormLayout::FieldRole);
            // A row can lack a label item, and a label item can hold something other than a
            // QLabel; both give null here and the row is passed over.
            auto* text = label ? qobject_cast<QLabel*>(label->widget()) : nullptr;
            if (text && text->text() == caption)
                return field ? field->widget() : nullptr;
        }
    }
    return nullptr;
}

// A caption as the user reads it, and the way to the line edit the dialog exposes for that field.
// Captions are UTF-8 and have to be decoded with fromUtf8() before comparing.
struct Field
{
    const char* caption;
    std::function<QLineEdit*(QWidget&)> checkedText;
};

} // namespace

// Each whole number is one spin box: the text the dialog checks and runs is
// the spin box's own, so the two can never disagree.
TEST(NetworkDialogFields, EachCountIsOneSpinBoxWhoseValueIsWhatRuns)
{
    DocumentTestHarness h;
    // Declared after the harness, so the dialogs are destroyed while the document still exists.
    // The getters downcast with static_cast, which checks nothing: each field list must stay
    // paired with the dialog class it was written for.
    std::vector<std::pair<std::unique_ptr<QDialog>, std::vector<Field>>> dialogs;
    dialogs.emplace_back(std::make_unique<CTreinamentoRNADlg>(*h.doc),
                         std::vector<Field>{{"Neurônios na camada intermediária", [](QWidget& d) {
                                                 return static_cast<CTreinamentoRNADlg&>(d).HiddenEdit();
                                             }}});
    dialogs.emplace_back(std::make_unique<CPruneDlg>(PruneJob{}),
                         std::vector<Field>{
                             {"Iterações", [](QWidget& d) { return static_cast<CPruneDlg&>(d).IterationsEdit(); }},
                             {"Percentual", [](QWidget& d) { return static_cast<CPruneDlg&>(d).PercentEdit(); }}});
    dialogs.emplace_back(std::make_unique<CBagginDlg>(*h.doc),
                         std::vector<Field>{{"Número de RNA para treinamento", [](QWidget& d) {
                                                 return static_cast<CBagginDlg&>(d).CountEdit();
                                             }}});
    for (auto& [dialog, fields] : dialogs) {
        for (const Field& f : fields) {
            SCOPED_TRACE(f.caption);
            // Null both when the caption is not found and when the field is some other widget, so
            // the assertion below covers either case.
            auto* spin = qobject_cast<QSpinBox*>(FieldOf(*dialog, QString::fromUtf8(f.caption)));
            ASSERT_NE(spin, nullptr);
            // The line edit must sit inside the spin box, which rules out a second field kept in
            // step with it.
            EXPECT_TRUE(spin->isAncestorOf(f.checkedText(*dialog)));
            // Counts from the minimum to stay clear of a fixed number the range might not allow:
            // with a minimum of 1, for example, the box gets 4 and the text must read "4". A
            // prefix, suffix or digit grouping would make the comparison fail.
            spin->setValue(spin->minimum() + 3);
            EXPECT_EQ(f.checkedText(*dialog)->text(), QString::number(spin->minimum() + 3));
        }
    }
}

TEST(NetworkDialogFields, TrainingLabelsAsGiven)
{
    DocumentTestHarness h;
    CTreinamentoRNADlg dlg(*h.doc);
    bool activation = false;
    // The group may sit at any depth, so all group boxes are gone through and one exact title is
    // enough.
    for (QGroupBox* group : dlg.findChildren<QGroupBox*>())
        activation = activation || group->title() == QString::fromUtf8("Função de ativação");
    EXPECT_TRUE(activation);
    bool linear = false;
    for (QCheckBox* box : dlg.findChildren<QCheckBox*>())
        linear = linear || box->text() == QString::fromUtf8("Função de Saída Linear");
    EXPECT_TRUE(linear);
}

// A tolerance of 1E-10 shows with nine decimals, like the other numbers, and
// runs unchanged when the user leaves it alone.
TEST(NetworkDialogFields, ToleranceShowsNineDecimalsAndKeepsItsValue)
{
    // The number format is a shared setting, so it is put back to the default before the dialog
    // formats its fields; the text expected below depends on it.
    SetNumberFormat(NumberFormat{});
    DocumentTestHarness h;
    h.doc->m_Modelo.m_RNA.toler = 1e-10;
    h.doc->m_Modelo.m_RNA.FatorConv = 0.01;
    h.doc->m_Modelo.m_RNA.k = 100;
    CTreinamentoRNADlg dlg(*h.doc);
    // 1E-10 needs ten decimals, so with nine only zeros are left. Reading this text back would
    // store 0.
    EXPECT_EQ(dlg.ToleranceEdit()->text(), QStringLiteral("0,000000000"));
    dlg.accept();
    // Compared exactly on purpose: an untouched field must leave the stored double alone rather
    // than send it through its text.
    EXPECT_EQ(h.doc->m_Modelo.m_RNA.toler, 1e-10);

    // The counterpart: an edited text does reach the model, with the comma read as the decimal
    // sign, so "0,001" gives 0.001.
    CTreinamentoRNADlg typed(*h.doc);
    typed.ToleranceEdit()->setText(QStringLiteral("0,001"));
    typed.accept();
    EXPECT_EQ(h.doc->m_Modelo.m_RNA.toler, 0.001);
}
