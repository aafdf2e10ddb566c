#include "kit/print/PreviewZoomBox.h"

#include "core/model/NumberText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

namespace {

QString UserDecimal()
{
    const std::wstring decimal = CurrentNumberFormat().decimal;
    return decimal.empty() ? QStringLiteral(",") : QString::fromStdWString(decimal);
}

}  // namespace

void UseUserDecimalInZoomBox(QPrintPreviewDialog& dialog)
{
    // Qt writes and reads the box with a point whatever the locale; the
    // dialog has the one combo box, the zoom's.
    auto* box = dialog.findChild<QComboBox*>();
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    if (!box || !box->lineEdit() || !preview)
        return;
    const QString decimal = UserDecimal();
    if (decimal == QStringLiteral("."))
        return;
    for (int i = 0; i < box->count(); ++i)
        box->setItemText(i, box->itemText(i).replace(QLatin1Char('.'), decimal));
    QLineEdit* edit = box->lineEdit();
    auto localise = [edit, decimal](const QString& text) {
        if (text.contains(QLatin1Char('.')))
            edit->setText(QString(text).replace(QLatin1Char('.'), decimal));
    };
    localise(edit->text());
    QObject::connect(edit, &QLineEdit::textChanged, edit, localise);
    // Qt's own reading of the text fails on the user's separator and leaves
    // the zoom as it was; this one reads it.
    auto apply = [edit, preview, decimal] {
        QString text = edit->text();
        text.remove(QLatin1Char('%')).replace(decimal, QStringLiteral("."));
        bool ok = false;
        const double percent = text.trimmed().toDouble(&ok);
        if (ok && percent >= 1.0 && percent <= 1000.0 && qAbs(preview->zoomFactor() * 100.0 - percent) > 0.05)
            preview->setZoomFactor(percent / 100.0);
    };
    QObject::connect(edit, &QLineEdit::editingFinished, preview, apply);
    QObject::connect(box, &QComboBox::currentIndexChanged, preview, apply);
}
