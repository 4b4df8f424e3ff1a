#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>

#include "Fixture.h"
#include "app/ui/Aide.h"
#include "app/ui/Dialogues.h"
#include "app/ui/Impression.h"
#include "ui/FixtureUi.h"

namespace korvel {
namespace {

using test::FenetreTest;
using M = MessagesEnregistres::Message;

// Pages of a PDF file: its page objects.
int PagesPdf(const std::filesystem::path& f) {
    const QByteArray pdf = QByteArray::fromStdString(test::LireTexte(f));
    return static_cast<int>(pdf.count(QByteArray("/Type /Page\n")) + pdf.count(QByteArray("/Type /Page ")) +
                            pdf.count(QByteArray("/Type /Page/")) + pdf.count(QByteArray("/Type /Page>")));
}

struct Impressions : FenetreTest {
    Impression& impression = *fenetre->findChild<Impression*>();
    std::filesystem::path pdf = dossier / "listing.pdf";
    Impressions() {
        impression.Imprimante().setOutputFormat(QPrinter::PdfFormat);
        impression.Imprimante().setOutputFileName(QString::fromStdString(pdf.string()));
    }
    // The print dialog reads the printer into its widgets when shown, and writes them back on OK.
    static void Montrer(QDialog& d) {
        if (qobject_cast<QPrintDialog*>(&d)) d.show();
    }
};

// Fifty full pages printed to a PDF file: 25 sheets; the options follow the application.
TEST(Impression, CinquantePagesEnPdf) {
    Impressions t;
    test::Banc b;
    for (int p = 1; p <= NbPagesMax; ++p)
        for (int y = 1; y <= NbLignes; ++y) {
            t.app->automate.progs.ProgMaitre.Page(p).Label.affecter(std::to_string(p));
            TCaseLadder& c = t.app->automate.progs.ProgMaitre.Page(p).Case(1, y);
            c.Type = ContactOuvert;
            c.Operande.affecter("I0,1");
            c.Info = SansLabel;
        }
    std::vector<std::string> vus;
    t.interactions.remplir = [&](QDialog& d) {
        vus.push_back(d.metaObject()->className());
        Impressions::Montrer(d);
        if (auto* o = qobject_cast<FormImprim*>(&d)) {
            EXPECT_TRUE(o->Ladder->isChecked() && o->Ladder->isEnabled());
            EXPECT_FALSE(o->Grafcet->isChecked() || o->Grafcet->isEnabled() || o->Recept->isEnabled());
            EXPECT_FALSE(o->Labels->isChecked());
        }
        return true;
    };
    t.declencher("Imprimer");
    EXPECT_EQ(vus, (std::vector<std::string>{"korvel::FormImprim", "QPrintDialog"}));
    EXPECT_EQ(PagesPdf(t.pdf), 25);
    // With Grafcet the chart's boxes are checked; "Labels" stays as last left.
    t.app->automate.mem.AvecGrafcet = true;
    t.impression.Options->Labels->setChecked(true);
    t.interactions.remplir = [&](QDialog& d) {
        Impressions::Montrer(d);
        if (auto* o = qobject_cast<FormImprim*>(&d)) {
            EXPECT_TRUE(o->Grafcet->isChecked() && o->Etapes->isChecked() && o->Recept->isEnabled());
            EXPECT_TRUE(o->Labels->isChecked());
        }
        return true;
    };
    t.declencher("Imprimer");
    // Pages 2 to 4 only, as the print dialog may ask.
    t.impression.Imprimante().setPrintRange(QPrinter::PageRange);
    t.impression.Imprimante().setFromTo(2, 4);
    ASSERT_TRUE(DessinerListing(t.impression.Imprimante(),
                                ListerApplication({t.app->automate, t.app->labels, "", "", false}, {})));
    EXPECT_EQ(PagesPdf(t.pdf), 3);
}

// Cancelling either dialog prints nothing.
TEST(Impression, AnnulerNImprimeRien) {
    for (const char* refuse : {"korvel::FormImprim", "QPrintDialog"}) {
        Impressions t;
        t.interactions.remplir = [&](QDialog& d) { return std::string(d.metaObject()->className()) != refuse; };
        t.declencher("Imprimer");
        EXPECT_FALSE(std::filesystem::exists(t.pdf)) << refuse;
    }
}

// A landscape page is told, and the set-up dialog opens before the options.
TEST(Impression, FormatPaysage) {
    Impressions t;
    t.impression.Imprimante().setPageOrientation(QPageLayout::Landscape);
    std::vector<std::string> vus;
    t.interactions.remplir = [&](QDialog& d) {
        vus.push_back(d.metaObject()->className());
        return false;
    };
    t.declencher("Imprimer");
    EXPECT_EQ(t.messages.liste.back(), (M{M::Alerte, "Comfigurez l'impression en format portrait"}));
    EXPECT_EQ(vus, (std::vector<std::string>{"QPageSetupDialog", "korvel::FormImprim"}));
}

// A page drawn as on paper: the title block at the bottom, the rails of a Ladder row.
TEST(Impression, DessinDUnePage) {
    test::Banc b;
    b.poser(1, 1, ContactOuvert, "I0,0");
    b.liaisons(2, 9, 1);
    b.poser(10, 1, Bobine, "O0,0");
    const auto pages = ListerApplication({b.a(), b.app->labels, "ESSAI", "13/12/2026", true}, {});
    QImage image(827, 1169, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        DessinerPage(p, image.rect(), pages.at(0));
    }
    if (qEnvironmentVariableIsSet("KORVEL_PAGE_PNG")) image.save(qEnvironmentVariable("KORVEL_PAGE_PNG"));
    // Ink in the title block's rows and none below the page.
    const auto encre = [&](int y0, int y1, int x0 = 0, int x1 = 827) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(image.pixel(x, y)) < 128) return true;
        return false;
    };
    const int pas = 1169 / LignesParPage;
    EXPECT_TRUE(encre(73 * pas, 76 * pas));
    EXPECT_FALSE(encre(30 * pas, 72 * pas));
    // The widest line stays inside the page.
    EXPECT_TRUE(encre(2 * pas, 8 * pas, 700, 827));
    EXPECT_FALSE(encre(0, 1169, 826, 827));
}

