#include "app/startup/MissingQtTexts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>

// The file dialog's "Tipo" column calls a folder "Pasta", whatever Qt's
// installed catalogue holds; other texts are left to that catalogue.
TEST(QtTexts, FileDialogNamesFoldersInPortuguese)
{
    MissingQtTexts texts;
    ASSERT_TRUE(QCoreApplication::installTranslator(&texts));
    const QFileIconProvider provider;
    EXPECT_EQ(provider.type(QFileInfo(QDir::tempPath())), QStringLiteral("Pasta"));
    EXPECT_TRUE(texts.translate("QFileDialog", "Cancel").isEmpty());
    QCoreApplication::removeTranslator(&texts);
}
