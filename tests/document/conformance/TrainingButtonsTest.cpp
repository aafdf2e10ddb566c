/*
 * Builds the training dialog, finds two buttons by their caption and checks that each has a 32 x
 * 32 icon that can be drawn.
 */
#include "document/rna/CTreinamentoRNADlg.h"
#include "support/document/DocumentTestHarness.h"

#include <gtest/gtest.h>

#include <QPushButton>

// "Iniciar" and "Fechar" of the training options carry icons at 32 x 32.
TEST(TrainingButtons, StartAndCloseShowIconsOf32Pixels)
{
    DocumentTestHarness h;
    CTreinamentoRNADlg dlg(*h.doc);
    for (const char* caption : {"Iniciar", "Fechar"}) {
        SCOPED_TRACE(caption);
        QPushButton* found = nullptr;
        for (QPushButton* button : dlg.findChildren<QPushButton*>())
            if (button->text() == QString::fromUtf8(caption))
                found = button;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->iconSize(), QSize(32, 32));
        // The icon size is a property of the button and is set even without an icon, so the icon
        // itself is checked too.
        ASSERT_FALSE(found->icon().isNull());
        EXPECT_FALSE(found->icon().pixmap(32).isNull());
    }
}
