/*
 * Runs the help window. CheminDocument finds a Markdown file in one of three folders, and Ouvrir
 * loads it into the text browser. Each change of the browser's source reads the same file again to
 * rebuild the table of contents from its raw lines. Choosing an entry in that tree scrolls to the
 * rendered heading with the same text, and pressing Return in the search field runs Chercher.
 */
#include "app/ui/Aide.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Messages.h"

namespace korvel {

namespace fs = std::filesystem;

// The folders are tried in the order listed, and the first one holding a regular file of that name
// wins; file-system errors just skip a folder.
std::optional<fs::path> CheminDocument(const fs::path& dossierProgramme, const std::string& nom) {
    for (const fs::path& d : {dossierProgramme / "docs", dossierProgramme / ".." / "share" / "korvel" / "docs",
                              fs::path(KORVEL_DOCS)}) {
        std::error_code e;
        if (fs::is_regular_file(d / nom, e)) return d / nom;
    }
    return std::nullopt;
}

FenetreAide::FenetreAide(const fs::path& dossierProgramme, Messages& messages, QWidget* parent)
    : QWidget(parent, Qt::Window), dossier_(dossierProgramme), messages_(messages) {
    setWindowTitle(QStringLiteral("Aide de Korvel"));
    resize(900, 650);
    auto* l = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    haut->addWidget(new QLabel(QStringLiteral("Rechercher :")));
    Recherche = new QLineEdit;
    haut->addWidget(Recherche, 1);
    Etat = new QLabel;
    haut->addWidget(Etat);
    l->addLayout(haut);
    auto* partage = new QSplitter;
    Sommaire = new QTreeWidget;
    Sommaire->setHeaderLabel(QStringLiteral("Sommaire"));
    Texte = new QTextBrowser;
    Texte->setOpenExternalLinks(true);
    partage->addWidget(Sommaire);
    partage->addWidget(Texte);
    partage->setStretchFactor(1, 3);
    l->addWidget(partage, 1);
    connect(Recherche, &QLineEdit::returnPressed, this, [this] { Chercher(Recherche->text()); });
    // A heading chosen in the table of contents comes to the top of the text.
    connect(Sommaire, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i) {
        if (!i) return;
        for (QTextBlock b = Texte->document()->begin(); b.isValid(); b = b.next()) {
            // Only heading blocks whose text equals the entry match, and the first match wins, so
            // of two headings with the same title the first is reached.
            if (b.blockFormat().headingLevel() == 0 || b.text() != i->text(0)) continue;
            // Scrolling to the bottom first means ensureCursorVisible moves up just far enough, so
            // the heading lands at the top of the view.
            Texte->verticalScrollBar()->setValue(Texte->verticalScrollBar()->maximum());
            Texte->setTextCursor(QTextCursor(b));
            Texte->ensureCursorVisible();
            return;
        }
    });
    // A link to another document of the folder fills the table of contents again.
    connect(Texte, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        QFile f(url.toLocalFile());
        // A file that cannot be opened leaves the previous table of contents in place.
        if (f.open(QIODevice::ReadOnly)) RemplirSommaire(QString::fromUtf8(f.readAll()));
    });
}

bool FenetreAide::Ouvrir(const std::string& nom) {
    const auto chemin = CheminDocument(dossier_, nom);
    if (!chemin) {
        messages_.Avertissement("Document introuvable : " + nom);
        return false;
    }
    // Loading as a Markdown resource makes the browser render it and emit sourceChanged, which
    // fills the table of contents.
    Texte->setSource(QUrl::fromLocalFile(QString::fromStdString(chemin->string())), QTextDocument::MarkdownResource);
    show();
    raise();
    activateWindow();
    return true;
}

bool FenetreAide::Chercher(const QString& texte) {
    Etat->clear();
    if (texte.isEmpty()) return false;
    // Searches from the cursor first; on failure it restarts at the top and tries exactly once
    // more.
    if (Texte->find(texte)) return true;
    Texte->moveCursor(QTextCursor::Start);
    if (Texte->find(texte)) return true;
    Etat->setText(QStringLiteral("Introuvable"));
    return false;
}

void FenetreAide::RemplirSommaire(const QString& markdown) {
    Sommaire->clear();
    // niveaux[k] holds the latest heading of level k; index 0 stays unused.
    QTreeWidgetItem* niveaux[7] = {};
    bool code = false;
    for (const QString& ligne : markdown.split(QLatin1Char('\n'))) {
        // Fence lines switch the code state, so lines starting with "#" inside code blocks are not
        // taken as headings.
        if (ligne.startsWith(QStringLiteral("```"))) code = !code;
        if (code || !ligne.startsWith(QLatin1Char('#'))) continue;
        // The level is the position of the first space: "## Titre" gives 2. A line with no space,
        // or with more than six hashes before it, is skipped.
        const qsizetype n = ligne.indexOf(QLatin1Char(' '));
        if (n < 1 || n > 6) continue;
        auto* item = new QTreeWidgetItem(QStringList(ligne.mid(n + 1).trimmed().remove(QLatin1Char('`'))));
        QTreeWidgetItem* parent = nullptr;
        // The parent is the nearest open heading of a shallower level: a "###" directly after a
        // "#" hangs under that "#".
        for (qsizetype k = n - 1; k >= 1 && !parent; --k) parent = niveaux[k];
        if (parent) parent->addChild(item);
        else Sommaire->addTopLevelItem(item);
        niveaux[n] = item;
        // Deeper levels are closed, so a later deeper heading cannot attach to an earlier section.
        for (qsizetype k = n + 1; k <= 6; ++k) niveaux[k] = nullptr;
    }
    Sommaire->expandAll();
}

}  // namespace korvel
