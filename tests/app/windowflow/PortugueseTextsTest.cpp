/*
 * Gathers the texts a user can read from the main window, its galleries, the string table and four
 * dialogs, then searches them all for a list of forbidden words. Every text is stored with a label
 * of its origin, so a failure names the place as well as the word. The dialogs are built but never
 * run: their texts are read straight after construction. A minimum count guards against a search
 * that passes because little was collected.
 */
#include "WindowFlowFixture.h"

#include "../panes/StacklossModel.h"

#include "app/CMainFrame.h"
#include "document/CAmeldoDoc.h"
#include "document/CAnaliseVarianciaDlg.h"
#include "document/rna/CTreinamentoRNADlg.h"
#include "exchange/ui/CVkrImportSettingsDialog.h"
#include "kit/ribbon/RibbonGalleryItem.h"
#include "kit/ribbon/RibbonGalleryItems.h"
#include "shell/StringTable.h"
#include "views/analysis/CResultados.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

namespace {

// English words seen in what users and clients read, and the misspellings
// that were there; whole words, as written.
const char* const kForbidden[] = {
    "Theme", "Colors", "Standard", "Red", "Blue", "Green", "Yellow", "Orange", "Purple", "White", "Black",
    "Text", "Back", "Background", "Accent", "Darker", "Lighter", "Built-In", "Grayscale", "Click",
    "varável", "Variávies", "paritr", "Dicotomica", "Significancia", "Minimo", "Maximo", "Algoritimo", "Marquadt",
};

// Collects texts first and judges them later, so one run reports every offence and not just the
// first.
class TextList
{
public:
    // Empty texts are dropped, which also keeps them out of the count that the test checks.
    void Add(const QString& where, const QString& text)
    {
        if (!text.isEmpty())
            m_texts.push_back({where, text});
    }
    // Reads hidden widgets as well as visible ones, since it walks the object tree and not the
    // screen.
    void AddWidgets(const QString& where, QWidget& root)
    {
        QList<QWidget*> widgets = root.findChildren<QWidget*>();
        // findChildren leaves out the object it is called on, and the root's own window title must
        // be read too.
        widgets.prepend(&root);
        for (QWidget* w : widgets) {
            Add(where, w->windowTitle());
            Add(where, w->toolTip());
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                Add(where, b->text());
            if (auto* l = qobject_cast<QLabel*>(w))
                Add(where, l->text());
            if (auto* g = qobject_cast<QGroupBox*>(w))
                Add(where, g->title());
            if (auto* c = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < c->count(); ++i)
                    Add(where, c->itemText(i));
            // A view may have no model yet. Only the horizontal headings are read, not the cells.
            if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
                for (int c = 0; c < v->model()->columnCount(); ++c)
                    Add(where, v->model()->headerData(c, Qt::Horizontal).toString());
        }
        // Actions are not widgets, so the walk above does not meet them.
        for (QAction* a : root.findChildren<QAction*>()) {
            Add(where, a->text());
            Add(where, a->toolTip());
            Add(where, a->statusTip());
        }
    }
    // The assertion returns from this helper only: a null gallery fails the test, yet the
    // remaining sources are still collected.
    void AddGallery(const QString& where, const RibbonGalleryItems* items)
    {
        ASSERT_NE(items, nullptr) << where.toStdString();
        for (int i = 0; i < items->Count(); ++i)
            Add(where, items->At(i)->Caption());
    }
    // "where: text (word)" for every text holding a forbidden word.
    QStringList Offences() const
    {
        QStringList found;
        for (const char* word : kForbidden) {
            // A word counts only with no letter, digit, underscore or hyphen on either side, and
            // in the case given: "Text" is found in "Text 1" but not in "Texto" or "text". The
            // Unicode option makes accented letters count as letters, so they do not end a word.
            const QRegularExpression whole(QStringLiteral("(?<![\\w-])%1(?![\\w-])")
                                               .arg(QRegularExpression::escape(QString::fromUtf8(word))),
                                           QRegularExpression::UseUnicodePropertiesOption);
            // A text holding two forbidden words is reported once for each of them.
            for (const auto& [where, text] : m_texts)
                if (whole.match(text).hasMatch())
                    found << where + QStringLiteral(": ") + text + QStringLiteral(" (") + QString::fromUtf8(word) + u')';
        }
        // Widgets with the same label and text would otherwise repeat the same line.
        found.removeDuplicates();
        return found;
    }
    int Count() const { return static_cast<int>(m_texts.size()); }

private:
    // Pairs of origin and text, in the order they were added.
    std::vector<std::pair<QString, QString>> m_texts;
};

} // namespace

// Every text of the ribbon and its menus, the galleries, the string table
// and the dialogs that had English words or misspellings is Portuguese and
// spelled right.
TEST_F(WindowFlowTest, RibbonDialogsAndGalleriesSpeakPortuguese)
{
    // The dialogs below are built on a document, so a model has to be open first.
    Open(WriteModel(QStringLiteral("a"), QStringLiteral("stackloss.ald"), FillStackloss));
    CAmeldoDoc* doc = m_app->CurrentDoc();
    ASSERT_NE(doc, nullptr);
    CMainFrame& frame = *m_app->MainFrame();

    TextList texts;
    texts.AddWidgets(QStringLiteral("janela principal"), frame);
    texts.AddGallery(QStringLiteral("temas"), frame.m_pItemsThemeColors);
    texts.AddGallery(QStringLiteral("fontes do tema"), frame.m_pItemsThemeFonts);
    texts.AddGallery(QStringLiteral("cor da fonte"), frame.m_pItemsFontColor);
    texts.AddGallery(QStringLiteral("realce"), frame.m_pItemsHighlight);
    texts.AddGallery(QStringLiteral("tabela"), frame.m_pItemsTable);
    for (const StringTable::Entry& e : StringTable::Entries())
        texts.Add(QStringLiteral("texto %1").arg(e.id), QString::fromUtf8(e.text));
    {
        // Each dialog has a block of its own and is destroyed before the next is built; the list
        // keeps copies of its texts.
        CAnaliseVarianciaDlg anova(doc, nullptr);
        texts.AddWidgets(QStringLiteral("Análise da Variância"), anova);
    }
    {
        CResultados models(doc, nullptr);
        texts.AddWidgets(QStringLiteral("Modelos"), models);
    }
    {
        CTreinamentoRNADlg training(*doc);
        texts.AddWidgets(QStringLiteral("Treinamento RNA"), training);
    }
    {
        CVkrImportSettingsDialog import;
        texts.AddWidgets(QStringLiteral("Importar Velkor"), import);
    }
    // Few texts would mean that a source was not read, and the empty list of offences would then
    // prove little.
    EXPECT_GT(texts.Count(), 500);
    const QStringList offences = texts.Offences();
    EXPECT_TRUE(offences.isEmpty()) << offences.join(u'\n').toStdString();
}
