// The synoptic window and its menu: a sequence animated in RUN, a synoptic
// built in the editor and saved, and files or pictures that are refused.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPrinter>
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

// "Nouveau", then the editor: two objects added from the catalogue, one
// renamed and resized in its properties, dragged with the mouse, a third
// added and deleted; saved under a name without suffix, then read back.
TEST(FormSynopt, UnSynoptiqueConstruitDansLEditeurSEnregistreEtSeRelit) {
    SynoptiqueTest t;
    const Synoptique& s = t.app->synoptique;
    t.c->Nouveau();
    EXPECT_TRUE(t.f->isVisible());
    t.c->Editeur();
    ASSERT_TRUE(s.ModeEdition);
    FormdesObjet* liste = t.f->Catalogue;
    FormPropObjet* prop = t.f->Proprietes;
    EXPECT_TRUE(liste->isVisible());
    EXPECT_TRUE(prop->isVisible());
    ASSERT_EQ(liste->Types->count(), 30);
    EXPECT_EQ(liste->Types->itemText(3), "4 Chariot");

    liste->Types->setCurrentIndex(3);
    QTest::mouseClick(liste->BoutonNouveau, Qt::LeftButton);
    ASSERT_EQ(s.DernierObjet, 0);
    EXPECT_EQ(liste->ListeObjet->currentRow(), 0);
    EXPECT_EQ(prop->Index->text(), "0");
    EXPECT_EQ(prop->Champs[1]->text(), "4");
    prop->Champs[0]->selectAll();
    QTest::keyClicks(prop->Champs[0], "Navette");
    EXPECT_EQ(s.Objets[0].Nom.vue(), "Navette");
    EXPECT_EQ(liste->ListeObjet->item(0)->text(), "0 Navette Chariot");
    EXPECT_EQ(liste->ListeObjet->currentRow(), 0);  // still selected
    prop->Champs[6]->selectAll();
    QTest::keyClicks(prop->Champs[6], "120");
    EXPECT_EQ(s.Objets[0].Taille, 120);
    prop->Champs[9]->selectAll();
    QTest::keyClicks(prop->Champs[9], "$Az");  // hexadecimal, stops at z
    EXPECT_EQ(s.Objets[0].Adresse3, 10);

    // Dragged from (100, 100) to (250, 300); the position fields follow.
    // The pointer reaches the picture: nothing lies over it.
    t.f->move(0, 0);
    liste->move(700, 0);
    prop->move(1000, 0);
    QTest::mouseMove(t.f->Plan, QPoint(130, 120));
    EXPECT_EQ(s.ObjetSurvole, 0);
    QTest::mousePress(t.f->Plan, Qt::LeftButton, {}, QPoint(130, 120));
    EXPECT_TRUE(s.Deplacement);
    QTest::mouseMove(t.f->Plan, QPoint(250, 300));
    QTest::mouseRelease(t.f->Plan, Qt::LeftButton, {}, QPoint(250, 300));
    EXPECT_FALSE(s.Deplacement);
    EXPECT_EQ(s.Objets[0].PosX, 250);
    EXPECT_EQ(s.Objets[0].PosY, 300);
    EXPECT_EQ(prop->Champs[4]->text(), "250");
    EXPECT_EQ(prop->Champs[5]->text(), "300");
    EXPECT_EQ(s.Objets[0].Etat1, 250);  // initialised at its new place
    // The blue frame, 3 pixels larger than the carriage's size while dragged.
    EXPECT_EQ(t.pixel(250 - 123, 300), qRgb(0, 0, 255));

    liste->Types->setCurrentIndex(13);
    QTest::mouseClick(liste->BoutonNouveau, Qt::LeftButton);
    EXPECT_EQ(liste->ListeObjet->item(1)->text(), "1 Objet Vérin vb se");
    liste->Types->setCurrentIndex(1);
    QTest::mouseClick(liste->BoutonNouveau, Qt::LeftButton);
    ASSERT_EQ(s.DernierObjet, 2);
    liste->ListeObjet->setCurrentRow(2);
    QTest::mouseClick(liste->BoutonEffacer, Qt::LeftButton);
    ASSERT_EQ(s.DernierObjet, 1);
    EXPECT_EQ(t.messages.liste.back().texte, "Confirmez-vous l'effacement de l'objet ?");
    t.messages.liste.clear();
    EXPECT_EQ(liste->ListeObjet->count(), 2);
    EXPECT_EQ(s.ObjetCourant, AucunObjet);
    t.f->grab().save(QStringLiteral("synoptique-editeur.png"));

    const std::array<TObjet, NbObjets> faits = s.Objets;
    t.interactions.aEnregistrer = QString::fromStdString((t.dossier / "neuf").string());
    t.c->Enregistrer();
    ASSERT_TRUE(std::filesystem::exists(t.dossier / "neuf.seq"));
    EXPECT_TRUE(t.messages.liste.empty());
    // Saving again over it asks first.
    t.messages.reponse = false;
    t.c->Enregistrer();
    EXPECT_EQ(t.messages.liste.back().genre, Message::Question);

    t.c->Nouveau();
    EXPECT_EQ(s.DernierObjet, -1);
    t.interactions.aOuvrir = QString::fromStdString((t.dossier / "neuf.seq").string());
    t.declencher("Ouvrir ");
    ASSERT_EQ(s.DernierObjet, 1);
    EXPECT_FALSE(s.ModeEdition);
    EXPECT_FALSE(liste->isVisible());
    for (int i = 0; i < 2; ++i) {
        const TObjet &a = faits[i], &b = s.Objets[i];
        EXPECT_EQ(a.Nom.vue(), b.Nom.vue());
        EXPECT_EQ(std::tie(a.TypeObjet, a.Vitesse, a.Couleur, a.PosX, a.PosY, a.Taille, a.Adresse1, a.Adresse2,
                           a.Adresse3, a.Adresse4, a.Option5, a.Option6),
                  std::tie(b.TypeObjet, b.Vitesse, b.Couleur, b.PosX, b.PosY, b.Taille, b.Adresse1, b.Adresse2,
                           b.Adresse3, b.Adresse4, b.Option5, b.Option6))
            << i;
    }
    // Closing the catalogue leaves edit mode.
    t.c->Editeur();
    ASSERT_TRUE(s.ModeEdition);
    liste->close();
    EXPECT_FALSE(s.ModeEdition);
}

