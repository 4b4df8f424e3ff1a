#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ladder/ui/FormParam.h"
#include "ui/FixtureUi.h"

namespace korvel {
namespace {

using M = MessagesEnregistres::Message;

TEST(FormParam, ConstantesEtLabels) {
    test::FenetreTest t;
    FormParam& f = *t.fenetre->Param;
    f.Remplir();
    EXPECT_EQ(f.windowTitle(), "Paramêtre de l'application");
    EXPECT_EQ(f.Constantes->columnWidth(3), 320);
    EXPECT_EQ(f.Labels->columnWidth(3), 237);
    // Values below 65536 and negative ones are kept; 70000 is not.
    f.Constantes->item(5, 1)->setText("-5");
    EXPECT_EQ(t.app->automate.mem.MotsConstants[5], -5);
    EXPECT_EQ(f.Hexadecimale->text(), "FFFB");
    // A refused value says why and gives way to the word's own.
    for (const char* refuse : {"70000", "-40000", "abc"}) {
        f.Constantes->item(5, 1)->setText(refuse);
        EXPECT_EQ(t.app->automate.mem.MotsConstants[5], -5);
        EXPECT_EQ(f.Constantes->item(5, 1)->text(), "-5");
        EXPECT_EQ(t.messages.liste.back(), (M{M::Erreur, "valeur invalide : un mot constant vaut de -32768 à 65535"}));
    }
    f.Constantes->item(6, 1)->setText("10");
    EXPECT_EQ(f.Binaire->text(), "0000 0000 0000 1010");
    // Addresses are put in upper case and checked; labels keep 5 characters.
    f.Labels->item(0, 1)->setText("i0,3");
    EXPECT_EQ(f.Labels->item(0, 1)->text(), "I0,3");
    f.Labels->item(0, 2)->setText("MOTEUR");
    EXPECT_EQ(f.Labels->item(0, 2)->text(), "MOTEU");
    f.Labels->item(1, 1)->setText("I0,30");
    EXPECT_EQ(f.Labels->item(1, 1)->text(), "");
    EXPECT_EQ(t.messages.liste.back(), (M{M::Erreur, "adrsse invalide"}));
    // Closing binds the cells to their label rows.
    TCaseLadder& c = t.app->automate.progs.ProgMaitre.Page(1).Case(1, 1);
    c.Type = ContactOuvert;
    c.Operande.affecter("I0,3");
    c.Info = SansLabel;
    QSignalSpy ferme(&f, &FormParam::ferme);
    for (QPushButton* b : f.findChildren<QPushButton*>())
        if (b->text() == "Fermer") b->click();
    EXPECT_EQ(ferme.count(), 1);
    EXPECT_EQ(c.Info, 1);
    // Esc (as the close box) binds them too.
    c.Info = SansLabel;
    f.show();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(ferme.count(), 2);
    EXPECT_EQ(c.Info, 1);
    // A row moved by dragging keeps its texts and the numbers stay in order.
    f.Remplir();
    f.Labels->verticalHeader()->moveSection(0, 3);
    EXPECT_EQ(t.app->labels.Ligne(4).Adresse, "I0,3");
    EXPECT_EQ(f.Labels->item(3, 1)->text(), "I0,3");
    EXPECT_EQ(f.Labels->item(3, 0)->text(), "3");
}

}  // namespace
}  // namespace korvel
