// The sequence file: the written text, a file read back and written again,
// numbers, comment lines, the object limit, the desk and label sections,
// refused files, and opening a sequence.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "DossierTemporaire.h"
#include "OutilsSynoptique.h"
#include "files/Sequence.h"
#include "app/Session.h"

namespace korvel::test {
namespace {

// Lines ended by CR LF.
std::string Texte(std::initializer_list<std::string> lignes) {
    // Every line, the last one too, ends in CR LF.
    std::string t;
    for (const std::string& l : lignes) t += l + "\r\n";
    return t;
}

// The header, then one object whose PosX line is given.
std::string UnObjet(const std::string& posX, const std::string& suite = "") {
    // After the name come type 4, Vitesse 0, Couleur 3, PosX, PosY 200, Taille 90, Adresse1..4 as
    // 0, 1, 10, 11, then Option5 12 and Option6 13: nineteen lines in all.
    return Texte({"* Fichier", "Anim", "/", "* Nombre d'objet", "1", "* Objet 1", "Chariot", "4", "0", "3", posX, "200",
                  "90", "0", "1", "10", "11", "12", "13"}) +
           suite;
}

// The parse must succeed, but the Sequence is returned either way, so a failing case still reports
// its later checks.
Sequence Analyser(const std::string& texte, std::int32_t A = 2) {
    Sequence lu;
    const Resultat r = AnalyserSequence(texte, A, lu);
    EXPECT_TRUE(r.ok) << r.message;
    return lu;
}

TEST(Sequence, TexteEcrit) {
    Po p;
    p.s().NomAnimation = "Essai";
    p.s().NomFond = "#usine";
    TObjet& o = p.ajouter(objet::Porte, {1, 2, 3, 4, 0, 1}, 40, 120, -5);
    o.Vitesse = 2;
    o.Couleur = 6;
    p.app->labels.Ligne(3) = {"I0,3", "HAUT", "capteur haut"};
    p.app->labels.Ligne(4) = {"", "SEUL", "sans adresse: non enregistré"};
    LierControle(p.app->pupitre, 1, 3);
    // Each object follows its "* Objet n" line as name, TypeObjet, Vitesse, Couleur, PosX, PosY,
    // Taille, Adresse1..4, Option5, Option6. The desk section lists the eight controls' inputs,
    // control 1 bound to 3 and the rest 0. Labels are numbered from 0 in the file, so Ligne(3) is
    // written as 2; Ligne(4), with no address, is left out.
    EXPECT_EQ(CoderSequence(p.app->ContenuSeq()),
              Texte({"* Fichier sequence synoptique anim\xE9", "* Korvel, simulateur d'automate programmable",
                     "* Nom de l'animation", "Essai", "* Nom du fond ecram type .bmp", "#usine", "* Nombre d'objet",
                     "1", "* Objet 1", "Objet", "1", "2", "6", "120", "-5", "40", "1", "2", "3", "4", "0", "1",
                     "[Pupitre]", "3", "0", "0", "0", "0", "0", "0", "0", "[Labels]", "2", "I0,3", "HAUT",
                     "capteur haut", "[Fin du fichier]"}));
}

TEST(Sequence, EcritePuisRelueALIdentique) {
    DossierTemporaire d;
    Po p;
    p.s().NomAnimation = "Atelier d'\xE9t\xE9";  // Windows-1252 bytes
    p.s().NomFond = "/";
    p.ajouter(objet::Chariot, {0, 1, 10, 11, 12, 13}).Nom.affecter("Chariot \xE0 gauche");
    // A Vitesse of 99999 comes back with Decompte 199998, twice the speed.
    p.ajouter(objet::VerinVbSe, {2, 3, 4, 5, 12, 1}, 60, -20, 479).Vitesse = 99999;
    p.ajouter(objet::AxeGray, {6, 7, 8, 14, 300}, 10, 0, 0).Couleur = 15;
    p.ajouter(26, {-1, -9999, 0, 0, 0, 0});
    p.init();  // the cylinder's Option6 becomes an angle, saved as such
    // Control k takes input 20 + k, so control 8 reads back as 28.
    for (int k = 1; k <= NbControles; ++k) LierControle(p.app->pupitre, k, 20 + k);
    p.app->labels.Ligne(1) = {"I0,10", "GAUCH", "fin de course \xE0 gauche"};
    p.app->labels.Ligne(2) = {"O0,0", "DROIT", ""};
    // The last label, number 126 in the file; its comment starts with "*" yet must come back as
    // text.
    p.app->labels.Ligne(127) = {"W3", "*MOT", "* pas un commentaire"};
    ASSERT_TRUE(EcrireSequence(p.app->ContenuSeq(), d / "a.seq").ok);

    Po q;
    ASSERT_TRUE(LireSequence(q.app->ContenuSeq(), d / "a.seq").ok);
    EXPECT_EQ(q.s().DernierObjet, 3);
    EXPECT_EQ(q.o(1).Option6, 270);
    EXPECT_EQ(q.o(1).Decompte, 99999 * 2);
    EXPECT_EQ(q.app->pupitre.Controle(8).Entree, 28);
    EXPECT_EQ(q.app->labels.Ligne(127).Commentaire, "* pas un commentaire");
    ASSERT_TRUE(EcrireSequence(q.app->ContenuSeq(), d / "b.seq").ok);
    // Writing what was read must give the same bytes as the first file.
    EXPECT_EQ(LireTexte(d / "b.seq"), LireTexte(d / "a.seq"));
}

TEST(Sequence, NombresDeCinqCaracteres) {
    struct Cas {
        const char* ligne;
        int valeur;
    } cas[] = {{"150", 150},  {"123456", 12345}, {"12 34", 12},  {" 12", 0},    {"$1F", 31},   {"0x1F", 31},
               {"$fff", 4095}, {"-$10", -16},    {"-12", -12},   {"+7", 7},     {"abc", 0},    {"", 0},
               {"1a", 1},     {"0x", 0},         {"99999", 99999}, {"-99999", -9999}, {"7\t8", 7}};
    // Numbers are read from the first five characters: "123456" gives 12345 and "-99999" gives
    // -9999, while "99999" fits. Reading stops at the first character that is not a digit, so "12
    // 34" is 12, "7\t8" is 7, and a leading space gives 0. "$" and "0x" bring hexadecimal: "$fff"
    // is 4095, "-$10" is -16, "0x" alone is 0.
    for (const Cas& c : cas) EXPECT_EQ(Analyser(UnObjet(c.ligne)).Objets[0].PosX, c.valeur) << '"' << c.ligne << '"';
}

TEST(Sequence, CommentairesEtNomPrisPourUnCommentaire) {
    // Lines starting with "*" are skipped wherever they fall, even just before the last value,
    // which still gives Option6 13; Vitesse 0 gives Decompte 0.
    const Sequence lu = Analyser(Texte({"* a", "* b", "Anim", "* c", "/", "1", "* d", "Chariot", "* e", "4", "0", "3",
                                        "100", "200", "90", "0", "1", "10", "11", "12", "* f", "13"}));
    EXPECT_EQ(lu.Objets[0].TypeObjet, 4);
    EXPECT_EQ(lu.Objets[0].Option6, 13);
    EXPECT_EQ(lu.Objets[0].Decompte, 0);

    // A name beginning with "*" is skipped: every value after it moves up one
    // line, and the desk's section heading is read as the last number.
    const Sequence decale = Analyser(Texte({"Anim", "/", "1", "*Chariot", "4", "0", "3", "100", "200", "90", "0", "1",
                                            "10", "11", "12", "13", "[Pupitre]", "1", "2", "3", "4", "5", "6", "7", "8"}));
    // Traced: Nom takes "4", then TypeObjet 0, Vitesse 3, Couleur 100, PosX 200, PosY 90, Taille
    // 0, Adresse1 1, Adresse2 10, on to Option5 13, and Option6 reads "[Pupitre]" as 0; the eight
    // lines after it still fill the desk.
    EXPECT_EQ(decale.Objets[0].Nom.vue(), "4");
    EXPECT_EQ(decale.Objets[0].TypeObjet, 0);
    EXPECT_EQ(decale.Objets[0].Adresse1, 1);
    EXPECT_EQ(decale.Objets[0].Adresse2, 10);
    EXPECT_EQ(decale.Objets[0].Option6, 0);
    EXPECT_TRUE(decale.AvecPupitre);
    EXPECT_EQ(decale.Pupitre[7], 8);
}

TEST(Sequence, VingtObjetsAuPlusEtNomsDeVingtCaracteres) {
    std::string t = Texte({"Anim", "/", "25"});
    for (int i = 0; i < 25; ++i)
        t += Texte({"Objet numero " + std::to_string(i) + " au nom long", "6", "0", "0", "0", "0", "0", "0", "0", "0",
                    "0", "0", "0"});
    // Twenty-five objects are announced but only indices 0 to 19 are kept, and each name is cut to
    // its first 20 characters.
    const Sequence lu = Analyser(t);
    EXPECT_EQ(lu.DernierObjet, 19);
    EXPECT_EQ(lu.Objets[19].Nom.vue(), "Objet numero 19 au n");
    EXPECT_FALSE(lu.AvecPupitre);
    // A count of 0 leaves DernierObjet at -1.
    EXPECT_EQ(Analyser(Texte({"Anim", "/", "0"})).DernierObjet, -1);
}

TEST(Sequence, SectionsPupitreEtLabels) {
    DossierTemporaire d;
    Po p;
    p.app->pupitre.Controle(2).Entree = 9;
    // Before the read, control 2 takes input 9, control 8 the address I0,9, and every input is on
    // except input 9.
    SaisirAdressePupitre(p.app->pupitre, 8, "I0,9");
    for (int n = 0; n < NbEntrees; ++n) p.mem().Entrees[n].Etat = 1;
    p.mem().Entrees[9].Etat = 0;
    EcrireTexte(d / "s.seq", UnObjet("100", Texte({"[Pupitre]", "3", "100", "150", "-1", "25", "26", "* x", "99", "0",
                                                   "[Labels]", "* commentaire", "0", "I0,10", "GAUCH", "gauche", "[x]",
                                                   "126", "* a", "*b", "", "5 ignoré", "W1", "MOT", "", "[Fin du fichier]"})));
    ASSERT_TRUE(LireSequence(p.app->ContenuSeq(), d / "s.seq").ok);
    // The desk is prepared before it is bound, with no label yet: I0,1..I0,7
    // cleared, control 8's input (I0,9 then) set, every control disabled.
    EXPECT_EQ(p.entrees(0, 9), "1000000011");
    const Pupitre& pu = p.app->pupitre;
    // Once "* x" is skipped the desk's values are 3, 100, 150, -1, 25, 26, 99, 0; 100 and 150
    // leave controls 2 and 3 at the 9 and 0 they held, and -1 is kept, giving the address I0,-1.
    const int entrees[] = {3, 9, 0, -1, 25, 26, 99, 0};
    for (int k = 1; k <= NbControles; ++k) {
        EXPECT_EQ(pu.Controle(k).Entree, entrees[k - 1]) << k;
        EXPECT_FALSE(pu.Controle(k).Actif) << k;
    }
    EXPECT_EQ(pu.Controle(1).Adresse, "I0,3");
    EXPECT_EQ(pu.Controle(2).Adresse, "");  // 100 and more leave the control as it was
    EXPECT_EQ(pu.Controle(4).Adresse, "I0,-1");
    const TableLabels& l = p.app->labels;
    // File number 0 is Ligne(1); "[x]" takes no label, since Ligne(1) keeps I0,10 and 126 still
    // reaches Ligne(127).
    EXPECT_EQ(l.Ligne(1).Adresse, "I0,10");
    // The three texts are read as they are, comment or not.
    EXPECT_EQ(l.Ligne(127).Adresse, "* a");
    EXPECT_EQ(l.Ligne(127).Label, "*b");
    EXPECT_EQ(l.Ligne(127).Commentaire, "");
    EXPECT_EQ(l.Ligne(6).Adresse, "W1");  // "5 ignoré": the number is the first word

    // Without the desk's section every control is bound to I0,0.
    EcrireTexte(d / "sans.seq", UnObjet("100"));
    // Reading into the same application: the missing desk section binds every control to I0,0, and
    // the labels of the earlier file are gone.
    ASSERT_TRUE(LireSequence(p.app->ContenuSeq(), d / "sans.seq").ok);
    for (const ControlePupitre& c : pu.Controles) EXPECT_EQ(c.Adresse, "I0,0");
    EXPECT_EQ(l.Ligne(1).Adresse, "");
}

TEST(Sequence, FinsDeLigneLF) {
    std::string t = UnObjet("150", Texte({"[Labels]", "0", "I0,1", "A", "b"}));
    // With the CR bytes removed, lines end in LF alone and the file reads the same.
    std::erase(t, '\r');
    const Sequence lu = Analyser(t);
    EXPECT_EQ(lu.Objets[0].PosX, 150);
    EXPECT_EQ(lu.labels.Ligne(1).Commentaire, "b");
}

TEST(Sequence, FichiersRefusesSansRienChanger) {
    struct Cas {
        std::string texte;
        const char* erreur;
    } cas[] = {
        {"", "fichier tronqué"},
        {Texte({"* que des commentaires", "Anim"}), "fichier tronqué"},
        {Texte({"Anim", "/", "2", "A", "4", "0", "3", "100"}), "fichier tronqué : valeur attendue après la ligne 8"},
        {Texte({"Anim", "/", "-1"}), "nombre d'objets négatif, ligne 3"},
        {Texte({"Anim", "/", "0"}) + std::string("\0", 1), "ce n'est pas un fichier texte"},
        {UnObjet("1", Texte({"[Labels]", "127", "a", "b", "c"})), "numéro de label hors de 0 à 126, ligne 21"},
        {UnObjet("1", Texte({"[Labels]", "-1", "a", "b", "c"})), "numéro de label hors de 0 à 126"},
        {UnObjet("1", Texte({"[Labels]", "3", "a", "b"})), "fichier tronqué"},
        {UnObjet("1", Texte({"[Pupitre]", "1", "2", "3"})), "fichier tronqué"},
        {Texte({"Anim", "absente", "0"}), "introuvable ou illisible"},
    };
    DossierTemporaire d;
    Po p;
    p.ajouter(objet::Bac, {0, 1, 2, 3}).Nom.affecter("Cuve");
    p.app->labels.Ligne(1) = {"I0,2", "HAUT", ""};
    LierControle(p.app->pupitre, 1, 4);
    p.app->reglages.DossierSequences = d.chemin;
    // Each refused file must leave the one object "Cuve", label 1 and control 1 as set above; the
    // message only has to contain the expected text.
    for (const Cas& c : cas) {
        EcrireTexte(d / "f.seq", c.texte);
        const Resultat r = LireSequence(p.app->ContenuSeq(), d / "f.seq");
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.erreur), std::string::npos) << r.message;
        EXPECT_EQ(p.s().DernierObjet, 0);
        EXPECT_EQ(p.o().Nom.vue(), "Cuve");
        EXPECT_EQ(p.app->labels.Ligne(1).Label, "HAUT");
        EXPECT_EQ(p.app->pupitre.Controle(1).Entree, 4);
    }
    const Resultat absent = LireSequence(p.app->ContenuSeq(), d / "absent.seq");
    EXPECT_EQ(absent.message, "fichier séquence « " + (d / "absent.seq").string() + " » : introuvable ou illisible");
}

