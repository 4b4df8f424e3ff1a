// The main window's side of the chart editor: the "Page Grafcet" window, the
// Grafcet toolbar and its enabling by the cursor's row.
#include <QMenu>

#include "app/Application.h"
#include "app/ui/ControleurRun.h"
#include "app/ui/FenetrePrincipale.h"
#include "grafcet/Edition.h"
#include "grafcet/ui/FormGrafcet.h"
#include "ladder/ui/FormLadder.h"

namespace korvel {

void FenetrePrincipale::CreerFenetreGrafcet() {
    const ContexteGrafcet x{app_.automate, app_.editeurGrafcet, app_.editeur, app_.labels, app_.reglages.Couleurs, app_.Modifiee};
    auto* f = new FormGrafcet(x, messages_, interactions_, this);
    fenetresEditeurs[2] = f;
    connect(this, &FenetrePrincipale::rafraichir, f, &FormGrafcet::Rafraichir);
    connect(Controleur, &ControleurRun::afficher, f, [f] {
        if (f->isVisible()) f->Plan->update();
    });
    // RUN makes the main Ladder context current; STOP gives the chart back its cursor.
    connect(Controleur, &ControleurRun::arrete, f, [this, f] {
        if (contexte_ != 2) return;
        app_.editeur.SectionEdition = 2;
        f->Rafraichir();
    });
    connect(f, &FormGrafcet::change, this, &FenetrePrincipale::MettreAJour);
    connect(f, &FormGrafcet::action, this, &FenetrePrincipale::EffacerEtats);
    // An entry left open in a Ladder window is committed before the chart takes over.
    connect(f, &FormGrafcet::active, this, [this] {
        for (int section : {1, 3, 4})
            if (auto* l = qobject_cast<FormLadder*>(fenetresEditeurs[section])) l->FermerSaisie(false);
        ContexteActive(2);
    });
    // A double click opens the step's or transition's page in its window.
    connect(f, &FormGrafcet::pageOuverte, this, [this](int section) {
        contexte_ = section;
        if (auto* l = qobject_cast<FormLadder*>(fenetresEditeurs[section])) {
            l->show();
            l->raise();
            l->activateWindow();
            l->Rafraichir();
        }
        MettreAJour();
    });
    connect(f, &FormGrafcet::ferme, this, [this] {
        if (contexte_ != 2) return;
        contexte_ = 0;
        MettreAJour();
    });
    for (int section : {1, 3, 4}) {
        auto* l = qobject_cast<FormLadder*>(fenetresEditeurs[section]);
        if (!l) continue;
        connect(l, &FormLadder::active, this, [this, section] { ContexteActive(section); });
        // Closing a step's or transition's page returns to the chart.
        if (section != 1)
            connect(l, &FormLadder::ferme, this, [this, f] {
                if (!f->isVisible() || contexte_ != 0) return;
                f->Activer();
                f->activateWindow();
            });
    }
}

void FenetrePrincipale::ContexteActive(int contexte) {
    if (!applicationOuverte_ || contexte_ == contexte) return;
    contexte_ = contexte;
    if (contexte == 1) texteContexte_ = QStringLiteral("edition ladder");
    if (contexte == 2) texteContexte_ = QStringLiteral("PROG MAST  CHART");
    EffacerEtats();
    MettreAJour();
}

void FenetrePrincipale::CommandeGrafcet(int code) {
    if (auto* f = qobject_cast<FormGrafcet*>(fenetresEditeurs[2]); f && contexte_ == 2) f->Commande(code);
}

void FenetrePrincipale::CreerBarreGrafcet() {
    const auto grafcet = [this](int code) { return [this, code] { CommandeGrafcet(code); }; };
    const auto page = [this](int sens) {
        return [this, sens] {
            if (auto* f = qobject_cast<FormGrafcet*>(fenetresEditeurs[2])) f->ChangerPage(sens);
        };
    };
    pages_ << Ajouter(ToolGrafcet, QStringLiteral("Page précédente"), page(-1), {}, QStringLiteral("page-prec"));
    pages_ << Ajouter(ToolGrafcet, QStringLiteral("Page Suivante"), page(1), {}, QStringLiteral("page-suiv"));
    elements_ << Ajouter(ToolGrafcet, QStringLiteral("Nouvelle page"), page(1), {}, QStringLiteral("page-nouv"));
    elements_ << Ajouter(ToolGrafcet, QStringLiteral("Effacer"), grafcet(GrafEffacer), {}, QStringLiteral("effacer"));
    const struct {
        const char* texte;
        int code;
        const char* icone;
    } boutons[] = {
        {"Etape Initiale", GrafEtapeInitiale, "g-etape-init"}, {"Etape", GrafEtape, "g-etape"},
        {"Saut vers", GrafSautVers, "g-saut"},                {"Vien de", GrafVientDe, "g-vient"},
        {"Liaison", GrafLiaison, "g-liaison"},                {"Réceptivité", GrafTransition, "g-recept"},
        {"Divergence ET", GrafDivergenceEt, "g-div-et"},      {"Convergence ET", GrafConvergenceEt, "g-conv-et"},
        {"Convergence OU", GrafConvergenceOu, "g-conv-ou"},   {"Divergence OU", GrafDivergenceOu, "g-div-ou"},
    };
    // The four line buttons carry a menu whose "Effacer" removes the segment at the cursor.
    auto* effacerSegment = new QMenu(this);
    effacerSegment->addAction(QStringLiteral("Effacer"), this, [this] { CommandeGrafcet(GrafEffacerSegment); });
    for (const auto& b : boutons) {
        QAction* a = Ajouter(ToolGrafcet, QString::fromUtf8(b.texte), grafcet(b.code), {}, QString::fromUtf8(b.icone));
        elements_ << a;
        outilsGrafcet_[a] = b.code;
        if (b.code >= GrafDivergenceEt && b.code <= GrafDivergenceOu) a->setMenu(effacerSegment);
    }
}

// The element buttons offer what the cursor's row accepts.
void FenetrePrincipale::MettreAJourGrafcet() {
    const int ligne = app_.editeurGrafcet.curseurR;
    for (auto [a, code] : outilsGrafcet_) a->setEnabled(a->isEnabled() && CommandeGrafcetDisponible(code, ligne));
}

}  // namespace korvel
