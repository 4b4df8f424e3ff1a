#pragma once
// The main window over a fresh application on a virtual clock, with the
// user's answers scripted: file names, dialogs and questions.
#include <QDialog>
#include <QTest>
#include <functional>
#include <memory>

#include "DossierTemporaire.h"
#include "app/Application.h"
#include "base/Messages.h"
#include "app/ui/FenetrePrincipale.h"

namespace korvel::test {

// Lets the event loop run until the condition holds or the time is out.
inline bool Attendre(const std::function<bool()>& condition, int ms = 3000) {
    for (int t = 0; t < ms && !condition(); t += 10) QTest::qWait(10);
    return condition();
}

struct InteractionsTest final : Interactions {
    QString aOuvrir, aEnregistrer;
    // Sets a dialog's widgets; the dialog is then accepted unless it returns false.
    std::function<bool(QDialog&)> remplir = [](QDialog&) { return true; };
    int dialogues = 0;
    QString FichierAOuvrir(QWidget*, const QString&) override { return aOuvrir; }
    QString FichierAEnregistrer(QWidget*, const QString&) override { return aEnregistrer; }
    QString ChoisirFichier(QWidget*, const DialogueFichier& d) override { return d.enregistrer ? aEnregistrer : aOuvrir; }
    int Executer(QDialog& d) override {
        ++dialogues;
        if (!remplir(d)) return QDialog::Rejected;
        // accept() runs the dialog's own checks, which may keep it open.
        d.setResult(QDialog::Rejected);
        QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection);
        return d.result();
    }
};

struct FenetreTest {
    DossierTemporaire dossier;
    HorlogeVirtuelle horloge;
    MessagesEnregistres messages;
    InteractionsTest interactions;
    std::unique_ptr<Application> app = std::make_unique<Application>(horloge);
    std::unique_ptr<FenetrePrincipale> fenetre;

    FenetreTest() {
        app->reglages.DossierApplication = dossier.chemin;
        app->reglages.DossierFichiers = app->reglages.DossierMemoire = dossier.chemin;
        fenetre = std::make_unique<FenetrePrincipale>(*app, messages, interactions);
        fenetre->show();
        fenetre->activateWindow();
        (void)QTest::qWaitForWindowActive(fenetre.get());
    }
    QAction* action(const char* nom) { return fenetre->Action(QString::fromUtf8(nom)); }
    void declencher(const char* nom) { action(nom)->trigger(); }
};

}  // namespace korvel::test
