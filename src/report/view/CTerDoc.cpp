/*
 * Holds a report's text, page set-up and modified state, and moves them between memory and an RTF
 * file. Both ways of opening go through ReadReportFile, which measures the file and may ask or
 * refuse, and end in Opened, which resets the state. A long file is parsed on a second thread, and
 * the finished handler swaps its text in on the document's own thread. Saving ends in
 * OnSaveDocument; SaveAs takes over the new path and title once that succeeds. The modified flag
 * joins the text's own flag and m_pageChanged, so the code that clears it clears both.
 */
#include "report/view/CTerDoc.h"

#include "core/model/NumberText.h"
#include "document/DocumentStringIds.h"
#include "document/LocalPath.h"
#include "modelfile/sheetio/error.h"
#include "modelfile/sheetio/replaceFile.h"
#include "report/rtfdoc/Reader.h"
#include "report/rtfdoc/Writer.h"
#include "report/view/CTerView.h"
#include "report/view/ReportStrings.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/DocumentFrames.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QThread>

#include <cerrno>
#include <fstream>
#include <memory>
#include <utility>
#include <system_error>

namespace {

// Reports made from nothing during this run, for their titles.
int g_newReports = 0;

// The resource string is a list of fields parted by line breaks; section() counts from 0, so this
// is the fifth field and Filter() takes the fourth. A missing field gives an empty string.
QString Extension() { return StringTable::Get(kIdsRelatorioDocumento).section(QLatin1Char('\n'), 4, 4); }
QString Filter() { return StringTable::Get(kIdsRelatorioDocumento).section(QLatin1Char('\n'), 3, 3); }

// A plain reason for the user; the library's own text goes to the trace log.
QString SaveReason(const sheetio::Error& error)
{
    using Cause = sheetio::Error::Cause;
    // The cause is the more precise of the two, so it is tried first; Other leaves the switch and
    // falls back to the broader kind below.
    switch (error.cause()) {
    case Cause::DiskFull: return QStringLiteral("o disco está cheio");
    case Cause::FolderNotWritable: return QStringLiteral("a pasta não permite gravar arquivos");
    case Cause::NameTooLong: return QStringLiteral("o nome do arquivo é longo demais");
    case Cause::TargetIsFolder: return QStringLiteral("já existe uma pasta com esse nome");
    case Cause::Other: break;
    }
    switch (error.kind()) {
    case sheetio::Error::Kind::AccessDenied: return QStringLiteral("acesso negado");
    case sheetio::Error::Kind::NotFound: return QStringLiteral("a pasta não existe");
    default: return QStringLiteral("o arquivo não pôde ser gravado");
    }
}

QString OpenReason(const QString& path, const QFile& file)
{
    // The path is examined afresh after the failure, from the most basic reason to the most
    // general: a missing file is also unreadable, so existence has to be tested before access.
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("o arquivo não existe");
    if (info.isDir())
        return QStringLiteral("é uma pasta");
    if (file.error() == QFileDevice::PermissionsError || !info.isReadable())
        return QStringLiteral("acesso negado");
    return QStringLiteral("o arquivo não pôde ser lido");
}

// A file read on another thread: the text it made (handed to the document's
// thread), deleted with the reading when no document adopted it.
struct BackgroundRead {
    BackgroundRead() = default;
    BackgroundRead(const BackgroundRead&) = delete;
    BackgroundRead& operator=(const BackgroundRead&) = delete;
    // Does nothing once the finished handler has taken the text, since it leaves a null pointer
    // here.
    ~BackgroundRead() { delete text; }

    QTextDocument* text = nullptr;
    rtf::ReadResult result;
};

// A file's size as the user reads it, to the nearest MB; over a limit that
// the nearest MB would not show it is over, "mais de" the limit.
QString MegabytesText(qint64 bytes, qint64 limit)
{
    // Half a megabyte is added before the whole division, so the result rounds to nearest. With a
    // limit of 100 MB, a file of 100.3 MB rounds to 100 and reads "mais de 100 MB", while one of
    // 100.6 MB reads "101 MB".
    const qint64 rounded = (bytes + CTerDoc::kMegabyte / 2) / CTerDoc::kMegabyte;
    const qint64 limitMegabytes = limit / CTerDoc::kMegabyte;
    if (bytes > limit && rounded <= limitMegabytes)
        return QStringLiteral("mais de %1 MB").arg(limitMegabytes);
    return QStringLiteral("%1 MB").arg(rounded);
}

// A count with the user's digit grouping.
QString CountText(qsizetype count)
{
    std::wstring text;
    FormatNumber(text, static_cast<double>(count), 0);
    return QString::fromStdWString(text);
}

} // namespace

