// "annule" and "retablit" in a script: each editing command is one step, a
// move of the cursor or the page none; nothing to undo and RUN are told and
// the script goes on.
#include <gtest/gtest.h>

#include <sstream>

#include "banc/Banc.h"

namespace korvel {
namespace {

struct Sortie {
    std::ostringstream out, err;
    Banc banc{out, err};
    // What the script printed, then forgotten.
    std::string jouer(const std::string& script) {
        std::istringstream in(script);
        EXPECT_EQ(banc.Executer(in, "essai.txt"), Banc::Reussi);
        std::string texte = out.str();
        out.str("");
        return texte;
    }
};

TEST(BancAnnulation, LesPosesDefaitesUneAUneEtRefaites) {
    Sortie s;
    const std::string vide = s.jouer("section 1\naffiche-page\n");
    const std::string contact = s.jouer("pose 1 1 1 I0,2\naffiche-page\n");
    const std::string barreau = s.jouer("pose 4 10 1 O0,1\npose liaison-totale 2 1\npage 2\nsection 1\naffiche-page\n");
    ASSERT_NE(contact, vide);
    ASSERT_NE(barreau, contact);
    EXPECT_EQ(s.jouer("annule\nannule\naffiche-page\n"), contact);
    EXPECT_EQ(s.jouer("annule\naffiche-page\n"), vide);
    EXPECT_EQ(s.jouer("annule\nretablit\naffiche-page\n"), contact);
    EXPECT_EQ(s.jouer("retablit\nretablit\nretablit\naffiche-page\n"), barreau);
    EXPECT_EQ(s.err.str(), "essai.txt, ligne 1 : Rien à annuler\nessai.txt, ligne 3 : Rien à rétablir\n");
}

TEST(BancAnnulation, EnRunRefuseEtLesCyclesNeFontPasDePas) {
    Sortie s;
    const std::string vide = s.jouer("section 1\naffiche-page\n");
    s.jouer("pose 1 1 1 I0,2\npose 4 10 1 O0,1\npose liaison-totale 2 1\nrun\nforce I0,2 1\ncycle 3\nverifie O0,1 1\n"
            "annule\nstop\nannule\nannule\nannule\naffiche-page\n");
    EXPECT_EQ(s.err.str(), "essai.txt, ligne 8 : Impossible en mode RUN : passez en STOP pour annuler ou rétablir\n");
    EXPECT_EQ(s.jouer("affiche-page\n"), vide);
}

}  // namespace
}  // namespace korvel
