#pragma once

class QPainter;
class QRectF;
class QTextDocument;

// Draws the boxes of boxed paragraphs (RTF's \box, which the model report's
// equations carry) over a laid-out document: Qt's layout keeps the border
// width but draws no paragraph border. Consecutive paragraphs boxed alike
// share one box, as in a word processor. The painter is in the layout's
// coordinates; only boxes meeting `clip` are drawn.
void DrawParagraphBoxes(QPainter& painter, const QTextDocument& document, const QRectF& clip);
