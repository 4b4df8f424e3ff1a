// korvel: the desktop program.
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <chrono>
#include <cstring>
#include <iostream>

#include "app/Session.h"
#include "app/ui/FenetrePrincipale.h"
#include "app/ui/MessagesQt.h"
#include "app/ui/Traductions.h"
#include "files/FichierReglages.h"
#include "base/Horloge.h"
#include "base/PortES.h"
#include "synoptic/Comportement.h"

namespace {

// This text is printed for --help, and again after an unexpected argument.
constexpr const char* Aide =
    "Usage : korvel [FICHIER]\n"
    "Simulateur d'automate programmable pour l'enseignement.\n"
    "\n"
    "  FICHIER     une application (.plw, .pl7) ou une séquence de partie\n"
    "              opérative (.seq), ouverte au démarrage\n"
    "  --help      affiche cette aide et quitte\n"
    "  --version   affiche la version et quitte\n";

}  // namespace

int main(int argc, char** argv) {
    // The options are read before Qt starts, so that they work without a display.
    const char* fichier = nullptr;
    // The first argument not starting with '-' becomes the file; a second such argument, "-" or
    // any unknown option exits with status 2.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << Aide;
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "korvel " KORVEL_VERSION "\n";
            return 0;
        }
        if (argv[i][0] == '-' || fichier) {
            std::cerr << "korvel : argument inattendu « " << argv[i] << " »\n\n" << Aide;
            return 2;
        }
        fichier = argv[i];
    }
    // QApplication is only built after parsing, so --help and --version never need a display.
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvel"));
    QApplication::setApplicationVersion(QStringLiteral(KORVEL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("korvel"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("korvel"), QIcon(QStringLiteral(":/korvel-256.png"))));
    korvel::ChargerTraductionsQt(qapp);
    korvel::HorlogeSysteme horloge;
    // The system clock's tick count, truncated to 32 bits, seeds the application, so each start
    // gets a different seed.
    const auto graine = static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    auto app = std::make_unique<korvel::Application>(horloge, graine);
    korvel::PortParallele port;
    // The automate reaches the parallel port and the process objects through these pointers to
    // locals of main.
    app->automate.port = &port;
    korvel::MessagesQt messages;
    // The process objects step at the end of every scan while their window is open.
    korvel::LienPartieOperative lien(app->Objets(messages));
    app->automate.partieOperative = &lien;
    korvel::Interactions interactions;
    korvel::FenetrePrincipale fenetre(*app, messages, interactions);
    // The window needs messages at construction, so the parent and labels are only attached once
    // the window exists.
    messages.Parent(&fenetre);
    messages.Labels(fenetre.message1, fenetre.message3);
    // The application folder is chosen from the directory holding the executable, not from the
    // current directory.
    const auto dossier = korvel::ChoisirDossierApplication(QCoreApplication::applicationDirPath().toStdString());
    // Demarrer runs before the window is shown.
    korvel::Demarrer(*app, messages, dossier);
    fenetre.show();
    // The command-line name is decoded in the local 8-bit encoding and made absolute against the
    // current directory before opening.
    if (fichier) fenetre.OuvrirFichier(QFileInfo(QString::fromLocal8Bit(fichier)).absoluteFilePath());
    return QApplication::exec();
}
