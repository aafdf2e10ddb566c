/*
 * Lays out the About box: a picture on the left, a column of texts and links beside it, and the
 * notice with the OK button below a line. The links are rich-text labels made by one helper, which
 * also opens them on the desktop when they are clicked. Nothing is computed after construction.
 */
#include "app/startup/CAboutDlg.h"

#include "shell/StringTable.h"
#include "app/startup/AboutInfo.h"
#include "app/startup/ProductPicture.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Makes a label that shows text and opens target. The label belongs to parent, and name becomes
// its object name.
QLabel* Link(QWidget* parent, const QString& target, const QString& text, const char* name)
{
    // Both parts are escaped, as they land inside HTML. Passing them in one arg call also keeps a
    // percent sign in the first from being taken as a place marker for the second.
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                 .arg(target.toHtmlEscaped(), text.toHtmlEscaped()),
                             parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::RichText);
    // Opened by us, so a test can see the target without a browser.
    label->setOpenExternalLinks(false);
    // linkActivated is emitted because external opening is off. The label is also the connection's
    // context, so the connection ends with it.
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    return label;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Sobre Ameldo Windows"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    auto* picture = new QLabel(this);
    picture->setPixmap(ProductPicture::About());
    // Spans rows 0 to 6, the seven rows of the column beside it. A further row there needs a
    // larger span.
    top->addWidget(picture, 0, 0, 7, 1, Qt::AlignTop);
    auto* version = new QLabel(QString::fromUtf8(AboutInfo::kVersion), this);
    version->setObjectName(QStringLiteral("version"));
    top->addWidget(version, 0, 1);
    auto* what = new QLabel(QStringLiteral("Envelopamento de Dados, Redes Neurais Artificiais e "
                                           "Regressão Linear e Não Linear"),
                            this);
    what->setWordWrap(true);
    top->addWidget(what, 1, 1);
    top->addWidget(new QLabel(QString::fromUtf8(AboutInfo::kRights), this), 2, 1);
    const QString site = QString::fromUtf8(AboutInfo::kWebSite);
    m_webSite = Link(this, site, site, "webSite");
    top->addWidget(m_webSite, 3, 1);
    top->addWidget(new QLabel(QStringLiteral("Informações complementares"), this), 4, 1);
    const QString mail = QString::fromUtf8(AboutInfo::kSupportMail);
    // The visible text is the bare address, while the target has the mailto scheme, which makes
    // the desktop start a mail program.
    m_support = Link(this, QStringLiteral("mailto:") + mail, mail, "support");
    top->addWidget(m_support, 5, 1);
    const QString forum = QString::fromUtf8(AboutInfo::kForum);
    m_forum = Link(this, forum, forum, "forum");
    top->addWidget(m_forum, 6, 1);
    layout->addLayout(top);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto* bottom = new QHBoxLayout;
    // The string table's text wins; the built-in one is used when entry 314 is missing.
    const QString notice = StringTable::Has(314) ? StringTable::Get(314)
                                                 : QString::fromUtf8(AboutInfo::kNotice);
    m_notice = new QLabel(notice, this);
    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->setWordWrap(true);
    // The stretch of 1 gives the notice the spare width, which its word wrap then fills.
    bottom->addWidget(m_notice, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    bottom->addWidget(buttons, 0, Qt::AlignBottom);
    layout->addLayout(bottom);
}