CTerDoc::CTerDoc(QObject* parent)
    : DocumentBase(parent)
    , m_text(new QTextDocument(this))
{
    // This connection belongs to the present text; a text swapped in by OpenInBackground has to be
    // connected again.
    connect(m_text, &QTextDocument::modificationChanged, this, &CTerDoc::OnTextModified);
}

CTerDoc::~CTerDoc()
{
    // A file still being read is not wanted any more; the text it makes
    // belongs to no one and goes with the thread.
    if (m_reading) {
        // Disconnecting first keeps the finished handler from running on a document being
        // destroyed. The wait lasts until the parse ends, because a QThread must not be deleted
        // while it runs.
        m_reading->disconnect(this);
        m_reading->wait();
        delete m_reading;
    }
}

CTerView* CTerDoc::GetView() const
{
    for (ViewBase* view : Views())
        if (auto* report = dynamic_cast<CTerView*>(view))
            return report;
    return nullptr;
}

bool CTerDoc::OnNewDocument()
{
    // Turning undo off also empties Qt's undo stack, so the user cannot undo back into the former
    // text.
    m_text->setUndoRedoEnabled(false);
    m_text->clear();
    m_text->setUndoRedoEnabled(true);
    m_PageSetup = rtf::PageSetup{};
    m_dropped.clear();
    m_text->setModified(false);
    m_pageChanged = false;
    // Set last because setModified(false) may call OnTextModified while m_pageChanged still holds
    // its former value, which would mark the new report as modified.
    SetModifiedFlag(false);
    m_title = QStringLiteral("RTF%1").arg(++g_newReports);
    return true;
}

// Returns the file's bytes, or nothing once the user has been told why or has declined. The checks
// run from cheapest to dearest: size, reading, then the paragraph count.
std::optional<QByteArray> CTerDoc::ReadReportFile(const QString& path)
{
    QFile file(FileSystemPath(path));
    QByteArray bytes;
    bool read = file.open(QIODevice::ReadOnly);
    const auto refuse = [&path](const QString& reason) {
        Prompt().Message(StringTable::Get(kIdsRelatorioAbrirFalhou).arg(path, reason), UserPrompt::Icon::Error,
                         UserPrompt::Buttons::Ok);
    };
    const auto ask = [&path](const QString& size) {
        const QString pergunta
            = QStringLiteral("O relatório \"%1\" tem %2, muito mais do que um relatório costuma ter; abri-lo "
                             "pode levar minutos e usar gigabytes de memória. Deseja abri-lo assim mesmo?")
                  .arg(QFileInfo(path).fileName(), size);
        return Prompt().Message(pergunta, UserPrompt::Icon::Question, UserPrompt::Buttons::YesNo)
            == UserPrompt::Answer::Yes;
    };
    // The size is known before a byte is read: layout takes about twenty
    // times the text in memory, so a file far beyond any report this program
    // writes is asked about, and one that would exhaust memory is refused.
    if (read && file.size() > kMaxBytesRelatorio) {
        refuse(QStringLiteral("o arquivo tem %1, e o limite para abrir um relatório é %2 MB")
                   .arg(MegabytesText(file.size(), kMaxBytesRelatorio))
                   .arg(kMaxBytesRelatorio / kMegabyte));
        return std::nullopt;
    }
    // Remembers a yes to the size question, so that a file which is both large and long in
    // paragraphs is asked about once.
    bool asked = false;
    if (read && file.size() > kPerguntarBytesRelatorio) {
        if (!ask(MegabytesText(file.size(), kPerguntarBytesRelatorio)))
            return std::nullopt;
        asked = true;
    }
    if (read) {
        bytes = file.readAll();
        // readAll() returns whatever it got before a failure, so the error state, not the byte
        // count, tells whether the file is whole.
        read = file.error() == QFileDevice::NoError;
    }
    if (!read) {
        Trace("Relatório: " + file.errorString().toStdString());
        refuse(OpenReason(path, file));
        return std::nullopt;
    }
    // Layout costs by the paragraph, and an empty paragraph is a few bytes:
    // a file small on disk can still take minutes and gigabytes to lay out.
    const qsizetype paragraphs = rtf::Reader::ParagraphCount(bytes);
    // The limits are exclusive: exactly 4,000,000 paragraphs still goes on to the question below.
    if (paragraphs > kMaxParagrafosRelatorio) {
        refuse(QStringLiteral("o arquivo tem %1 parágrafos e linhas de tabela, e o limite para abrir um relatório "
                              "é %2")
                   .arg(CountText(paragraphs), CountText(kMaxParagrafosRelatorio)));
        return std::nullopt;
    }
    if (paragraphs > kPerguntarParagrafosRelatorio && !asked
        && !ask(QStringLiteral("%1 parágrafos e linhas de tabela").arg(CountText(paragraphs))))
        return std::nullopt;
    return bytes;
}

