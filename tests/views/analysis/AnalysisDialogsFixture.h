#pragma once

// The model document of test doubles holding the analysis fixture, with
// pt-BR separators and the committed Durbin-Watson table, for the tests of
// the micronumerosity, outliers and linearisation dialogs. Every test ends
// with the whole prompt script used.

#include "ResultsDialogFixture.h"

#include "support/document/DocumentTestHarness.h"

#include <QWidget>

class AnalysisDialogsTest : public ResultsDialogTest
{
protected:
    void SetUp() override
    {
        ResultsDialogTest::SetUp();
        FillAnalysisFixture(h.doc->m_Modelo, h.doc->m_Dados);
    }
    void TearDown() override
    {
        h.prompt->VerifyAllConsumed();
        ResultsDialogTest::TearDown();
    }

    template <class W>
    static W* Child(QWidget& dialog, const char* id)
    {
        W* w = dialog.findChild<W*>(QLatin1String(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }

    // The whole widget drawn, not one uniform colour.
    static bool Drawn(QWidget& widget)
    {
        const QImage image = widget.grab().toImage();
        if (image.isNull() || image.width() < 50 || image.height() < 50)
            return false;
        const QRgb first = image.pixel(0, 0);
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                if (image.pixel(x, y) != first)
                    return true;
        return false;
    }

    DocumentTestHarness h;
};
