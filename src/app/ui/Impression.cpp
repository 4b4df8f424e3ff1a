/*
 * Drives printing of the application listing. Impression owns the QPrinter and the FormImprim
 * options dialog. Imprimer goes through the orientation check, the options, a default PDF name and
 * the print dialog, and Apercu shows the same pages in a preview. Listing builds the pages from
 * the application and the checked sections, and DessinerListing paints the chosen range page by
 * page through DessinerPage.
 */
#include "app/ui/Impression.h"

#include <QCheckBox>
#include <QDate>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Application.h"
#include "base/Messages.h"
#include "base/ui/Interactions.h"

namespace korvel {

// The five boxes sit in one group, in the same order as the fields Sections returns.
FormImprim::FormImprim(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Impression"));
    auto* l = new QVBoxLayout(this);
    auto* groupe = new QGroupBox(QStringLiteral("Sélection de l'impression"));
    auto* g = new QVBoxLayout(groupe);
    const auto boite = [g](const char* texte) {
        auto* b = new QCheckBox(QString::fromUtf8(texte));
        g->addWidget(b);
        return b;
    };
    Ladder = boite("Programme ladder");
    Grafcet = boite("Programme Grafcet");
    Etapes = boite("Etapes");
    Recept = boite("Réceptivités");
    Labels = boite("Labels");
    l->addWidget(groupe);
    auto* boutons = new QHBoxLayout;
    Apercu = new QPushButton(QStringLiteral("Aperçu"));
    auto* annule = new QPushButton(QStringLiteral("Annule"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    boutons->addWidget(Apercu);
    boutons->addStretch();
    boutons->addWidget(annule);
    boutons->addWidget(ok);
    l->addLayout(boutons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(annule, &QPushButton::clicked, this, &QDialog::reject);
}

// Ladder is always enabled and checked; the three Grafcet boxes are enabled and checked only when
// the program has Grafcet.
void FormImprim::Preparer(bool avecGrafcet) {
    Ladder->setEnabled(true);
    Ladder->setChecked(true);
    for (QCheckBox* b : {Grafcet, Etapes, Recept}) {
        b->setEnabled(avecGrafcet);
        b->setChecked(avecGrafcet);
    }
}

SectionsListing FormImprim::Sections() const {
    return {Ladder->isChecked(), Grafcet->isChecked(), Etapes->isChecked(), Recept->isChecked(), Labels->isChecked()};
}

// With the window as QObject parent, this object and its options dialog live as long as the
// window.
Impression::Impression(Application& app, Messages& messages, Interactions& interactions, QWidget* fenetre)
    : QObject(fenetre), Options(new FormImprim(fenetre)), app_(app), messages_(messages), interactions_(interactions),
      fenetre_(fenetre) {
    connect(Options->Apercu, &QPushButton::clicked, this, &Impression::Apercu);
}

void Impression::FormatImpression() {
    QPageSetupDialog d(&imprimante_, fenetre_);
    interactions_.Executer(d);
}

void Impression::Imprimer() {
    const QRectF page = imprimante_.pageLayout().fullRectPoints();
    // A landscape page only brings a warning and the page set-up; printing then goes on with
    // whatever orientation was chosen there.
    if (page.width() > page.height()) {
        messages_.Avertissement("Comfigurez l'impression en format portrait");
        FormatImpression();
    }
    Options->Preparer(app_.automate.mem.AvecGrafcet);
    if (interactions_.Executer(*Options) != QDialog::Accepted) return;
    // Printing to a PDF file (the only choice with no printer installed) proposes
    // the application's name in the files folder.
    if (imprimante_.outputFormat() == QPrinter::PdfFormat && imprimante_.outputFileName().isEmpty()) {
        const std::filesystem::path nom = std::filesystem::path(app_.entete.NomApplication).stem();
        // For example, a name ending in "moteur.xx" gives the stem "moteur" and the file
        // "moteur.pdf" in the files folder; an empty name gives "listing.pdf".
        const std::filesystem::path pdf = app_.reglages.DossierFichiers / (nom.empty() ? "listing" : nom.string());
        imprimante_.setOutputFileName(QString::fromStdString(pdf.string() + ".pdf"));
    }
    // The pages are built after the options dialog, so they follow the boxes just checked. They
    // are built before the print dialog, so its page range can be limited to their count.
    const auto pages = Listing();
    QPrintDialog d(&imprimante_, fenetre_);
    d.setMinMax(1, static_cast<int>(pages.size()));
    if (interactions_.Executer(d) != QDialog::Accepted) return;
    if (!DessinerListing(imprimante_, pages)) messages_.MessageErreur("impression impossible");
}

std::vector<PageListing> Impression::Listing() const {
    const std::string date = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    return ListerApplication({app_.automate, app_.labels, app_.entete.NomApplication, date, app_.reglages.Drapeau3},
                             Options->Sections());
}

void Impression::Apercu() {
    QPrintPreviewDialog d(&imprimante_, Options);
    const auto pages = Listing();
    // Capturing pages by reference holds because the preview runs modally within this scope; each
    // repaint of the preview draws the pages again.
    connect(&d, &QPrintPreviewDialog::paintRequested, this, [&pages](QPrinter* p) { DessinerListing(*p, pages); });
    interactions_.Executer(d);
}

void DessinerPage(QPainter& p, const QRect& zone, const PageListing& page) {
    const int pas = zone.height() / LignesParPage;
    QFont police(QStringLiteral("Liberation Mono"));
    police.setStyleHint(QFont::TypeWriter);
    // The pixel size equals the line pitch and is never below 1. If ColonnesListing widths of 'M'
    // overflow the zone, the size shrinks in proportion: a pitch of 40, a needed width of 5000 and
    // a zone of 4000 give 32.
    police.setPixelSize(std::max(1, pas));
    const qreal largeur = QFontMetricsF(police, p.device()).horizontalAdvance(QLatin1Char('M')) * ColonnesListing;
    if (largeur > zone.width()) police.setPixelSize(std::max(1, static_cast<int>(pas * zone.width() / largeur)));
    p.setFont(police);
    p.setPen(Qt::black);
    // Each line is drawn on its baseline, one ascent below its top, so the first line starts at
    // the zone's top edge.
    const int base = QFontMetrics(police, p.device()).ascent();
    int y = zone.top();
    for (const std::string& l : page) {
        p.drawText(zone.left(), y + base, QString::fromStdString(l));
        y += pas;
    }
}

bool DessinerListing(QPrinter& imprimante, const std::vector<PageListing>& pages) {
    // An empty listing prints nothing and counts as success, without opening the printer.
    if (pages.empty()) return true;
    QPainter p;
    if (!p.begin(&imprimante)) return false;
    const QRect zone = imprimante.pageLayout().paintRectPixels(imprimante.resolution());
    // On a printer the painter's origin is the printable area's corner, so pages are drawn from
    // (0, 0) using only the area's size.
    const QRect dessin(0, 0, zone.width(), zone.height());
    // The pages asked for in the print dialog, every one by default.
    const bool plage = imprimante.printRange() == QPrinter::PageRange && imprimante.fromPage() > 0;
    // Page numbers start at 1, and a range past the end is cut short. Asking for pages 2 to 5 of 3
    // prints pages 2 and 3; a start beyond the last page prints nothing.
    const std::size_t de = plage ? imprimante.fromPage() : 1, a = plage ? imprimante.toPage() : pages.size();
    for (std::size_t n = de; n <= std::min(a, pages.size()); ++n) {
        // A new sheet comes before every page but the first, so the job does not end on a blank
        // sheet.
        if (n != de) imprimante.newPage();
        DessinerPage(p, dessin, pages[n - 1]);
    }
    // Whether the painter ends cleanly becomes the overall result.
    return p.end();
}

}  // namespace korvel