bool CTerDoc::OnOpenDocument(const QString& path)
{
    // Nothing of the present report is touched before the bytes are in hand, so a refused file
    // leaves it as it was.
    const std::optional<QByteArray> bytes = ReadReportFile(path);
    if (!bytes)
        return false;
    // Reading is not an edit: nothing to undo, nothing to save.
    m_text->setUndoRedoEnabled(false);
    const rtf::ReadResult result = rtf::Reader::Replace(*m_text, *bytes);
    m_text->setUndoRedoEnabled(true);
    Opened(path, result);
    return true;
}

// True means the file was read, or that its parse has started; in the second case Reading() stays
// true until the finished handler has run.
bool CTerDoc::OpenInBackground(const QString& path)
{
    if (m_reading)
        return false;
    std::optional<QByteArray> bytes = ReadReportFile(path);
    if (!bytes)
        return false;
    // Below 512 KB (524,288 bytes) the parse is done here at once, as in OnOpenDocument; from that
    // size on it goes to the thread.
    if (bytes->size() < kBackgroundBytes) {
        m_text->setUndoRedoEnabled(false);
        const rtf::ReadResult result = rtf::Reader::Replace(*m_text, *bytes);
        m_text->setUndoRedoEnabled(true);
        Opened(path, result);
        return true;
    }
    // The text is read into a document of the reading thread's own, handed
    // to this thread when complete, and then replaces the (empty) text.
    QThread* gui = thread();
    // Shared by the thread's function and the finished handler, so the result lives until the last
    // of them lets go of it.
    auto read = std::make_shared<BackgroundRead>();
    m_reading = QThread::create([read, gui, data = std::move(*bytes)] {
        auto* text = new QTextDocument;
        text->setUndoRedoEnabled(false);
        read->result = rtf::Reader::Replace(*text, data);
        text->setUndoRedoEnabled(true);
        // Qt lets an object be moved only from the thread it lives in, and only without a parent,
        // so the move happens here and the parent is set later by the finished handler.
        text->moveToThread(gui);
        read->text = text;
    });
    // With this document as the context object, the handler runs on the document's thread, after
    // the thread's function has filled the result.
    connect(m_reading, &QThread::finished, this, [this, read, path] {
        m_reading->deleteLater();
        // Cleared before Opened and TextReplaced, so that views reacting to the signal find
        // Reading() false.
        m_reading = nullptr;
        QTextDocument* old = m_text;
        // Takes the text out of the shared result, whose destructor would otherwise delete it
        // under the views.
        m_text = std::exchange(read->text, nullptr);
        m_text->setParent(this);
        connect(m_text, &QTextDocument::modificationChanged, this, &CTerDoc::OnTextModified);
        Opened(path, read->result);
        emit TextReplaced();
        // Deleted after the signal, because views go on showing the old text until their
        // TextReplaced handler sets the new one.
        delete old;
    });
    // Path and title are set now so that the window can carry the file's name while the text is
    // still empty; Opened sets them again at the end.
    SetPathName(QFileInfo(path).absoluteFilePath());
    m_title = QFileInfo(path).fileName();
    m_reading->start();
    return true;
}

void CTerDoc::Opened(const QString& path, const rtf::ReadResult& result)
{
    // A file without a page set-up gets the default one, not the page of the report held before.
    m_PageSetup = result.page.value_or(rtf::PageSetup{});
    m_dropped = result.dropped;
    // The consent to a lossy save holds for one reading; a newly read file has its own list of
    // losses and is asked about again.
    m_lossAccepted = false;
    if (result.problems > 0)
        Trace("Relatório: " + std::to_string(result.problems) + " trechos malformados em " + path.toStdString());
    m_text->setModified(false);
    m_pageChanged = false;
    SetModifiedFlag(false);
    SetPathName(QFileInfo(path).absoluteFilePath());
    m_title = QFileInfo(path).fileName();
}