TEST(Fond, NomDuFichierDeFond) {
    struct Cas {
        const char* nom;
        bool aucun, parCycle;
        const char* fichier;
    } cas[] = {{"/", true, false, ""},
               {"usine", false, true, "/seq/usine.jpg"},
               {"usine.jpg", false, true, "usine.jpg"},
               {"usine.bmp", false, true, "usine.bmp"},
               {"#usine", false, false, "/seq/usine.jpg"},
               {"#usine.jpg", false, false, "usine.jpg"},
               {"images\\usine", false, true, "/seq/images/usine.jpg"},
               {"usine.jpeg", false, true, "/seq/usine.jpeg.jpg"},
               {"", false, true, "/seq/.jpg"}};
    // "/" means no picture. A name with no suffix gets ".jpg" and the sequence folder, with
    // backslashes turned to slashes; a ".jpg" or ".bmp" name is kept as it stands; ".jpeg" is not
    // taken as a suffix. A leading "#" only clears parCycle.
    for (const Cas& c : cas) {
        const Fond f = ResoudreFond(c.nom, "/seq");
        EXPECT_EQ(f.aucun, c.aucun) << c.nom;
        if (c.aucun) continue;
        EXPECT_EQ(f.parCycle, c.parCycle) << c.nom;
        EXPECT_EQ(f.fichier.string(), c.fichier) << c.nom;
    }
}

