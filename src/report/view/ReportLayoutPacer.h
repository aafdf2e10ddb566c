#pragma once

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QTimer>

class QAbstractTextDocumentLayout;
class QTextDocument;
class QTextFrame;

// Lays a document out to its end a slice at a time from the event loop, so
// that a long report never holds input back for more than a slice.
//
// The text layout already lays out lazily from a timer, but each of its
// steps doubles in size up to 200,000 characters, and a step of a model
// report takes seconds. While the pacer runs, those steps are held back
// and the pacer lays out instead, a short time at a time; whatever asks for
// a place not yet laid out (painting after a scroll, the caret moved to the
// end, a find) still lays it out first, as before.
class ReportLayoutPacer : public QObject
{
    Q_OBJECT

public:
    explicit ReportLayoutPacer(QObject* parent = nullptr);
    ~ReportLayoutPacer() override;

    // Lays document out from its start (again, when already running); the
    // document must outlive the pacer or be deleted through Qt.
    void Start(QTextDocument& document);
    void Stop();
    bool Running() const { return m_timer.isActive(); }

    // The longest a slice runs before input is handled again, in ms.
    static constexpr int kSliceMilliseconds = 15;
    // The most characters asked for at once: the layout moves in steps at
    // least this fine, so a fast machine never makes one slice long.
    static constexpr int kMaxStride = 16 * 1024;
    // The most characters laid out in one slice, whatever the machine's
    // speed. A table is laid out whole, whatever its characters: a call
    // never reaches past one (and a long table is held in short pieces).
    static constexpr int kMaxSliceCharacters = 64 * 1024;
    // The same in blocks: an empty paragraph is one character, and a
    // million of them cost as much as a million long ones.
    static constexpr int kMaxStrideBlocks = 256;
    static constexpr int kMaxSliceBlocks = 2048;

signals:
    // The document is laid out to its end.
    void Finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step();
    void Release();
    // The first frame of the text (a table, in a report) that ends at or
    // after position; null when none does.
    const QTextFrame* NextTable(int position) const;

    QPointer<QTextDocument> m_document;
    QPointer<QAbstractTextDocumentLayout> m_layout;
    QTimer m_timer;
    QSizeF m_pageSize;
    int m_position = 0;
    int m_stride = 1024;
};