bool CTerDoc::OnSaveDocument(const QString& path)
{
    if (m_reading) {
        // The text is not all there yet: saving it would cut the file short.
        Prompt().Message(QStringLiteral("O relatório ainda está sendo lido; salve-o quando ele aparecer."),
                         UserPrompt::Icon::Information, UserPrompt::Buttons::Ok);
        return false;
    }
    if (!m_dropped.isEmpty() && !m_lossAccepted) {
        const UserPrompt::Answer answer
            = Prompt().Message(StringTable::Get(kIdsRelatorioPerdas).arg(m_dropped.join(QStringLiteral(", "))),
                               UserPrompt::Icon::Question, UserPrompt::Buttons::YesNo);
        if (answer != UserPrompt::Answer::Yes)
            return false;
        // The list of losses stays after a save, so this flag is what keeps later saves from
        // asking again.
        m_lossAccepted = true;
    }
    // The whole report is built in memory first; the file work below starts with the bytes
    // complete.
    const QByteArray bytes = rtf::Writer::Write(*m_text, m_PageSetup);
    try {
        sheetio::ReplaceFile(FileSystemPath(path), [&bytes](const std::filesystem::path& temp) {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(bytes.constData(), bytes.size());
            // Flushed before the test so that an error in the buffered tail, such as a full disk,
            // shows in the stream's state; the stream's destructor would not report it.
            out.flush();
            if (!out)
                throw std::system_error(errno, std::generic_category(), "gravação do relatório");
        });
    } catch (const sheetio::Error& error) {
        Trace(std::string("Relatório: ") + error.what() + " (" + error.figure() + ")");
        Prompt().Message(StringTable::Get(kIdsRelatorioSalvarFalhou).arg(path, SaveReason(error)),
                         UserPrompt::Icon::Error, UserPrompt::Buttons::Ok);
        return false;
    }
    // Cleared before the text's flag, since setModified(false) can call OnTextModified, which adds
    // m_pageChanged back in.
    m_pageChanged = false;
    m_text->setModified(false);
    SetModifiedFlag(false);
    return true;
}

bool CTerDoc::DoFileSave()
{
    const QString path = GetPathName();
    const QFileInfo info(path);
    // A path whose file has disappeared is still saved to directly; an existing file that cannot
    // be written leads to the dialog.
    if (path.isEmpty() || (info.exists() && !info.isWritable()))
        return DoFileSaveAs();
    return SaveAs(path);
}

bool CTerDoc::DoFileSaveAs()
{
    const QFileInfo current(GetPathName());
    // A report without a path is offered under its title, "RTF1" plus the extension for instance.
    // mid(1) drops the extension's first character for the request's second argument.
    UserPrompt::FileRequest request = UserPrompt::SaveRequest(
        Filter(), Extension().mid(1), GetPathName().isEmpty() ? m_title + Extension() : current.fileName());
    request.title = QStringLiteral("Salvar como");
    request.folder = GetPathName().isEmpty() ? QString() : current.absolutePath();
    const UserPrompt::FileAnswer answer = Prompt().SaveFile(request);
    if (answer.Cancelled())
        return false;
    return SaveAs(answer.path);
}

// The path and title change only after the write succeeds, so a failed or declined save leaves the
// report tied to its former file.
bool CTerDoc::SaveAs(QString path)
{
    if (!OnSaveDocument(path))
        return false;
    SetPathName(QFileInfo(path).absoluteFilePath());
    SetTitle(QFileInfo(path).fileName());
    return true;
}

// True lets the caller go on. A Yes counts only if the save succeeds, so cancelling the Save As
// dialog, like cancelling here, returns false.
bool CTerDoc::SaveModified()
{
    if (!IsModified())
        return true;
    const UserPrompt::Answer answer
        = Prompt().Message(StringTable::Get(kIdsSalvarAlteracoes).arg(m_title), UserPrompt::Icon::Question,
                           UserPrompt::Buttons::YesNoCancel);
    switch (answer) {
    case UserPrompt::Answer::Yes: return DoFileSave();
    case UserPrompt::Answer::No: return true;
    default: return false;
    }
}

void CTerDoc::SetTitle(const QString& title)
{
    m_title = title;
    DocumentFrames::Retitle(this);
}

void CTerDoc::SetPageSetup(const rtf::PageSetup& page)
{
    m_PageSetup = page;
    // The page is outside the text's undo history; without this flag, undoing the last text edit
    // would mark the report unmodified despite the new page.
    m_pageChanged = true;
    SetModifiedFlag(true);
}

void CTerDoc::OnTextModified(bool modified)
{
    // Undoing back to the saved text reports false, yet the report stays modified while a page
    // change is unsaved.
    SetModifiedFlag(modified || m_pageChanged);
}

bool CTerDoc::HasCommandHandler(quint16 id) const
{
    return id == ID_FILE_SAVE || id == ID_FILE_SAVE_AS;
}

void CTerDoc::OnCommand(quint16 id)
{
    if (id == ID_FILE_SAVE)
        DoFileSave();
    else if (id == ID_FILE_SAVE_AS)
        DoFileSaveAs();
}

bool CTerDoc::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    if (!HasCommandHandler(id))
        return false;
    // Both save commands are disabled during a background read, in step with the refusal in
    // OnSaveDocument.
    ui.Enable(!m_reading);
    return true;
}
