#pragma once

class QPrintPreviewDialog;

// The preview dialog's zoom box with the user's decimal separator: it shows
// "51,2%" instead of Qt's "51.2%", and a zoom typed or chosen with that
// separator is applied. Call once, before the dialog runs.
void UseUserDecimalInZoomBox(QPrintPreviewDialog& dialog);
