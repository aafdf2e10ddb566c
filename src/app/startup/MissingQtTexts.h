#pragma once

#include <QTranslator>

// Portuguese for the few texts of Qt's own dialogs that its installed
// catalogue lacks (the file dialog's "Folder" column among them), asked
// after that catalogue has had its say.
class MissingQtTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
