// korvel: the desktop program.
#include <QApplication>
#include <chrono>

#include "app/Session.h"
#include "app/ui/FenetrePrincipale.h"
#include "app/ui/MessagesQt.h"
#include "app/ui/Traductions.h"
#include "files/FichierReglages.h"
#include "base/Horloge.h"
#include "base/PortES.h"
#include "synoptic/Comportement.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvel"));
    korvel::ChargerTraductionsQt(qapp);
    korvel::HorlogeSysteme horloge;
    const auto graine = static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    auto app = std::make_unique<korvel::Application>(horloge, graine);
    korvel::PortParallele port;
    app->automate.port = &port;
    korvel::MessagesQt messages;
    // The process objects step at the end of every scan while their window is open.
    korvel::LienPartieOperative lien(app->Objets(messages));
    app->automate.partieOperative = &lien;
    korvel::Interactions interactions;
    korvel::FenetrePrincipale fenetre(*app, messages, interactions);
    messages.Parent(&fenetre);
    messages.Labels(fenetre.message1, fenetre.message3);
    const auto dossier = korvel::ChoisirDossierApplication(QCoreApplication::applicationDirPath().toStdString());
    korvel::Demarrer(*app, messages, dossier);
    fenetre.show();
    return QApplication::exec();
}