// A BMP header announcing a picture of width x height points, with no pixels.
std::string EnTeteBmp(std::uint32_t largeur, std::uint32_t hauteur) {
    std::string t(54, '\0');
    const auto mot = [&t](int ou, std::uint32_t v) {
        for (int k = 0; k < 4; ++k) t[static_cast<std::size_t>(ou + k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    t[0] = 'B';
    t[1] = 'M';
    mot(2, 54 + largeur * hauteur * 3);
    mot(10, 54);
    mot(14, 40);
    mot(18, largeur);
    mot(22, hauteur);
    t[26] = 1;
    t[28] = 24;
    return t;
}

// Files and pictures that cannot be used: a French message, the synoptic as it was.
TEST(FormSynopt, UnFichierOuUneImageRefusesLaissentLeSynoptique) {
    SynoptiqueTest t;
    const Synoptique& s = t.app->synoptique;
    Ecrire(t.dossier / "essai.seq", SequenceChariotPorte);
    t.interactions.aOuvrir = QString::fromStdString((t.dossier / "essai.seq").string());
    t.declencher("Ouvrir ");
    ASSERT_EQ(s.DernierObjet, 1);
    const std::string sequence = SequenceChariotPorte;
    const std::string avecFond = [&] {
        std::string f = sequence;
        f.replace(f.find("/\r\n"), 1, "absent");
        return f;
    }();
    const std::string fondCasse = [&] {
        std::string f = sequence;
        f.replace(f.find("/\r\n"), 1, "casse.jpg");
        return f;
    }();
    Ecrire(t.dossier / "casse.jpg", "\xFF\xD8\xFF\xE0 pas une image");
    // A background name with an extension is taken from the current folder.
    const auto dossierCourant = std::filesystem::current_path();
    std::filesystem::current_path(t.dossier.chemin);
    const struct {
        const char* nom;
        std::string octets;
    } cas[] = {
        {"tronque", sequence.substr(0, 200)},
        {"compte", "* a\r\n* b\r\n* c\r\nx\r\n* d\r\n/\r\n* e\r\n-3\r\n"},
        {"label", sequence.substr(0, sequence.find("[Labels]")) + "[Labels]\r\n127\r\nI0,1\r\na\r\nb\r\n"},
        {"fond-absent", avecFond},
        {"fond-casse", fondCasse},
    };
    for (const auto& c : cas) {
        t.messages.liste.clear();
        const auto nom = t.dossier / (std::string(c.nom) + ".seq");
        Ecrire(nom, c.octets);
        t.interactions.aOuvrir = QString::fromStdString(nom.string());
        t.declencher("Ouvrir ");
        ASSERT_EQ(t.messages.liste.size(), 1u) << c.nom;
        EXPECT_EQ(t.messages.liste[0].genre, Message::Erreur) << c.nom;
        EXPECT_EQ(s.DernierObjet, 1) << c.nom;
        EXPECT_EQ(s.Objets[1].Nom.vue(), "Porte") << c.nom;
        EXPECT_TRUE(s.ImageFond.vide()) << c.nom;
    }
    std::filesystem::current_path(dossierCourant);

    // "Image fond": a picture too large is refused before it is decoded, a
    // damaged one too; a small BMP is taken.
    Ecrire(t.dossier / "geante.bmp", EnTeteBmp(20000, 20000));
    Ecrire(t.dossier / "casse.png", "\x89PNG\r\n\x1A\n pas une image");
    for (const char* nom : {"geante.bmp", "casse.png", "absente.bmp"}) {
        t.messages.liste.clear();
        t.interactions.aOuvrir = QString::fromStdString((t.dossier / nom).string());
        t.c->ImageFond();
        ASSERT_EQ(t.messages.liste.size(), 1u) << nom;
        EXPECT_EQ(t.messages.liste[0].genre, Message::Erreur) << nom;
        EXPECT_TRUE(s.ImageFond.vide()) << nom;
    }
    QImage petite(40, 30, QImage::Format_RGB32);
    petite.fill(qRgb(0, 0, 200));
    ASSERT_TRUE(petite.save(QString::fromStdString((t.dossier / "fond.bmp").string())));
    t.messages.liste.clear();
    t.interactions.aOuvrir = QString::fromStdString((t.dossier / "fond.bmp").string());
    t.c->ImageFond();
    EXPECT_TRUE(t.messages.liste.empty());
    EXPECT_EQ(s.ImageFond.largeur, 40);
    EXPECT_EQ(t.pixel(5, 5), qRgb(0, 0, 200));
    EXPECT_EQ(t.pixel(50, 5), qRgb(255, 255, 255));
}

// "Initialise PO" runs one step of a built synoptic; "Imprimer PO" prints
// the picture through "Synopt.bmp" in the files folder, here to a PDF file.
TEST(FormSynopt, InitialiserEtImprimer) {
    SynoptiqueTest t;
    t.c->InitialiserPO();  // no sequence yet: nothing
    t.c->Nouveau();
    t.c->Editeur();
    t.f->Catalogue->Types->setCurrentIndex(3);
    QTest::mouseClick(t.f->Catalogue->BoutonNouveau, Qt::LeftButton);
    t.f->Proprietes->Champs[8]->selectAll();
    QTest::keyClicks(t.f->Proprietes->Champs[8], "1");  // moves left on O0,1
    t.app->automate.mem.Sorties[0] = 1;
    t.c->InitialiserPO();
    EXPECT_EQ(t.app->synoptique.Objets[0].Etat1, 103);

    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    const auto pdf = t.dossier / "po.pdf";
    imprimante.setOutputFileName(QString::fromStdString(pdf.string()));
    imprimante.setPageOrientation(QPageLayout::Landscape);
    t.c->Imprimer(imprimante);
    EXPECT_TRUE(std::filesystem::exists(t.dossier / "Synopt.bmp"));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    EXPECT_TRUE(t.messages.liste.empty());
}

// Objects added, renamed and dragged in the editor, undone one action at a
// time by "Annuler" with the list and the fields following, then redone.
TEST(FormSynopt, EditionsDesObjetsAnnuleesEtRetablies) {
    SynoptiqueTest t;
    const Synoptique& s = t.app->synoptique;
    t.c->Nouveau();
    NoterEdition(*t.app);  // as after every menu command
    t.declencher("Editeur");
    ASSERT_TRUE(s.ModeEdition);
    FormdesObjet* liste = t.f->Catalogue;
    FormPropObjet* prop = t.f->Proprietes;
    t.f->move(0, 0);
    liste->move(700, 0);
    prop->move(1000, 0);
    liste->Types->setCurrentIndex(3);
    QTest::mouseClick(liste->BoutonNouveau, Qt::LeftButton);
    prop->Champs[0]->selectAll();
    QTest::keyClicks(prop->Champs[0], "Navette");
    QTest::keyClick(prop->Champs[0], Qt::Key_Return);
    // The pointer comes over the object, which it then picks.
    QTest::mouseMove(t.f->Plan, QPoint(125, 115));
    QTest::mousePress(t.f->Plan, Qt::LeftButton, {}, QPoint(125, 115));
    QTest::mouseMove(t.f->Plan, QPoint(200, 250));
    QTest::mouseMove(t.f->Plan, QPoint(250, 300));
    QTest::mouseRelease(t.f->Plan, Qt::LeftButton, {}, QPoint(250, 300));
    ASSERT_EQ(s.Objets[0].PosX, 250);

    t.declencher("Annuler");
    EXPECT_EQ(s.Objets[0].PosX, 100);
    EXPECT_EQ(prop->Champs[4]->text(), "100");
    t.declencher("Annuler");
    EXPECT_EQ(s.Objets[0].Nom.vue(), "Objet");
    EXPECT_EQ(liste->ListeObjet->item(0)->text(), "0 Objet Chariot");
    t.declencher("Annuler");
    EXPECT_EQ(s.DernierObjet, -1);
    EXPECT_EQ(liste->ListeObjet->count(), 0);
    for (int k = 0; k < 3; ++k) t.declencher("Rétablir");
    EXPECT_EQ(liste->ListeObjet->item(0)->text(), "0 Navette Chariot");
    EXPECT_EQ(s.Objets[0].PosX, 250);
}

}  // namespace
}  // namespace korvel