TEST(Fond, ImageLueDansLeDossierDesSequences) {
    DossierTemporaire d;
    const std::filesystem::path graines = std::filesystem::path(KORVEL_SOURCES) / "fuzz" / "corpus" / "jpeg";
    std::filesystem::copy_file(graines / "rouge.jpg", d / "rouge.jpg");
    EcrireTexte(d / "faux.jpg", "pas une image");
    Po p;
    p.app->reglages.DossierSequences = d.chemin;
    // "#rouge" resolves to rouge.jpg in DossierSequences; in the red picture the first byte is
    // above 240 and the second below 16.
    EcrireTexte(d / "a.seq", Texte({"Anim", "#rouge", "0"}));
    ASSERT_TRUE(LireSequence(p.app->ContenuSeq(), d / "a.seq").ok);
    const Image& i = p.s().ImageFond;
    EXPECT_EQ(i.largeur, 8);
    EXPECT_EQ(i.hauteur, 6);
    EXPECT_GT(i.rvb[0], 240);
    EXPECT_LT(i.rvb[1], 16);
    EXPECT_FALSE(p.s().FondParCycle);
    EXPECT_EQ(p.s().FichierFond, d / "rouge.jpg");
    EXPECT_EQ(p.s().NomFond, "#rouge");  // kept as read, so saving keeps the "#"

    EcrireTexte(d / "b.seq", Texte({"Anim", "faux", "0"}));
    // A picture that fails to decode is an error, and the previous 8 × 6 picture stays.
    const Resultat r = LireSequence(p.app->ContenuSeq(), d / "b.seq");
    EXPECT_EQ(r.message, "image de fond « " + (d / "faux.jpg").string() + " » : ce n'est pas une image JPEG lisible");
    EXPECT_EQ(p.s().ImageFond.largeur, 8);

    EcrireTexte(d / "c.seq", Texte({"Anim", "/", "0"}));
    p.s().FondParCycle = true;
    ASSERT_TRUE(LireSequence(p.app->ContenuSeq(), d / "c.seq").ok);
    EXPECT_TRUE(p.s().ImageFond.vide());
    EXPECT_TRUE(p.s().FichierFond.empty());
    EXPECT_TRUE(p.s().FondParCycle);  // "/" leaves it as it was
}

