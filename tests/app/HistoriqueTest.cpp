// Undo and redo: random edit sequences undone to the starting bytes and
// redone to the final ones, the step limit, what forgets the history, RUN.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "DossierTemporaire.h"
#include "Fixture.h"
#include "app/Historique.h"
#include "app/Liaison.h"
#include "files/FichierApplication.h"
#include "files/Sequence.h"
#include "grafcet/Edition.h"
#include "ladder/Editeur.h"
#include "synoptic/Catalogue.h"

namespace korvel {
namespace {

// What is saved of the program: the application file's bytes and the
// sequence file's (process objects, desk, labels).
struct Octets {
    // The defaulted operator== compares both members, so a change in either file makes two states
    // differ.
    std::vector<std::uint8_t> application;
    std::string sequence;
    bool operator==(const Octets&) const = default;
};

// The application starts with Synoptique I/O and, by default, a Grafcet; the history is emptied
// after the set-up, so each test counts only its own steps.
struct Poste : test::Banc {
    explicit Poste(bool grafcet = true) {
        CreerApplication(*app, messages, ModeES::Synoptique, grafcet);
        // Entering the Ladder editor puts page 1 in service.
        ladder().Activer(1);
        ViderHistorique(*app);
    }
    // These are the bytes both files would hold if saved now, so they are compared as the saved
    // program.
    Octets octets() { return {CoderApplication(a(), app->entete), CoderSequence(app->ContenuSeq())}; }
    Editeur ladder() { return app->EditeurLadderDe(messages); }
};

// Both bounds are inclusive, so Tirer(g, 0, 1) gives 0 or 1.
int Tirer(std::mt19937& g, int de, int a) { return std::uniform_int_distribution<int>(de, a)(g); }
std::string Nom(const char* prefixe, int n) { return prefixe + std::to_string(n); }

// One user-level edit drawn at random among the editors' operations; some
// are refused or change nothing, as a student's clicks do.
void EditionAuHasard(Poste& p, std::mt19937& g) {
    Application& app = *p.app;
    Editeur e = p.ladder();
    const int x = Tirer(g, 1, NbColonnes), y = Tirer(g, 1, NbLignes);
    // When the tool is refused, nothing happens; when Enter is refused, the entry is cancelled and
    // then validated. Either way no entry stays open, which the assertion at the end of this
    // function requires.
    const auto saisir = [&](int type, const std::string& texte) {
        if (!e.ChoisirOutil(type)) return;
        e.ModifierSaisie(texte);
        if (!e.ToucheEntree()) {
            e.AnnulerSaisie();
            e.Valider();
        }
    };
    // There are twelve kinds of edit, 0 to 11, drawn with equal odds.
    switch (Tirer(g, 0, 11)) {
        case 0:
            e.PlacerCurseur(Tirer(g, 1, NbColonnes - 1), y);
            // Contacts stay off the last column, which case 1 keeps for coils.
            saisir(Tirer(g, ContactOuvert, ContactFerme), Nom(Tirer(g, 0, 1) ? "I0," : "B", Tirer(g, 0, 9)));
            break;
        case 1:
            e.PlacerCurseur(NbColonnes, y);
            saisir(Tirer(g, Bobine, BobineReset), Nom(Tirer(g, 0, 1) ? "O0," : "B", Tirer(g, 0, 9)));
            break;
        case 2:
            e.PlacerCurseur(x, y);
            Tirer(g, 0, 1) ? e.Effacer() : e.LiaisonHorizontale();
            break;
        case 3:
            e.PlacerCurseur(x, y);
            Tirer(g, 0, 1) ? e.LiaisonVerticale() : e.LiaisonTotale();
            break;
        case 4:
            e.PlacerCurseur(Tirer(g, 1, 7), Tirer(g, 1, 3));
            saisir(Tirer(g, 0, 1) ? TempoTete : CompteurR, Nom(Tirer(g, 0, 1) ? "T" : "C", Tirer(g, 0, 5)));
            // A preset from 1 to 99 is entered only if a timer head really landed under the
            // cursor.
            if (e.etat().CaseCurseur(p.progs()).Type == TempoTete) e.ValiderTempo(std::to_string(Tirer(g, 1, 99)), 'B');
            break;
        case 5: {
            const int page = e.etat().Page();
            // One time in three this deletes the page, otherwise it makes a new page or moves to
            // the next one; if the page number is then unchanged, it steps back a page.
            Tirer(g, 0, 2) == 0 ? e.SupprimerPage() : Tirer(g, 0, 1) ? e.NouvellePage() : e.PageSuivante();
            if (e.etat().Page() == page) e.PagePrecedente();
            break;
        }
        case 6: {
            e.PlacerCurseur(x, y);
            e.Copier();
            e.PlacerCurseur(Tirer(g, 1, NbColonnes), Tirer(g, 1, NbLignes));
            Tirer(g, 0, 1) ? e.Coller() : e.Couper();
            break;
        }
        case 7: {
            EditeurGrafcet c = app.EditeurGrafcetDe(p.messages);
            const int r = Tirer(g, 1, GrafNbLignes);
            c.PlacerCurseur(Tirer(g, 1, 3), r);
            // One time in four this erases; otherwise an even row gets a step and an odd row a
            // transition.
            const int code = Tirer(g, 0, 3) == 0 ? GrafEffacer : r % 2 == 0 ? GrafEtape : GrafTransition;
            c.Commande(code, std::to_string(Tirer(g, 1, 20)));
            break;
        }
        case 8: {
            const int r = Tirer(g, 1, 10);
            SaisirAdresseLabel(app.labels, p.messages, r, Nom("B", Tirer(g, 0, 9)));
            SaisirLabel(app.labels, r, Nom("L", Tirer(g, 0, 99)));
            break;
        }
        case 9: SaisirConstante(p.mem(), p.messages, Tirer(g, 0, 9), std::to_string(Tirer(g, -50, 50))); break;
        // The kind is drawn from 0 to 29.
        case 10: NouvelObjet(app.Objets(p.messages), Tirer(g, 0, 29)); break;
        case 11: {
            const int i = Tirer(g, 0, 3);
            // This works on object index 0 to 3: one time in three it deletes the object,
            // otherwise it moves it within 600 × 400 or renames it.
            if (Tirer(g, 0, 2) == 0) EffacerObjet(app.Objets(p.messages), i);
            else if (Tirer(g, 0, 1)) DeplacerObjet(app.Objets(p.messages), i, Tirer(g, 0, 600), Tirer(g, 0, 400));
            else ChangerChamp(app.Objets(p.messages), i, Champ::Nom, Nom("Obj", Tirer(g, 0, 9)));
            break;
        }
    }
    // No kind of edit may leave an entry open, because NoterEdition takes no step while an entry
    // is open.
    ASSERT_FALSE(app.editeur.SaisieOuverte);
}

TEST(Historique, EditionsAuHasardDefaitesPuisRefaitesOctetPourOctet) {
    for (std::uint32_t graine = 1; graine <= 12; ++graine) {
        SCOPED_TRACE("graine " + std::to_string(graine));
        Poste p;
        std::mt19937 g(graine);
        // A program that does not start empty.
        p.ladder().Coller();
        // Together with the paste, this first edit happens before the history is emptied, so
        // etats.front() is exactly the floor of the undos.
        EditionAuHasard(p, g);
        ViderHistorique(*p.app);
        std::vector<Octets> etats{p.octets()};
        for (int n = 0; n < 90; ++n) {
            EditionAuHasard(p, g);
            NoterEdition(*p.app);
            // A new state is kept only when the saved bytes changed, so etats lists distinct
            // consecutive states rather than one per edit.
            if (Octets o = p.octets(); !(o == etats.back())) etats.push_back(std::move(o));
        }
        // At least 30 of the 90 edits must have changed the bytes for the check to mean something.
        ASSERT_GT(etats.size(), 30u);
        ASSERT_LE(p.app->historique.annulations.size(), NbAnnulationsMax);
        // Every step back gives the bytes of the edit before it, down to the start.
        for (std::size_t k = etats.size() - 1; k-- > 0;) {
            // The loop's post-decrement makes k start at etats.size() − 2. With three states, k is
            // 1 and then 0, so each pass compares against the state before the one just undone.
            ASSERT_TRUE(AnnulerEdition(*p.app).ok);
            // A step that only changed what is not saved (a block's parameter table) gives the same bytes.
            while (!(p.octets() == etats[k]) && AnnulerEdition(*p.app).ok) {
            }
            ASSERT_EQ(p.octets(), etats[k]) << "pas " << k;
        }
        // Undoing whatever remains must still end on the first state.
        while (AnnulerEdition(*p.app).ok) {
        }
        EXPECT_EQ(p.octets(), etats.front());
        // Redoing everything must come back to the last state's bytes.
        while (RetablirEdition(*p.app).ok) {
        }
        EXPECT_EQ(p.octets(), etats.back());
        // After the redos, the application is still marked as changed.
        EXPECT_TRUE(p.app->Modifiee);
    }
}

// Each edit sets constant 0 to n, from 1 to 130, and is noted as one step.
TEST(Historique, CentPasAuMoinsEtLePlusAncienOublie) {
    Poste p;
    for (int n = 1; n <= 130; ++n) {
        SaisirConstante(p.mem(), p.messages, 0, std::to_string(n));
        NoterEdition(*p.app);
    }
    int annules = 0;
    while (AnnulerEdition(*p.app).ok) ++annules;
    // Undoing stops after exactly NbAnnulationsMax steps, each lowering the constant by one, so it
    // ends at 130 − NbAnnulationsMax.
    EXPECT_EQ(annules, static_cast<int>(NbAnnulationsMax));
    EXPECT_EQ(p.mem().MotsConstants[0], 130 - static_cast<int>(NbAnnulationsMax));
    const Resultat r = AnnulerEdition(*p.app);
    EXPECT_EQ(r.message, "Rien à annuler");
    // A new edit after undoing drops what could be redone.
    EXPECT_TRUE(RetablirEdition(*p.app).ok);
    // The redo just done left more steps that could be redone; this new edit must drop them.
    SaisirConstante(p.mem(), p.messages, 1, "7");
    NoterEdition(*p.app);
    EXPECT_EQ(RetablirEdition(*p.app).message, "Rien à rétablir");
}

TEST(Historique, UnPasParEditionEtRienPourCeQuiNeChangeRien) {
    Poste p;
    Editeur e = p.ladder();
    e.PlacerCurseur(1, 1);
    ASSERT_TRUE(e.ChoisirOutil(ContactOuvert));
    e.ModifierSaisie("I0,1");
    // An entry still open is not a step.
    NoterEdition(*p.app);
    // Nothing is recorded while the entry is still open.
    EXPECT_TRUE(p.app->historique.annulations.empty());
    ASSERT_TRUE(e.ToucheEntree());
    NoterEdition(*p.app);
    // Moving the cursor and turning pages forward and back change nothing saved, so the count
    // stays at the single step of the entry.
    e.Droite();
    e.PageSuivante();
    e.PagePrecedente();
    NoterEdition(*p.app);
    EXPECT_EQ(p.app->historique.annulations.size(), 1u);
    // A drag lifts the element at its first move: one step when it is dropped.
    e.Presser(1, 1);
    e.Deplacer(3, 1);
    // Noting the history in the middle of the drag must not add a step: the count after the drop
    // is 2, not 3.
    NoterEdition(*p.app);
    e.Relacher();
    NoterEdition(*p.app);
    EXPECT_EQ(p.app->historique.annulations.size(), 2u);
    EXPECT_EQ(p.page().Case(3, 1).Type, ContactOuvert);
    // A single undo of the drop puts the contact back in column 1 and empties column 3.
    ASSERT_TRUE(AnnulerEdition(*p.app).ok);
    EXPECT_EQ(p.page().Case(1, 1).Type, ContactOuvert);
    EXPECT_EQ(p.page().Case(3, 1).Type, CaseVide);
}

// Each way of replacing the whole program must leave nothing to undo or redo: new, open, a
// transfer in either direction, and connect.
TEST(Historique, CeQuiRemplaceLeProgrammeOublieLesPas) {
    test::DossierTemporaire d;
    const auto editer = [](Poste& p) {
        SaisirConstante(p.mem(), p.messages, 3, "12");
        NoterEdition(*p.app);
        ASSERT_EQ(p.app->historique.annulations.size(), 1u);
    };
    const struct {
        const char* nom;
        bool (*remplacer)(Poste&, const std::filesystem::path&);
    } cas[] = {
        {"nouveau", [](Poste& p, const auto&) { return CreerApplication(*p.app, p.messages, ModeES::Synoptique, false); }},
        {"ouvrir", [](Poste& p, const auto& dossier) { return OuvrirApplication(*p.app, dossier / "a.plw").ok; }},
        {"transfert", [](Poste& p, const auto&) { return Transferer(*p.app, Sens::AutomateVersPC).ok; }},
        {"transfert vers l'automate", [](Poste& p, const auto&) { return Transferer(*p.app, Sens::PCVersAutomate).ok; }},
        {"connecter", [](Poste& p, const auto&) { return Connecter(*p.app).ok; }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Poste p;
        p.app->reglages.DossierMemoire = d.chemin;
        // The same program is written as a.plw and as both memory images, so opening, transferring
        // and connecting all find a file to read.
        for (const char* nom : {"a.plw", "PL7API.MEM", "PL7TERM.MEM"})
            ASSERT_TRUE(EcrireApplication(p.a(), p.app->entete, d / nom).ok);
        editer(p);
        ASSERT_TRUE(c.remplacer(p, d.chemin));
        EXPECT_EQ(AnnulerEdition(*p.app).message, "Rien à annuler");
        EXPECT_EQ(RetablirEdition(*p.app).message, "Rien à rétablir");
    }
}

TEST(Historique, EnRunRienNestDefaitEtLesCyclesNeFontPasDePas) {
    Poste p(false);
    // This snapshot is taken before the rung is typed, so undoing the rung must return to it.
    const Octets avant = p.octets();
    Editeur e = p.ladder();
    e.PlacerCurseur(1, 1);
    ASSERT_TRUE(e.ChoisirOutil(ContactOuvert));
    e.ModifierSaisie("I0,1");
    ASSERT_TRUE(e.ToucheEntree());
    e.PlacerCurseur(NbColonnes, 1);
    ASSERT_TRUE(e.ChoisirOutil(Bobine));
    e.ModifierSaisie("O0,1");
    ASSERT_TRUE(e.ToucheEntree());
    // Links fill columns 2 to NbColonnes − 1, joining the contact to the coil into one complete
    // rung.
    for (int x = 2; x < NbColonnes; ++x) {
        e.PlacerCurseur(x, 1);
        e.LiaisonHorizontale();
    }
    // RUN notes what the editors left; the scans then write the cells' states.
    p.run();
    // While running, undo is refused with exactly this message.
    EXPECT_EQ(AnnulerEdition(*p.app).message, "Impossible en mode RUN : passez en STOP pour annuler ou rétablir");
    // With input 1 on, three scans set output 1 through the rung.
    p.mem().Entrees[1].Etat = 1;
    p.cycles(3);
    // The history is noted both in RUN and after STOP; neither may turn the cell states written by
    // the scans into a step.
    NoterEdition(*p.app);
    ASSERT_EQ(p.mem().Sorties[1], 1);
    EntrerStop(*p.app);
    NoterEdition(*p.app);
    // One step, the whole rung: the states the scans wrote are no step.
    ASSERT_TRUE(AnnulerEdition(*p.app).ok);
    // One undo is enough to get back to the bytes from before the rung.
    EXPECT_EQ(p.octets(), avant);
    // The undo also marks the decoded program out of date and turns off the display of live cell
    // states.
    EXPECT_FALSE(p.a().decode.aJour);
    EXPECT_FALSE(p.app->editeur.EtatsVisibles);
}

}  // namespace
}  // namespace korvel
