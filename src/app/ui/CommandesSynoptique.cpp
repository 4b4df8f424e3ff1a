/*
 * Binds the synoptic menu entries to actions on the application's synoptic state and on its
 * FormSynopt window. The constructor builds that window over the application's objects and ties it
 * to the run controller's start, display and stop signals. Entries choose files through
 * Interactions and report failures through Messages. Most of them then redraw and show the window,
 * and some emit rafraichir. Printing saves the window's picture as a bitmap in the files folder,
 * reads it back and draws it centred on the page.
 */
#include "app/ui/CommandesSynoptique.h"

#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "app/Session.h"
#include "app/ui/ControleurRun.h"
#include "base/Messages.h"
#include "base/ui/Interactions.h"
#include "files/Sequence.h"
#include "synoptic/Catalogue.h"
#include "synoptic/ui/FormSynopt.h"
#include "synoptic/ui/ImageFond.h"

namespace korvel {

namespace {

QString Chemin(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

}  // namespace

CommandesSynoptique::CommandesSynoptique(Application& app, Messages& messages, Interactions& interactions,
                                         ControleurRun& controleur, QWidget* parent)
    : QObject(parent),
      app_(app),
      messages_(messages),
      interactions_(interactions),
      controleur_(controleur),
      objets_(app.Objets(messages)) {
    Fenetre = new FormSynopt(objets_, parent);
    // Entering RUN resets the picture; in RUN it follows the model at the display rate.
    connect(&controleur_, &ControleurRun::demarre, Fenetre, &FormSynopt::Redessiner);
    connect(&controleur_, &ControleurRun::afficher, Fenetre, &FormSynopt::Rafraichir);
    connect(&controleur_, &ControleurRun::arrete, Fenetre, &FormSynopt::Rafraichir);
}

// The entries are listed in menu order, each paired with its action; "Réarme PC" does nothing.
std::vector<std::pair<QString, std::function<void()>>> CommandesSynoptique::Entrees() {
    return {{QStringLiteral("Ouvrir "), [this] { Ouvrir(); }},
            {QStringLiteral("Initialise PO"), [this] { InitialiserPO(); }},
            {QStringLiteral("Réarme PC"), [] {}},
            {QStringLiteral("Editeur"), [this] { Editeur(); }},
            {QStringLiteral("Nouveau"), [this] { Nouveau(); }},
            {QStringLiteral("Image fond"), [this] { ImageFond(); }},
            {QStringLiteral("Enregistrer"), [this] { Enregistrer(); }},
            {QStringLiteral("Imprimer PO"), [this] { ImprimerPO(); }}};
}

void CommandesSynoptique::Ouvrir() {
    if (app_.automate.mem.EnRun) {
        if (!messages_.Confirmer("Automate en mode Run, confirmez-vous le mode STOP")) return;
        // Stops through the controller rather than on the application directly, so the
        // controller's stop signal reaches the window.
        controleur_.Stop();
    }
    const QString nom = interactions_.ChoisirFichier(
        Fenetre, {QStringLiteral("Ouvrir une séquence"), Chemin(app_.reglages.DossierSequences),
                  QStringLiteral("Fichiers Synoptiques (*.seq);;Tous fichiers (*.*)"), false, {}});
    // A chosen file is opened; a cancelled dialog still marks the window open and takes it out of
    // edit mode.
    if (!nom.isEmpty()) return OuvrirFichier(nom);
    app_.synoptique.FenetreSynoptiqueOuverte = true;
    Fenetre->QuitterEdition();
}

void CommandesSynoptique::OuvrirFichier(const QString& nom) {
    // A file that cannot be read leaves the synoptic as it was.
    if (const Resultat r = OuvrirSequence(app_, messages_, nom.toStdString()); !r.ok) messages_.MessageErreur(r.message);
    Fenetre->Redessiner();
    Fenetre->Montrer();
    emit rafraichir();
    app_.synoptique.FenetreSynoptiqueOuverte = true;
    Fenetre->QuitterEdition();
}

void CommandesSynoptique::InitialiserPO() {
    // An empty sequence name means no sequence is loaded or created, so there are no objects to
    // reset.
    if (app_.synoptique.NomSequence.empty()) return;
    korvel::InitialiserPO(objets_);
    Fenetre->Redessiner();
}

void CommandesSynoptique::Editeur() { Fenetre->Editer(); }

void CommandesSynoptique::Nouveau() {
    NouveauSynoptique(objets_, app_.labels, app_.editeur);
    // An editor left open shows the empty table.
    if (app_.synoptique.ModeEdition) Fenetre->Editer();
    Fenetre->Redessiner();
    Fenetre->Montrer();
    emit rafraichir();
}

void CommandesSynoptique::ImageFond() {
    const QString nom = interactions_.ChoisirFichier(
        Fenetre, {QStringLiteral("Ouvrir une image"), Chemin(app_.reglages.DossierFichiers),
                  QStringLiteral("Fichiers image (*.bmp);;Tous fichiers (*.*)"), false, {}});
    if (nom.isEmpty()) return;
    Image image;
    // The Image is only moved into place on success, so a failed read keeps the previous
    // background.
    if (const Resultat r = LireImageFond(nom.toStdString(), image); !r.ok) {
        messages_.MessageErreur(r.message);
        return;
    }
    // The sequence's background entry stays as it is: the picture is not saved.
    app_.synoptique.FichierFond = nom.toStdString();
    app_.synoptique.ImageFond = std::move(image);
    Fenetre->Redessiner();
    Fenetre->Montrer();
}

void CommandesSynoptique::Enregistrer() {
    Synoptique& s = app_.synoptique;
    // Saving needs a sequence, loaded or new; without one the entry does nothing.
    if (s.NomSequence.empty()) return;
    QString nom = interactions_.ChoisirFichier(
        Fenetre, {QStringLiteral("Enregistre la séquence"), Chemin(app_.reglages.DossierSequences),
                  QStringLiteral("Fichiers synoptique (*.seq);;Tous fichiers (*.*)"), true, QStringLiteral("seq")});
    if (nom.isEmpty()) return;
    // A name without an extension gets ".seq": "ligne" becomes "ligne.seq".
    if (QFileInfo(nom).suffix().isEmpty()) nom += QStringLiteral(".seq");
    if (QFileInfo::exists(nom) &&
        !messages_.Confirmer("Un fichier de même nom existe déjâ, confirmez-vous l'enregistrement ?"))
        return;
    // A failed write leaves the sequence name unchanged.
    if (const Resultat r = EcrireSequence(app_.ContenuSeq(), nom.toStdString()); !r.ok) {
        messages_.MessageErreur(r.message);
        return;
    }
    // A synoptic built from scratch now has its file.
    if (s.NomSequence == NomSequenceNouvelle) s.NomSequence = nom.toStdString().substr(0, 12);
}

void CommandesSynoptique::Imprimer(QPrinter& imprimante) {
    const QRect page = imprimante.pageLayout().paintRectPixels(imprimante.resolution());
    // The target is four fifths of the printable width, in 640 by 480 proportions, centred: a
    // width of 5000 gives 4000 by 3000, placed 500 from the left.
    const int w = page.width() * 4 / 5, h = w * 480 / 640;
    const QRect cible((page.width() - w) / 2, (page.height() - h) / 2, w, h);
    QImage image = Fenetre->Photo();
    // The picture goes through "Synopt.bmp" in the files folder.
    const QString fichier = Chemin(app_.reglages.DossierFichiers / "Synopt.bmp");
    // If the save or the reread fails, the window's own picture is printed instead.
    if (image.save(fichier, "BMP")) {
        const QImage relue(fichier);
        if (!relue.isNull()) image = relue;
    }
    QPainter p;
    if (!p.begin(&imprimante)) {
        messages_.MessageErreur("impression impossible");
        return;
    }
    // The footer is placed 500 device pixels from the right edge and 50 from the bottom.
    p.drawText(page.width() - 500, page.height() - 50, QStringLiteral("Korvel, simulateur d'automate 2026"));
    p.drawImage(cible, image);
    p.end();
}

void CommandesSynoptique::ImprimerPO() {
    if (app_.synoptique.NomSequence.empty()) return;
    QPrinter imprimante(QPrinter::HighResolution);
    const QRectF page = imprimante.pageLayout().fullRectPoints();
    // A portrait page brings up page setup once; the print dialog then uses whatever the user
    // chose.
    if (page.width() < page.height()) {
        messages_.Information("Comfigurez l'impression en format paysage");
        QPageSetupDialog reglage(&imprimante, Fenetre);
        interactions_.Executer(reglage);
    }
    QPrintDialog dialogue(&imprimante, Fenetre);
    // Cancelling the print dialog prints nothing.
    if (interactions_.Executer(dialogue) != QDialog::Accepted) return;
    Imprimer(imprimante);
}

void CommandesSynoptique::Montrer() { Fenetre->Montrer(); }

}  // namespace korvel