// In RUN the question is asked: answering no leaves RUN on and opens nothing, answering yes leaves
// RUN and opens the file, so the same question is recorded twice.
TEST(Sequence, OuvrirEnRunDemandeLeStop) {
    DossierTemporaire d;
    Po p;
    p.poser(1, 1, ContactOuvert, "I0,10");
    EcrireTexte(d / "chariot.seq", UnObjet("100", Texte({"[Labels]", "4", "I0,10", "GAUCH", ""})));
    p.enRun();
    p.messages.reponse = false;
    ASSERT_TRUE(OuvrirSequence(*p.app, p.messages, d / "chariot.seq").ok);
    EXPECT_TRUE(p.mem().EnRun);
    EXPECT_EQ(p.s().DernierObjet, -1);
    p.messages.reponse = true;
    ASSERT_TRUE(OuvrirSequence(*p.app, p.messages, d / "chariot.seq").ok);
    EXPECT_FALSE(p.mem().EnRun);
    const std::vector<MessagesEnregistres::Message> questions(
        2, {MessagesEnregistres::Message::Question, "Automate en mode Run, confirmez-vous le mode STOP"});
    EXPECT_EQ(p.messages.liste, questions);
    // NomSequence keeps only the path's first 12 characters.
    EXPECT_EQ(p.s().NomSequence, (d / "chariot.seq").string().substr(0, 12));
    EXPECT_TRUE(p.s().FenetreSynoptiqueOuverte);
    EXPECT_EQ(p.o().Etat1, 100);  // initialised
    // The label with file number 4 is Ligne(5), and the contact on I0,10 shows 5.
    EXPECT_EQ(p.page().Case(1, 1).Info, 5);  // the contact shows its label
}

}  // namespace
}  // namespace korvel::test