// The help window shows the manual with its contents and finds a word; a missing document is told.
TEST(Impression, FenetreAide) {
    FenetreTest t;
    t.declencher("Manuel de référence");
    auto* aide = t.fenetre->findChild<FenetreAide*>();
    ASSERT_TRUE(aide->isVisible());
    EXPECT_GT(aide->Sommaire->topLevelItemCount(), 0);
    EXPECT_TRUE(aide->Texte->toPlainText().contains(QStringLiteral("RUN")));
    EXPECT_TRUE(aide->Chercher(QStringLiteral("Pupitre")));
    EXPECT_FALSE(aide->Chercher(QStringLiteral("zzqqxx")));
    // A heading of the contents brings its section, not an earlier mention of the word.
    const auto titres = aide->Sommaire->findItems(QStringLiteral("Imprimer"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(titres.size(), 1);
    aide->Sommaire->setCurrentItem(titres[0]);
    EXPECT_GT(aide->Texte->textCursor().block().blockFormat().headingLevel(), 0);
    EXPECT_EQ(aide->Texte->textCursor().block().text(), QStringLiteral("Imprimer"));
    t.declencher("Langage PL72");
    EXPECT_TRUE(aide->Texte->toPlainText().contains(QStringLiteral("Grafcet")));
    // The about box's links open the documents.
    aide->Ouvrir(DocumentManuel);
    for (QLabel* lien : t.fenetre->About->findChildren<QLabel*>())
        if (lien->text().contains(QStringLiteral("ladder.md"))) emit lien->linkActivated(QStringLiteral("ladder.md"));
    EXPECT_TRUE(aide->Texte->source().toLocalFile().endsWith(QStringLiteral("ladder.md")));
    // A document beside the program comes before the source tree's.
    std::filesystem::create_directories(t.dossier / "docs");
    test::EcrireTexte(t.dossier / "docs" / "ladder.md", "# Copie locale\n");
    t.declencher("Langage PL72");
    EXPECT_EQ(aide->Sommaire->topLevelItem(0)->text(0), QStringLiteral("Copie locale"));
    EXPECT_FALSE(aide->Ouvrir("absent.md"));
    EXPECT_EQ(t.messages.liste.back(), (M{M::Alerte, "Document introuvable : absent.md"}));
}

}  // namespace
}  // namespace korvel
