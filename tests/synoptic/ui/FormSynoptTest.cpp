// The synoptic window and its menu: a sequence animated in RUN, a synoptic
// built in the editor and saved, and files or pictures that are refused.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <fstream>

#include "app/ui/CommandesSynoptique.h"
#include "app/ui/Dialogues.h"
#include "files/FichierApplication.h"
#include "synoptic/Catalogue.h"
#include "synoptic/ui/FormSynopt.h"
#include "ui/FixtureUi.h"

namespace korvel {
namespace {

using Message = MessagesEnregistres::Message;

// A carriage (O0,0 right, O0,1 left, ends I0,10 and I0,13) and a door in
// mode 0 (O0,2 opens it, sensors I0,14 hanging and I0,15 open).
constexpr const char* SequenceChariotPorte =
    "* Fichier sequence synoptique anim\xE9\r\n* essai\r\n* Nom de l'animation\r\nessai\r\n"
    "* Nom du fond ecram type .bmp\r\n/\r\n* Nombre d'objet\r\n2\r\n"
    "* Objet 1\r\nChariot\r\n4\r\n0\r\n3\r\n100\r\n200\r\n90\r\n0\r\n1\r\n10\r\n11\r\n12\r\n13\r\n"
    "* Objet 2\r\nPorte\r\n1\r\n0\r\n2\r\n400\r\n100\r\n60\r\n2\r\n3\r\n14\r\n15\r\n0\r\n0\r\n"
    "[Pupitre]\r\n0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n[Labels]\r\n0\r\nI0,10\r\nGAUCH\r\nfin gauche\r\n"
    "[Fin du fichier]\r\n";

void Ecrire(const std::filesystem::path& nom, std::string_view octets) {
    std::ofstream f(nom, std::ios::binary);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

struct SynoptiqueTest : test::FenetreTest {
    LienPartieOperative lien{app->Objets(messages)};
    CommandesSynoptique* c = fenetre->findChild<CommandesSynoptique*>();
    FormSynopt* f = c->Fenetre;

    SynoptiqueTest() {
        app->automate.partieOperative = &lien;
        app->reglages.DossierSequences = dossier.chemin;
        interactions.remplir = [](QDialog& d) {
            if (auto* n = dynamic_cast<DlgNouveau*>(&d)) n->Non->setChecked(true);
            return true;
        };
        declencher("Nouveau");
    }
    void poser(int x, int y, std::uint8_t type, const char* operande) {
        TCaseLadder& k = app->automate.progs.ProgMaitre.Page(1).Case(x, y);
        k.Type = type;
        k.Operande.affecter(operande);
        k.Numero = NumeroOperande(operande);
        k.Info = SansLabel;
        for (int l = x + 1; l < NbColonnes; ++l) app->automate.progs.ProgMaitre.Page(1).Case(l, y).Type = LiaisonH;
    }
    QRgb pixel(int x, int y) { return f->Plan->grab().toImage().pixel(x, y); }
};

// The right end sets B0, the left end resets it; B0 drives left, not B0
// drives right and opens the door. The carriage goes back and forth, the
// door opens to its end, and the drawing follows the model.
TEST(FormSynopt, UneSequenceSAnimeEnRun) {
    SynoptiqueTest t;
    TPageLadder& page = t.app->automate.progs.ProgMaitre.Page(1);
    page.Label.affecter("1");
    t.poser(1, 1, ContactOuvert, "I0,13");
    t.poser(NbColonnes, 1, BobineSet, "B0");
    t.poser(1, 2, ContactOuvert, "I0,10");
    t.poser(NbColonnes, 2, BobineReset, "B0");
    t.poser(1, 3, ContactOuvert, "B0");
    t.poser(NbColonnes, 3, Bobine, "O0,1");
    t.poser(1, 4, ContactFerme, "B0");
    t.poser(NbColonnes, 4, Bobine, "O0,0");
    t.poser(1, 5, ContactFerme, "B0");
    t.poser(NbColonnes, 5, Bobine, "O0,2");
    ASSERT_TRUE(EcrireApplication(t.app->automate, t.app->entete, t.dossier / "PL7API.MEM").ok);
    t.declencher("Connecter");
    ASSERT_TRUE(EcrireApplication(t.app->automate, t.app->entete, t.dossier / "PL7API.MEM").ok);

    Ecrire(t.dossier / "essai.seq", SequenceChariotPorte);
    t.interactions.aOuvrir = QString::fromStdString((t.dossier / "essai.seq").string());
    t.declencher("Ouvrir ");
    ASSERT_TRUE(t.messages.liste.empty()) << t.messages.liste.front().texte;
    const Synoptique& s = t.app->synoptique;
    ASSERT_EQ(s.DernierObjet, 1);
    EXPECT_TRUE(t.f->isVisible());
    EXPECT_TRUE(s.FenetreSynoptiqueOuverte);
    EXPECT_EQ(t.f->Plan->size(), QSize(640, 480));
    // STOP: the carriage at its left end, in colour code 3; the door hanging.
    EXPECT_EQ(t.pixel(112, 190), qRgb(255, 0, 0));
    EXPECT_EQ(t.pixel(400, 130), qRgb(0, 128, 0));

    t.declencher("Run");
    ASSERT_TRUE(t.app->automate.mem.EnRun);
    ASSERT_TRUE(test::Attendre([&] { return t.app->automate.mem.Entrees[13].Etat == 1; }));
    EXPECT_GE(s.Objets[0].Etat1, 165);
    ASSERT_TRUE(test::Attendre([&] { return t.app->automate.mem.Entrees[10].Etat == 1; }));
    EXPECT_LE(s.Objets[0].Etat1, 100);
    ASSERT_TRUE(test::Attendre([&] { return t.app->automate.mem.Entrees[15].Etat == 1; }));
    EXPECT_GT(s.Objets[1].Etat1, 314);
    // The display timer repaints the window in RUN.
    const long avant = t.f->peintures;
    ASSERT_TRUE(test::Attendre([&] { return t.f->peintures > avant + 3; }));
    t.declencher("Stop");
    // The drawing shows the model as the last scan left it.
    const int x = s.Objets[0].Etat1;
    EXPECT_EQ(t.pixel(x + 12, 190), qRgb(255, 0, 0));
    EXPECT_NE(t.pixel(x > 140 ? 112 : 180, 190), qRgb(255, 0, 0));
    // The open door lies to the right of its hinge.
    EXPECT_EQ(t.pixel(440, 100), qRgb(0, 128, 0));
    EXPECT_NE(t.pixel(400, 130), qRgb(0, 128, 0));
    t.f->grab().save(QStringLiteral("synoptique-run.png"));
}

}  // namespace
}  // namespace korvel
