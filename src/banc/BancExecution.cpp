// Bench commands that drive the controller: clock, RUN and STOP, scans,
// forcing, reading, checking and saving.
#include "banc/BancInterne.h"
#include "app/Listing.h"
#include "files/FichierApplication.h"
#include "runtime/Scan.h"
#include "app/Session.h"

namespace korvel::banc {

namespace {

// Parses words debut to fin - 1 and appends each operand; the first invalid word stops parsing
// with its text in the message.
bool Operandes(Commande& c, std::size_t debut, std::size_t fin, std::string& erreur) {
    for (std::size_t i = debut; i < fin; ++i) {
        Operande o;
        if (!AnalyserOperande(c.mots[i], o)) {
            erreur = "opérande invalide « " + c.mots[i] + " »";
            return false;
        }
        c.operandes.push_back(o);
    }
    return true;
}

bool ValeurEntiere(Commande& c, const std::string& mot, std::string& erreur) {
    if (Entier(mot, c.valeur)) return true;
    erreur = "valeur entière attendue « " + mot + " »";
    return false;
}

// The listing's sections named on a "liste" line.
constexpr const char* NomsSections[] = {"ladder", "grafcet", "etapes", "receptivites", "labels"};
// The bench's clock has no calendar: its listings carry this date, so they are reproducible.
constexpr const char* DateBanc = "01/01/2000";

bool AnalyserListe(Commande& c, std::string& e) {
    // Accepts 2 to 7 words: the file, then up to five section names.
    if (!Forme(c, 2, 7, "liste FICHIER [ladder] [grafcet] [etapes] [receptivites] [labels]", e)) return false;
    c.texte = c.mots[1];
    for (std::size_t i = 2; i < c.mots.size(); ++i) {
        std::size_t k = 0;
        while (k < 5 && c.mots[i] != NomsSections[k]) ++k;
        if (k == 5) {
            e = "section inconnue « " + c.mots[i] + " » (ladder, grafcet, etapes, receptivites ou labels)";
            return false;
        }
        // Each name sets bit k of its position in NomsSections: "liste out.txt grafcet labels"
        // gives 2 | 16 = 18. A repeated name sets the same bit again.
        c.valeur |= 1 << k;
    }
    return true;
}

bool LancerListe(Contexte& x, const Commande& c) {
    const Application& app = x.app;
    SectionsListing s;
    // With no section named, the Ladder is always listed, the three Grafcet sections only with
    // AvecGrafcet, and labels only if some table line has an address or a label.
    if (c.valeur == 0) {
        // None named: every section that applies.
        const bool grafcet = app.automate.mem.AvecGrafcet;
        s = {true, grafcet, grafcet, grafcet, false};
        for (int r = 1; r <= TableLabels::NbLignes; ++r)
            s.labels = s.labels || !app.labels.Ligne(r).Adresse.empty() || !app.labels.Ligne(r).Label.empty();
    } else {
        s = {(c.valeur & 1) != 0, (c.valeur & 2) != 0, (c.valeur & 4) != 0, (c.valeur & 8) != 0, (c.valeur & 16) != 0};
    }
    const std::string texte = TexteListing(ListerApplication(
        {app.automate, app.labels, app.entete.NomApplication, DateBanc, app.reglages.Drapeau3}, s));
    // The listing text is written byte for byte as it was built.
    const auto* octets = reinterpret_cast<const std::uint8_t*>(texte.data());
    return x.Rapporter(c, EcrireFichierSur(c.texte, {octets, texte.size()}));
}

}  // namespace

const DefinitionCommande CommandesExecution[] = {
    {"horloge",
     [](Commande& c, std::string& e) {
         if (c.mots.size() == 2 && Heure(c.mots[1], c.valeur)) return true;
         e = "heure attendue sous la forme HH:MM:SS ou HH:MM:SS.cc";
         return false;
     },
     [](Contexte& x, const Commande& c) {
         x.horloge.Regler(c.valeur);
         return true;
     }},
    {"avance",
     [](Commande& c, std::string& e) {
         if (c.mots.size() == 2 && Duree(c.mots[1], c.duree)) return true;
         e = "durée attendue, par exemple 250ms, 3s, 2min ou 1h";
         return false;
     },
     [](Contexte& x, const Commande& c) {
         x.horloge.Avancer(c.duree);
         return true;
     }},
    {"run", SansArgument,
     [](Contexte& x, const Commande&) {
         EntrerRun(x.app, x.dossier, &x.messages);
         return true;
     }},
    {"stop", SansArgument,
     [](Contexte& x, const Commande&) {
         EntrerStop(x.app);
         return true;
     }},
    {"cycle",
     [](Commande& c, std::string& e) {
         const auto& m = c.mots;
         std::size_t i = 1;
         // A first word other than "toutes" is the cycle count; "cycle 0" is accepted and runs
         // nothing. An optional "toutes DUREE" must then end the line.
         if (i < m.size() && m[i] != "toutes") {
             if (!Entier(m[i], c.nombre) || c.nombre < 0) {
                 e = "nombre de cycles invalide « " + m[i] + " »";
                 return false;
             }
             ++i;
         }
         if (i < m.size() && (m[i] != "toutes" || i + 2 != m.size() || !Duree(m[i + 1], c.duree))) {
             e = "forme attendue : cycle [N] [toutes DUREE]";
             return false;
         }
         return true;
     },
     [](Contexte& x, const Commande& c) {
         Automate& a = x.app.automate;
         // In STOP the clock still moves: "cycle 3 toutes 10ms" advances it by 30ms without
         // scanning or recording.
         if (!a.mem.EnRun && c.nombre > 0) x.Avertir(c, "l'automate est en STOP, aucun cycle n'est exécuté");
         for (std::int64_t i = 0; i < c.nombre; ++i) {
             // The clock moves before each scan, so the scan sees the time already advanced.
             x.horloge.Avancer(c.duree);
             if (!a.mem.EnRun) continue;
             Cycle(a);
             x.app.chronogramme.Enregistrer(a);
         }
         return true;
     }},
    {"force",
     [](Commande& c, std::string& e) {
         if (c.mots.size() != 3) {
             e = "forme attendue : force OPERANDE VALEUR";
             return false;
         }
         // Forcable checks the value against the operand at parse time, so a bad value stops the
         // script before anything runs.
         return Operandes(c, 1, 2, e) && ValeurEntiere(c, c.mots[2], e) && Forcable(c.operandes[0], c.valeur, e);
     },
     [](Contexte& x, const Commande& c) {
         Forcer(x.app.automate, c.operandes[0], c.valeur);
         return true;
     }},
    {"affiche",
     [](Commande& c, std::string& e) {
         if (c.mots.size() >= 2) return Operandes(c, 1, c.mots.size(), e);
         e = "au moins un opérande attendu";
         return false;
     },
     [](Contexte& x, const Commande& c) {
         // Each operand is printed under the text it was written with in the script.
         for (const Operande& o : c.operandes) x.sortie << o.texte << '=' << Lire(x.app.automate, o) << '\n';
         return true;
     }},
    {"verifie",
     [](Commande& c, std::string& e) {
         if (c.mots.size() != 3) {
             e = "forme attendue : verifie OPERANDE VALEUR";
             return false;
         }
         return Operandes(c, 1, 2, e) && ValeurEntiere(c, c.mots[2], e);
     },
     [](Contexte& x, const Commande& c) {
         const std::int64_t v = Lire(x.app.automate, c.operandes[0]);
         // A mismatch prints the script line and sets the failure flag; the script carries on with
         // the next line.
         if (v != c.valeur) {
             x.sortie << "ligne " << c.ligne << " : " << c.operandes[0].texte << " vaut " << v << ", attendu "
                      << c.valeur << '\n';
             x.echec = true;
         }
         return true;
     }},
    {"enregistre", NomDeFichier,
     [](Contexte& x, const Commande& c) { return x.Rapporter(c, EcrireApplication(x.app.automate, x.app.entete, c.texte)); }},
    {"liste", AnalyserListe, LancerListe},
    {nullptr, nullptr, nullptr},
};

}  // namespace korvel::banc
