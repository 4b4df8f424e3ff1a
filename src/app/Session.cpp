/*
 * Carries out the session actions on one Application: start-up, new, open, save, RUN, STOP and
 * opening a synoptic sequence. Start-up reads the settings first, then settles the files folder,
 * then writes the program images there. DossierMemoire is pointed at the files folder before each
 * image write, because EcrireImage always writes into DossierMemoire. The Modifiee flag records
 * unsaved work: it is set by new and open and cleared only by a successful save. Start-up, new,
 * open and opening a sequence finish by emptying the edit history.
 */
#include "app/Session.h"

#include "base/Messages.h"
#include "files/FichierReglages.h"
#include "runtime/Evolution.h"
#include "runtime/Scan.h"

namespace korvel {

namespace fs = std::filesystem;

namespace {

// Writes the current automate and header under the given name in DossierMemoire. A failure only
// becomes a warning, so the caller carries on.
void EcrireImage(Application& app, Messages& messages, const char* nom) {
    const Resultat r = EcrireApplication(app.automate, app.entete, app.reglages.DossierMemoire / nom);
    if (!r.ok) messages.Avertissement(r.message);
}

// Creates the folder and any missing parents, then reports whether a folder stands there
// afterwards. An empty path is refused at once. Errors go into the error_code, so nothing throws.
bool Cree(const fs::path& dossier) {
    std::error_code e;
    if (dossier.empty()) return false;
    fs::create_directories(dossier, e);
    return fs::is_directory(dossier, e);
}

}  // namespace

void Demarrer(Application& app, Messages& messages, const fs::path& dossierApplication) {
    Reglages& r = app.reglages;
    Automate& a = app.automate;
    // The settings are reset before the read, so nothing left from an earlier state survives a
    // partial read.
    r = Reglages{};
    r.DossierApplication = dossierApplication;
    // An unreadable settings file falls back to the built-in default text, which is parsed through
    // the same reader.
    if (const Resultat lu = LireReglages(r, a, dossierApplication); !lu.ok) {
        messages.Avertissement(lu.message + " : le programme démarre avec les réglages par défaut");
        LireReglagesTexte(r, a, ReglagesParDefaut());
    }
    std::error_code e;
    // A missing files folder is created, or replaced by APPLI beside the program when creation
    // fails. The settings and the PL7API.MEM image are then written into it.
    if (!fs::is_directory(r.DossierFichiers, e)) {
        if (!Cree(r.DossierFichiers)) {
            messages.Avertissement("Impossible de créer " + r.DossierFichiers.string());
            r.DossierFichiers = dossierApplication / "APPLI";
            Cree(r.DossierFichiers);
        }
        r.DossierMemoire = r.DossierFichiers;
        if (const Resultat w = EcrireReglages(r, a); !w.ok) messages.Avertissement(w.message);
        EcrireImage(app, messages, "PL7API.MEM");
    }
    // A files folder that has no settings file gets the settings and both images. Otherwise its
    // own copy of the settings is read, and that copy may move DossierFichiers.
    if (!fs::exists(r.DossierFichiers / NomReglages, e)) {
        r.DossierMemoire = r.DossierFichiers;
        if (const Resultat w = EcrireReglages(r, a); !w.ok) messages.Avertissement(w.message);
        EcrireImage(app, messages, "PL7API.MEM");
        EcrireImage(app, messages, "PL7TERM.MEM");
    } else {
        // Kept aside because the read below can replace DossierFichiers with the value stored in
        // the file.
        const fs::path fichiers = r.DossierFichiers;
        if (const Resultat lu = LireReglages(r, a, fichiers); !lu.ok) messages.Avertissement(lu.message);
        // The copy of the settings names the folder it lies in.
        if (!fs::is_directory(r.DossierFichiers, e)) r.DossierFichiers = fichiers;
    }
    // PL7TERM.MEM is written at every start, into whichever folder was finally settled.
    r.DossierMemoire = r.DossierFichiers;
    EcrireImage(app, messages, "PL7TERM.MEM");
    ViderHistorique(app);
}

bool PeutRemplacer(Application& app, Messages& messages) {
    // Asks only when there are unsaved changes; otherwise it goes on without a question.
    return !app.Modifiee || messages.Confirmer("Confirmez-vous l'effacement de l'application en cours ?");
}

bool CreerApplication(Application& app, Messages& messages, ModeES mode, std::optional<bool> grafcet) {
    // An empty optional means no choice was made, and the application is left untouched.
    if (!grafcet) {
        messages.Avertissement("Vous devez précser si votre application contiendra du Grafcet ?");
        return false;
    }
    Automate& a = app.automate;
    InitMemoire(a);
    a.mem.AvecGrafcet = *grafcet;
    a.mem.EnRun = false;
    app.editeur = EditeurLadder{};
    app.editeurGrafcet = EditeurGrafcetEtat{};
    app.entete.NomApplication = "TSX17";
    // Keeps the last four decimal digits of the generator's next value: 123456 gives 3456.
    app.entete.SignatureAppli = static_cast<std::int32_t>(app.aleatoire() % 10000);
    app.Modifiee = true;
    // Both link flags come from the one choice: Parallele sets the port link, USB sets the
    // settings flag, and Synoptique clears both.
    a.mem.LiaisonPort = mode == ModeES::Parallele;
    app.reglages.LiaisonUSB = mode == ModeES::USB;
    ViderHistorique(app);
    return true;
}

void ReinitialiserEditeurs(Application& app) {
    Automate& a = app.automate;
    a.mem.EnRun = false;
    ReconstruireParametres(a);
    app.editeur.Reinitialiser();
    app.editeur.EtatsVisibles = false;
    ViderHistorique(app);
}

Resultat OuvrirApplication(Application& app, const fs::path& nom) {
    Resultat r = LireApplication(app.automate, app.entete, nom);
    if (!r.ok) return r;
    ReinitialiserEditeurs(app);
    app.Modifiee = true;
    return r;
}

Resultat EnregistrerApplication(Application& app, const fs::path& nom) {
    Resultat r = EcrireApplication(app.automate, app.entete, nom);
    // Only a successful write clears the flag, so after a failed save PeutRemplacer still asks.
    if (r.ok) app.Modifiee = false;
    return r;
}

Resultat EntrerRun(Application& app, const fs::path* dossierMemoire, Messages* messages) {
    Resultat r;
    Automate& a = app.automate;
    NoterEdition(app);
    // r stays ok when no folder is given. A failed write is reported only when a Messages is
    // passed; RUN goes on either way.
    if (dossierMemoire) r = EcrireApplication(a, app.entete, *dossierMemoire / "PL7API.MEM");
    if (!r.ok && messages) messages->Avertissement(r.message);
    if (a.mem.LiaisonPort && a.port) {
        // The box is looked for at every RUN; its absence is told once.
        const std::string absent = a.port->Ouvrir();
        if (!absent.empty() && messages && !app.PortSignale) messages->MessageEtat(absent);
        // Once set, the flag stays set, so later absences pass silently; a successful open does
        // not clear it.
        app.PortSignale = app.PortSignale || !absent.empty();
    }
    if (a.mem.AvecGrafcet) InitialiserGrafcet(a, false);
    PreparerRun(a, a.mem.AvecGrafcet);
    // The main Ladder context is the current one while the controller runs.
    app.editeur.SectionEdition = 1;
    app.editeur.ProgCourant = Magasin::Maitre;
    app.editeur.EtatsVisibles = true;
    // The control desk takes its bindings for this run, then the process
    // objects restart and set their sensors, which hold from the first scan.
    PreparerPupitre(app.pupitre, app.labels, a.mem);
    if (a.partieOperative) a.partieOperative->Raz();
    // The run flag is raised last, after the chart, stores, desk and process objects are ready.
    a.mem.EnRun = true;
    return r;
}

void EntrerStop(Application& app) {
    // The automate-level overload stops the scans; the history is then realigned to the stopped
    // state.
    EntrerStop(app.automate);
    RecalerHistorique(app);
}

Resultat OuvrirSequence(Application& app, Messages& messages, const fs::path& nom) {
    if (app.automate.mem.EnRun) {
        // Declining returns an ok Resultat with an empty message, so the caller reports nothing
        // and nothing is loaded.
        if (!messages.Confirmer("Automate en mode Run, confirmez-vous le mode STOP")) return {};
        EntrerStop(app);
    }
    const Resultat r = LireSequence(app.ContenuSeq(), nom);
    if (!r.ok) return r;
    Synoptique& s = app.synoptique;
    // Keeps at most the first 12 characters of the full path string: "/home/x/seq/a.seq" gives
    // "/home/x/seq/".
    s.NomSequence = nom.string().substr(0, 12);
    InitialiserObjets(app.Objets(messages));
    RelierTousLesLabels(app.automate, app.editeur, app.labels);
    s.FenetreSynoptiqueOuverte = true;
    s.ModeEdition = false;
    ViderHistorique(app);
    return r;
}

}  // namespace korvel
