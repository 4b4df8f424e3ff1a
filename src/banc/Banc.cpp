/*
 * Implements the headless bench. MessagesImprimes prints every message and question to the output
 * stream. Banc owns the current Application, the virtual clock shared by each Application it
 * creates, the simulated box and the synoptic link; the setup calls act on whichever application
 * is current. ChargerApplication and NouvelleApplication go through Installer, which carries
 * settings, port link, box pointer and any open synoptic over to the new application. Executer
 * first parses every script line against the command tables, then runs them in order through one
 * Contexte, noting an undo step after each.
 */
#include "banc/Banc.h"

#include <fstream>
#include <istream>
#include <ostream>

#include "banc/BancInterne.h"
#include "files/FichierReglages.h"
#include "base/BoiteSimulee.h"
#include "synoptic/Comportement.h"
#include "files/Sequence.h"
#include "app/Session.h"

namespace korvel {

// The exit codes it documents (0, 1, 2) are the values of Banc::Code returned by Executer.
const char* const AideBanc =
    "Usage : korvel-sim [--nouveau | --nouveau-grafcet | APPLICATION] [--dossier DOSSIER]\n"
    "                   [--boite FICHIER] [--seq FICHIER] [--vitesse N] [SCRIPT]\n"
    "\n"
    "Banc d'essai de l'automate simulé, sans fenêtre. Charge l'application\n"
    "(fichier .plw, .pl7, PL7API.MEM ou PL7TERM.MEM) ou part d'une application\n"
    "vide (--nouveau : sans Grafcet, --nouveau-grafcet : avec Grafcet), puis\n"
    "exécute le script SCRIPT, ou l'entrée standard s'il est absent ou vaut -.\n"
    "L'horloge est simulée : elle ne bouge que sur ordre (10:00:00.00 au départ).\n"
    "\n"
    "  --dossier DOSSIER   dossier des réglages et des images PL7API.MEM et\n"
    "                      PL7TERM.MEM (créé s'il manque) : « run » et la\n"
    "                      liaison y écrivent comme le programme\n"
    "  --boite FICHIER     boîte Miraxo simulée sur le port parallèle : un octet\n"
    "                      d'entrées par ligne et par cycle (bit k = I0,k) ;\n"
    "                      les octets de sorties reçus sont imprimés\n"
    "  --seq FICHIER       ouvre la séquence de synoptique (.seq) comme la\n"
    "                      fenêtre Synoptique : les objets agissent à la fin\n"
    "                      de chaque cycle ; l'image de fond est cherchée dans\n"
    "                      le dossier des séquences des réglages, sinon à côté\n"
    "                      du fichier\n"
    "  --vitesse N         vitesse d'animation (1 à 100, 2 par défaut)\n"
    "\n"
    "Une commande par ligne, ses mots séparés par des blancs (espace, tabulation,\n"
    "saut de page, tabulation verticale, retour chariot) ; une ligne de blancs\n"
    "est ignorée, une ligne qui commence par # (après ses blancs) est un\n"
    "commentaire.\n"
    "  horloge HH:MM:SS[.cc]      règle l'heure du jour simulée\n"
    "  avance DUREE               avance l'horloge (250ms, 3s, 2min, 1h)\n"
    "  run                        passe en RUN (la mémoire est remise à zéro)\n"
    "  stop                       passe en STOP\n"
    "  cycle [N] [toutes DUREE]   exécute N cycles (1 par défaut), en avançant\n"
    "                             l'horloge de DUREE avant chacun\n"
    "  force OPERANDE VALEUR      écrit une entrée I0,n, un bit Bn, O0,n, Xn, Rn\n"
    "                             (0 ou 1) ou un mot Wn, IW2,n, OW1,n, CWn\n"
    "  affiche OPERANDE...        imprime OPERANDE=VALEUR pour chaque opérande\n"
    "  verifie OPERANDE VALEUR    compare ; un écart imprime\n"
    "                             « ligne L : OPERANDE vaut X, attendu Y »\n"
    "  enregistre FICHIER         écrit l'application\n"
    "  liste FICHIER [ladder] [grafcet] [etapes] [receptivites] [labels]\n"
    "                             écrit le listing paginé (UTF-8) ; sans section\n"
    "                             nommée : toutes celles qui servent\n"
    "\n"
    "Édition du Ladder (comme à la souris et au clavier) :\n"
    "  section 1|3|4              éditeur principal, actions d'étapes, réceptivités\n"
    "  page N, debut, fin, page-suivante, page-precedente\n"
    "  ajoute-page, supprime-page (la confirmation reçoit Oui)\n"
    "  pose TYPE X Y [TEXTE]      pose l'élément TYPE en case (X, Y) avec le texte\n"
    "                             saisi ; TYPE : 1 2 (contacts), 3 (liaison),\n"
    "                             4 5 6 7 (bobines), 11 (tempo), 14 (compteur),\n"
    "                             20 (comparaison), 22 (opération), vlien,\n"
    "                             vlien-efface, efface, liaison-totale\n"
    "  tempo X Y PRESET BASE      OK du dialogue de temporisation (BASE : 10ms,\n"
    "                             100ms, 1s, 1min)\n"
    "  compteur X Y PRESET        OK du dialogue de compteur\n"
    "  copie X Y, coupe X Y, colle X Y, deplace X1 Y1 X2 Y2\n"
    "  label ADRESSE LABEL [COMMENTAIRE], constante N VALEUR\n"
    "  affiche-page               imprime la page courante comme le listing\n"
    "  annule, retablit           « Edition > Annuler » et « Rétablir » : défait\n"
    "                             ou refait la dernière commande qui a changé le\n"
    "                             programme (100 pas au moins ; en STOP)\n"
    "\n"
    "Liaison avec l'automate (avec --dossier) :\n"
    "  connecte, deconnecte, transfert pc-automate|automate-pc\n"
    "\n"
    "Grafcet (comme dans l'éditeur de Grafcet) :\n"
    "  grafcet-page P             page P (1 à 5) du Grafcet\n"
    "  grafcet CODE C R [TEXTE]   commande CODE en case (C, R), TEXTE étant la\n"
    "                             saisie du dialogue : 1 étape initiale, 2 étape,\n"
    "                             3 réceptivité, 4 viens de, 5 saut vers,\n"
    "                             6 liaison, 7 divergence ET, 8 convergence ET,\n"
    "                             9 convergence OU, 10 divergence OU,\n"
    "                             17 efface un segment, 100 efface l'élément\n"
    "  grafcet-deplace C1 R1 C2 R2  déplace un élément à la souris\n"
    "  ouvre C R                  ouvre la page Ladder de l'étape ou de la\n"
    "                             transition (double-clic) : « pose » l'édite\n"
    "  affiche-grafcet            imprime la page du Grafcet comme le listing\n"
    "\n"
    "Partie opérative (avec --seq) et pupitre :\n"
    "  affiche-objet N            imprime sur une ligne « objet N » puis\n"
    "                             CHAMP=VALEUR pour TypeObjet, Etat1, Etat2,\n"
    "                             Prec1, Prec2, Decompte, Dessine, Taille, Option6\n"
    "  initialise-po              « Initialise PO » : objets réinitialisés, un pas\n"
    "  enregistre-sequence FICHIER  écrit la séquence (objets, pupitre, labels)\n"
    "  pupitre K                  clic sur l'interrupteur K (1 à 4) du pupitre\n"
    "  pupitre K appuie|relache   appui ou relâchement du bouton K (5 à 8)\n"
    "Une protection déclenchée imprime sa question suivie de « Oui » et\n"
    "laisse l'automate en STOP.\n"
    "\n"
    "Chronogramme :\n"
    "  chrono OPERANDE...         enregistre ces opérandes (32 au plus) après\n"
    "                             chaque cycle, sur les 100 000 derniers cycles\n"
    "  chrono-csv FICHIER         écrit l'enregistrement : temps_ms;cycle;valeurs\n"
    "\n"
    "Opérandes : I0,n O0,n Bn Xn Rn Wn Wi,j CWn CWi,j IW2,n OW1,n SYn\n"
    "Tn,D Tn,R Tn,V Cn,D Cn,E Cn,F Cn,V Xn,V I0,s[c], constantes 12 et H1F, RUN.\n"
    "Le passage en RUN remet les entrées à 0 : forcez-les après « run ».\n"
    "\n"
    "Code de sortie : 0 si toutes les vérifications tiennent, 1 si l'une\n"
    "échoue, 2 sur une erreur d'usage, une commande inconnue ou un fichier\n"
    "illisible (une ligne sur la sortie d'erreur, et rien n'est écrit).\n";

// Errors go to the output stream, not the error stream, so they appear among the script's printed
// results, prefixed "Erreur :".
void MessagesImprimes::MessageErreur(std::string_view t) { sortie_ << "Erreur :" << t << '\n'; }
void MessagesImprimes::MessageEtat(std::string_view t) { sortie_ << t << '\n'; }
void MessagesImprimes::MessageStatut(std::string_view t) { sortie_ << t << '\n'; }
void MessagesImprimes::Information(std::string_view t) { sortie_ << t << '\n'; }
void MessagesImprimes::Avertissement(std::string_view t) { sortie_ << t << '\n'; }
// Every question is printed with " Oui" after it and accepted, so operations that ask first (page
// deletion, a triggered protection) always go ahead.
bool MessagesImprimes::Confirmer(std::string_view t) {
    sortie_ << t << " Oui\n";
    return true;
}

namespace {

// Searches each table in turn up to its null-named terminator; the first exact match wins, and an
// unknown name gives nullptr, which Executer reports as an unknown command.
const banc::DefinitionCommande* Chercher(const std::string& nom) {
    for (const banc::DefinitionCommande* table : {banc::CommandesExecution, banc::CommandesEdition, banc::CommandesGrafcet,
                                                  banc::CommandesLiaison, banc::CommandesSynoptique,
                                                  banc::CommandesChrono, banc::CommandesAnnulation})
        for (const banc::DefinitionCommande* d = table; d->nom; ++d)
            if (nom == d->nom) return d;
    return nullptr;
}

}  // namespace

// Starts on an empty application without Grafcet, so app_ is never null, even when no file is
// loaded.
Banc::Banc(std::ostream& sortie, std::ostream& erreurs) : sortie_(sortie), erreurs_(erreurs), messages_(sortie) {
    NouvelleApplication(false);
}

// Defined here and not in the header, where LienPartieOperative is only declared, because
// destroying lien_ needs the complete type.
Banc::~Banc() = default;

void Banc::NouvelleApplication(bool grafcet) {
    auto app = std::make_unique<Application>(horloge_);
    // AvecGrafcet is set before Installer, so the undo history is emptied on the final state of
    // the new application.
    app->automate.mem.AvecGrafcet = grafcet;
    Installer(std::move(app));
}

// The new application keeps the bench's folder, settings and box.
void Banc::Installer(std::unique_ptr<Application> app) {
    // Null only on the first call from the constructor; afterwards the settings (folders, speed),
    // the port-link flag and RecopieMotsSortie survive loading another file.
    if (app_) {
        app->reglages = app_->reglages;
        app->automate.mem.LiaisonPort = app_->automate.mem.LiaisonPort;
        app->automate.RecopieMotsSortie = app_->automate.RecopieMotsSortie;
    }
    // Set on every install; it is null when no box has been attached.
    app->automate.port = boite_.get();
    // An open synoptic stays open, on the new application.
    if (lien_) {
        // The synoptic is moved out of the old application before it is destroyed below, and the
        // link is rebuilt from the new application's Objets, as the previous one was built from
        // the old application's.
        app->synoptique = std::move(app_->synoptique);
        app->pupitre = app_->pupitre;
        lien_ = std::make_unique<LienPartieOperative>(app->Objets(messages_));
        app->automate.partieOperative = lien_.get();
    }
    app_ = std::move(app);
    // The new application starts with an empty undo history, so loading cannot be undone by
    // "annule".
    ViderHistorique(*app_);
}

bool Banc::ChoisirDossier(const std::filesystem::path& dossier) {
    std::error_code e;
    // The error_code overloads never throw; is_directory afterwards catches both a failed creation
    // and a path that names an existing regular file.
    std::filesystem::create_directories(dossier, e);
    if (!std::filesystem::is_directory(dossier, e)) {
        erreurs_ << "korvel-sim : impossible de créer le dossier « " << dossier.string() << " »\n";
        return false;
    }
    Reglages& r = app_->reglages;
    r.DossierApplication = dossier;
    // The settings file is read only when present; a read error stops the setup with its message.
    if (std::filesystem::exists(dossier / NomReglages, e)) {
        if (const Resultat lu = LireReglages(app_->reglages, app_->automate, dossier); !lu.ok) {
            erreurs_ << "korvel-sim : " << lu.message << '\n';
            return false;
        }
    }
    // Assigned after the read, so the folder given on the command line overrides what the settings
    // file holds for these two.
    r.DossierFichiers = r.DossierMemoire = dossier;
    // From here on, commands marked besoinDossier pass Executer's check, and their Contexte
    // receives this path.
    dossier_ = dossier;
    // As at the program's start, missing program images are written (empty).
    for (const char* nom : {"PL7API.MEM", "PL7TERM.MEM"}) {
        // Existing images are left as they are; only missing ones are written, from the
        // application current at this call.
        if (std::filesystem::exists(dossier / nom, e)) continue;
        if (const Resultat w = EcrireApplication(app_->automate, app_->entete, dossier / nom); !w.ok) {
            erreurs_ << "korvel-sim : " << w.message << '\n';
            return false;
        }
    }
    return true;
}

bool Banc::BrancherBoite(const std::filesystem::path& fichier) {
    // The file overload only opens the file and delegates; a file that cannot be opened gives one
    // error line and false.
    std::ifstream f(fichier);
    if (!f) {
        erreurs_ << "korvel-sim : " << fichier.string() << " : fichier de la boîte introuvable ou illisible\n";
        return false;
    }
    return BrancherBoite(f, fichier.string());
}

bool Banc::BrancherBoite(std::istream& texte, const std::string& nom) {
    std::vector<std::uint8_t> entrees;
    int numero = 0;
    // Lines are counted including blank ones, so error line numbers match the file; only each
    // line's first word is read.
    for (std::string l; std::getline(texte, l);) {
        ++numero;
        const std::vector<std::string> mots = banc::Mots(l);
        if (mots.empty()) continue;
        const std::string& mot = mots[0];
        std::size_t fin = 0;
        long v = -1;
        try {
            // Base 0 accepts decimal, 0x hexadecimal and leading-0 octal: "0x1F" gives 31 and
            // "017" gives 15. A parse failure leaves fin at 0, and a partial one like "12a" leaves
            // fin at 2, so either is rejected below.
            v = std::stol(mot, &fin, 0);
        } catch (const std::exception&) {
        }
        if (fin != mot.size() || v < 0 || v > 255) {
            erreurs_ << nom << ", ligne " << numero << " : octet attendu (0 à 255) « " << mot << " »\n";
            return false;
        }
        entrees.push_back(static_cast<std::uint8_t>(v));
    }
    std::ostream& sortie = sortie_;
    // The lambda captures the output stream itself. It prints each output byte most significant
    // bit first: byte 5 prints "00000101 (5)".
    boite_ = std::make_unique<BoiteSimulee>(std::move(entrees), [&sortie](std::uint8_t s) {
        std::string bits;
        for (int k = 7; k >= 0; --k) bits += (s >> k) & 1u ? '1' : '0';
        sortie << "boîte : sorties " << bits << " (" << int(s) << ")\n";
    });
    // A new box replaces any earlier one. LiaisonPort is turned on, and Installer carries both to
    // any application loaded later.
    app_->automate.port = boite_.get();
    app_->automate.mem.LiaisonPort = true;
    return true;
}

bool Banc::ReglerVitesse(const std::string& texte) {
    std::int64_t v = 0;
    // Anything that is not an integer from 1 to 100, such as "0", "101" or "2x", is refused with
    // one error line.
    if (!banc::Entier(texte, v) || v < 1 || v > 100) {
        erreurs_ << "korvel-sim : --vitesse attend un nombre de 1 à 100, pas « " << texte << " »\n";
        return false;
    }
    app_->reglages.VitesseAnimation = static_cast<int>(v);
    return true;
}

bool Banc::OuvrirSequence(const std::filesystem::path& fichier) {
    Reglages& r = app_->reglages;
    // The folder beside the file is used only when the settings name no sequence folder, matching
    // the help text.
    if (r.DossierSequences.empty()) r.DossierSequences = fichier.parent_path();
    // The link is created once and kept across later calls and application changes; it is hooked
    // to the controller before the file is read.
    if (!lien_) lien_ = std::make_unique<LienPartieOperative>(app_->Objets(messages_));
    app_->automate.partieOperative = lien_.get();
    if (const Resultat lu = korvel::OuvrirSequence(*app_, messages_, fichier); !lu.ok) {
        erreurs_ << "korvel-sim : " << lu.message << '\n';
        return false;
    }
    return true;
}

bool Banc::ChargerApplication(const std::string& fichier) {
    auto app = std::make_unique<Application>(horloge_);
    // Loads into a fresh Application on the same clock, so on failure the current application is
    // left untouched.
    const Resultat r = OuvrirApplication(*app, fichier);
    if (!r.ok) {
        erreurs_ << "korvel-sim : " << fichier << " : "
                 << (r.cause == Resultat::Cause::FichierIllisible ? "fichier introuvable ou illisible" : r.message)
                 << '\n';
        return false;
    }
    Installer(std::move(app));
    return true;
}

Banc::Code Banc::Executer(std::istream& script, const std::string& nomScript) {
    struct Ligne {
        banc::Commande commande;
        const banc::DefinitionCommande* definition;
    };
    std::vector<Ligne> lignes;
    std::string texte;
    // First pass: every line is parsed and checked before any command runs, so one bad line stops
    // the script with no effect.
    for (int numero = 1; std::getline(script, texte); ++numero) {
        banc::Commande c;
        c.mots = banc::Mots(texte);
        if (c.mots.empty()) continue;
        c.ligne = numero;
        // ligneBrute keeps the line without its leading blanks for commands that need the raw
        // text.
        c.ligneBrute = texte.substr(texte.find_first_not_of(banc::Blancs));
        const banc::DefinitionCommande* d = Chercher(c.mots[0]);
        std::string erreur;
        // Checked in order: unknown name, then the command's own parser (which falls back to
        // "ligne invalide" if it gives no message), then the --dossier requirement. The first
        // error ends the run with ErreurUsage.
        if (!d) erreur = "commande inconnue « " + c.mots[0] + " »";
        else if (!d->analyser(c, erreur) && erreur.empty()) erreur = "ligne invalide";
        else if (d->besoinDossier && !dossier_) erreur = "« " + c.mots[0] + " » demande l'option --dossier";
        if (!erreur.empty()) {
            erreurs_ << nomScript << ", ligne " << numero << " : " << erreur << '\n';
            return ErreurUsage;
        }
        lignes.push_back({std::move(c), d});
    }
    bool echec = false;
    // One context serves the whole run; echec is the flag that "verifie" sets, and the folder
    // pointer is null without --dossier.
    banc::Contexte ctx{*app_, horloge_, messages_, sortie_, erreurs_, nomScript, echec, dossier_ ? &*dossier_ : nullptr};
    for (const Ligne& l : lignes) {
        // A command whose run returns false stops the script with ErreurUsage; the commands before
        // it keep their effects.
        if (!l.definition->lancer(ctx, l.commande)) return ErreurUsage;
        // Each command is one user action: what it changed is one step to undo.
        NoterEdition(*app_);
    }
    // A failed check does not stop the script; it only turns the final code into
    // VerificationEchouee.
    return echec ? VerificationEchouee : Reussi;
}

}  // namespace korvel
