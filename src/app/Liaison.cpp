/*
 * Moves programs between the editors and the two memory files. Connecter writes the editors to the
 * terminal file and then reads the controller file into them; Deconnecter does the reverse and
 * clears Connecte. EnSuite chains the steps and stops at the first failure, so a failed write
 * loads nothing. Transferer picks the order of reads and writes from the direction and from
 * Connecte, then forgets the history.
 */
#include "app/Liaison.h"

#include "app/Session.h"

namespace korvel {

namespace {

constexpr const char* Api = "PL7API.MEM";
constexpr const char* Term = "PL7TERM.MEM";

Resultat Ecrire(Application& app, const char* nom) {
    return EcrireApplication(app.automate, app.entete, app.reglages.DossierMemoire / nom);
}

Resultat Lire(Application& app, const char* nom) {
    Resultat r = LireApplication(app.automate, app.entete, app.reglages.DossierMemoire / nom);
    // An unreadable file gets a message that names it.
    if (r.cause == Resultat::Cause::FichierIllisible) r.message = std::string("impossible de lire « ") + nom + " »";
    return r;
}

// Runs the steps in order and stops at the first failure.
template <typename... Etapes>
Resultat EnSuite(Etapes... etapes) {
    Resultat r;
    ((r.ok ? (r = etapes(), 0) : 0), ...);
    return r;
}

}  // namespace

Resultat Connecter(Application& app) {
    const Resultat r = EnSuite([&] { return Ecrire(app, Term); }, [&] { return Lire(app, Api); });
    if (!r.ok) return r;
    ReinitialiserEditeurs(app);
    app.Connecte = true;
    return r;
}

Resultat Deconnecter(Application& app) {
    const Resultat r = EnSuite([&] { return Ecrire(app, Api); }, [&] { return Lire(app, Term); });
    if (!r.ok) return r;
    ReinitialiserEditeurs(app);
    app.Connecte = false;
    return r;
}

bool RemplaceEditeurs(const Application& app, Sens sens) { return app.Connecte == (sens == Sens::PCVersAutomate); }

namespace {

Resultat TransfererImages(Application& app, Sens sens) {
    const auto reinitialiser = [&] {
        ReinitialiserEditeurs(app);
        return Resultat{};
    };
    if (sens == Sens::PCVersAutomate) {
        // On line, the editors hold the controller's program. The terminal's program is read into
        // them and then written as the controller's.
        if (app.Connecte) return EnSuite([&] { return Lire(app, Term); }, [&] { return Ecrire(app, Api); });
        return EnSuite([&] { return Ecrire(app, Term); }, [&] { return Ecrire(app, Api); });
    }
    // On line, the editors' program is written to both files and then the editors are reset. Off
    // line, the controller file is read into the editors and copied to the terminal file.
    if (app.Connecte)
        return EnSuite([&] { return Ecrire(app, Api); }, [&] { return Ecrire(app, Term); }, reinitialiser);
    return EnSuite([&] { return Lire(app, Api); }, [&] { return Ecrire(app, Term); }, reinitialiser);
}

}  // namespace

// A transfer forgets the edits' history, whichever way it goes.
Resultat Transferer(Application& app, Sens sens) {
    const Resultat r = TransfererImages(app, sens);
    // The history is cleared even when the transfer failed.
    ViderHistorique(app);
    return r;
}

}  // namespace korvel
