/*
 * Tests connecting, disconnecting and transferring against two memory images in a temporary
 * folder: PL7API.MEM holds the controller's program and PL7TERM.MEM the terminal's. Each program
 * is told apart by the operand of its first contact, so the tests can see which program reached
 * the editors or a file by reading that one operand.
 */
#include <gtest/gtest.h>

#include "DossierTemporaire.h"
#include "Fixture.h"
#include "app/Liaison.h"
#include "files/FichierApplication.h"

namespace korvel {
namespace {

using test::DossierTemporaire;

// The editors hold a program whose first contact names it.
struct Poste : test::Banc {
    DossierTemporaire d;
    Poste() { app->reglages.DossierMemoire = d.chemin; }
    void programme(const char* operande) { poser(1, 1, ContactOuvert, operande); }
    std::string editeurs() { return std::string(page(1).Case(1, 1).Operande.vue()); }
    std::string fichier(const char* nom) {
        test::Banc lu;
        // The file is read into a separate Banc so the tested application is left untouched; "?"
        // marks a file that could not be read.
        if (!LireApplication(lu.app->automate, lu.app->entete, d / nom).ok) return "?";
        return std::string(lu.page(1).Case(1, 1).Operande.vue());
    }
    void images(const char* api, const char* term) {
        for (auto [nom, op] : {std::pair{"PL7API.MEM", api}, std::pair{"PL7TERM.MEM", term}}) {
            test::Banc b;
            b.poser(1, 1, ContactOuvert, op);
            ASSERT_TRUE(EcrireApplication(b.app->automate, b.app->entete, d / nom).ok);
        }
    }
};

TEST(Liaison, ConnecterPuisDeconnecter) {
    Poste p;
    p.images("B1", "B2");
    p.programme("B3");
    // Connecting loads the controller's program B1 into the editors and saves the terminal's
    // program B3 into PL7TERM.MEM.
    ASSERT_TRUE(Connecter(*p.app).ok);
    EXPECT_TRUE(p.app->Connecte);
    EXPECT_EQ(p.editeurs(), "B1");
    EXPECT_EQ(p.fichier("PL7TERM.MEM"), "B3");
    p.programme("B4");
    p.run();
    // Disconnecting writes the editors' program B4 to the controller image and brings the
    // terminal's B3 back into the editors.
    ASSERT_TRUE(Deconnecter(*p.app).ok);
    EXPECT_FALSE(p.app->Connecte);
    EXPECT_FALSE(p.mem().EnRun);  // disconnecting stops the controller
    EXPECT_EQ(p.editeurs(), "B3");
    EXPECT_EQ(p.fichier("PL7API.MEM"), "B4");
}

TEST(Liaison, QuatreTransferts) {
    const struct {
        Sens sens;
        bool connecte;
        const char *editeurs, *api, *term;
    } cas[] = {
        {Sens::PCVersAutomate, true, "B2", "B2", "B2"},
        {Sens::PCVersAutomate, false, "B3", "B3", "B3"},
        {Sens::AutomateVersPC, true, "B3", "B3", "B3"},
        {Sens::AutomateVersPC, false, "B1", "B1", "B1"},
    };
    // When connected, the editors hold the controller's program and the PC's copy is PL7TERM.MEM
    // (B2). When not connected, the editors hold the PC's B3 and the controller's copy is
    // PL7API.MEM (B1). Each transfer copies its source to all three places.
    for (const auto& c : cas) {
        // The trace shows the direction as tens and the connected flag as units.
        SCOPED_TRACE(static_cast<int>(c.sens) * 10 + c.connecte);
        Poste p;
        p.images("B1", "B2");
        p.programme("B3");
        p.app->Connecte = c.connecte;
        ASSERT_TRUE(Transferer(*p.app, c.sens).ok);
        EXPECT_EQ(p.editeurs(), c.editeurs);
        EXPECT_EQ(p.fichier("PL7API.MEM"), c.api);
        EXPECT_EQ(p.fichier("PL7TERM.MEM"), c.term);
    }
}

// A transfer to the controller while it runs: the next scan runs the new
// program, whose contact reads input 2 where the old one read input 1.
TEST(Liaison, UnTransfertEnRunRemplaceLeProgrammeQuiTourne) {
    Poste p;
    p.images("I0,1", "I0,2");
    p.programme("I0,1");
    p.app->Connecte = true;
    p.run();
    p.mem().Entrees[1].Etat = 1;
    p.cycles(1);
    // The contact reads input 1, which is on.
    ASSERT_EQ(p.page(1).Case(1, 1).Etat, 1);
    ASSERT_TRUE(Transferer(*p.app, Sens::PCVersAutomate).ok);
    ASSERT_TRUE(p.mem().EnRun);
    p.cycles(1);
    // Right after the transfer, the contact reads input 2, which is still off.
    EXPECT_EQ(p.page(1).Case(1, 1).Etat, 0);
    p.mem().Entrees[2].Etat = 1;
    p.cycles(1);
    EXPECT_EQ(p.page(1).Case(1, 1).Etat, 1);
}

TEST(Liaison, UnEchecNePerdAucunProgramme) {
    Poste p;
    p.programme("B3");
    // No controller image: connecting saves the terminal's program and stays local.
    EXPECT_FALSE(Connecter(*p.app).ok);
    EXPECT_FALSE(p.app->Connecte);
    EXPECT_EQ(p.editeurs(), "B3");
    EXPECT_EQ(p.fichier("PL7TERM.MEM"), "B3");
    // A memory folder that is gone: nothing is loaded over the editors.
    p.app->reglages.DossierMemoire = p.d / "absent";
    const Resultat r = Connecter(*p.app);
    EXPECT_FALSE(r.ok);
    // The failure message names the terminal's file it could not write.
    EXPECT_NE(r.message.find("PL7TERM.MEM"), std::string::npos);
    EXPECT_EQ(p.editeurs(), "B3");
}

}  // namespace
}  // namespace korvel
