/*
 * Runs a command script against a simulated controller, with no window. Executer turns every line
 * into a Commande through Analyser, and only when all lines are valid does it hand them one by one
 * to Lancer. Operands are upper-cased and matched against the Formes table, which gives each one
 * its Genre, its number and its bit index or letter. Lire reads them from memory or from the
 * clock, and Forcer writes the ones that can be forced. Every application shares horloge_, so
 * replacing one keeps the time of day.
 */
#include "app/Banc.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>
#include <regex>
#include <sstream>

#include "files/FichierApplication.h"
#include "runtime/Scan.h"

namespace korvel {

const char* const AideBanc =
    "Usage : korvel-sim [--nouveau | --nouveau-grafcet | APPLICATION] [SCRIPT]\n"
    "\n"
    "Banc d'essai de l'automate simulé, sans fenêtre. Charge l'application\n"
    "(fichier .plw, .pl7, PL7API.MEM ou PL7TERM.MEM) ou part d'une application\n"
    "vide (--nouveau : sans Grafcet, --nouveau-grafcet : avec Grafcet), puis\n"
    "exécute le script SCRIPT, ou l'entrée standard s'il est absent ou vaut -.\n"
    "L'horloge est simulée : elle ne bouge que sur ordre (10:00:00.00 au départ).\n"
    "\n"
    "Une commande par ligne ; une ligne qui commence par # est un commentaire.\n"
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
    "\n"
    "Opérandes : I0,n O0,n Bn Xn Rn Wn Wi,j CWn CWi,j IW2,n OW1,n SYn\n"
    "Tn,D Tn,R Tn,V Cn,D Cn,E Cn,F Cn,V Xn,V I0,s[c], constantes 12 et H1F, RUN.\n"
    "Le passage en RUN remet les entrées à 0 : forcez-les après « run ».\n"
    "\n"
    "Code de sortie : 0 si toutes les vérifications tiennent, 1 si l'une\n"
    "échoue, 2 sur une erreur d'usage, une commande inconnue ou un fichier\n"
    "illisible (une ligne sur la sortie d'erreur, et rien n'est écrit).\n";

// Every message goes to the bench's output, and an error is prefixed with "Erreur :".
void MessagesImprimes::MessageErreur(std::string_view t) { sortie_ << "Erreur :" << t << '\n'; }
void MessagesImprimes::MessageEtat(std::string_view t) { sortie_ << t << '\n'; }
void MessagesImprimes::Information(std::string_view t) { sortie_ << t << '\n'; }
void MessagesImprimes::Avertissement(std::string_view t) { sortie_ << t << '\n'; }
// Prints the question followed by " Oui" and always agrees, so a script never waits for an answer.
bool MessagesImprimes::Confirmer(std::string_view t) {
    sortie_ << t << " Oui\n";
    return true;
}

namespace {

// ---- operands ----

enum class Genre {
    // bit() depends on this order: every kind declared before Mot counts as a bit.
    Entree, Sortie, Bit, Etape, Recept, BitMot, BitConstante, BitCompteur, BitTempo, BitSysteme, Run,
    Mot, MotConstant, MotEntree, MotSortie, Valeur
};

struct Operande {
    Genre genre = Genre::Valeur;
    std::string texte;
    // n comes from the first capture, which is the object number. j is a numeric second capture,
    // used as a bit index in a word. suffixe is the letter of a counter or timer bit.
    int n = 0, j = 0;
    char suffixe = 0;
    bool bit() const { return genre < Genre::Mot; }
};

// motif must match the whole upper-cased text. maxN bounds the first capture, and maxJ bounds a
// numeric second capture.
struct Forme {
    const char* motif;
    Genre genre;
    int maxN, maxJ;
};

// Each form with the largest object number it accepts.
const Forme Formes[] = {
    {R"(I0,(\d+))", Genre::Entree, NbEntrees - 1, 0},
    {R"(O0,(\d+))", Genre::Sortie, NbSorties - 1, 0},
    {R"(B(\d+))", Genre::Bit, NbBitsInternes - 1, 0},
    {R"(X(\d+))", Genre::Etape, 50, 0},
    {R"(R(\d+))", Genre::Recept, NbEtapes - 1, 0},
    {R"(W(\d+),(\d+))", Genre::BitMot, NbMots - 1, 15},
    {R"(CW(\d+),(\d+))", Genre::BitConstante, NbMotsConstants - 1, 15},
    {R"(C(\d+),([DEF]))", Genre::BitCompteur, NbCompteurs - 1, 0},
    {R"(T(\d+),([DR]))", Genre::BitTempo, NbTempos - 1, 0},
    {R"(SY(\d+))", Genre::BitSysteme, NbBitsSysteme - 1, 0},
    {R"(RUN)", Genre::Run, 0, 0},
    {R"(W(\d+))", Genre::Mot, NbMots - 1, 0},
    {R"(CW(\d+))", Genre::MotConstant, NbMotsConstants - 1, 0},
    {R"(IW2,(\d))", Genre::MotEntree, NbMotsES - 1, 0},
    {R"(OW1,(\d))", Genre::MotSortie, NbMotsES - 1, 0},
    {R"(C(\d+),V)", Genre::Valeur, NbCompteurs - 1, 0},
    {R"(T(\d+),V)", Genre::Valeur, NbTempos - 1, 0},
    {R"(X(\d+),V)", Genre::Valeur, 50, 0},
    {R"(I0,(\d+)[\[(]\d{1,2}[\])])", Genre::Valeur, NbEntrees - 1, 0},
    {R"((\d{1,9}))", Genre::Valeur, 999'999'999, 0},
    {R"(H[0-9A-F]{1,4})", Genre::Valeur, 0, 0},
};

std::string Majuscules(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// The first form that matches decides. If its number is out of range, the operand is refused and
// no later form is tried. Example: "w3,15" becomes BitMot with n 3 and j 15, while "W3,16" is
// refused because 16 exceeds 15. "H1F" has no capture, so no number is checked.
bool AnalyserOperande(const std::string& brut, Operande& o) {
    o.texte = Majuscules(brut);
    for (const Forme& f : Formes) {
        std::smatch m;
        if (!std::regex_match(o.texte, m, std::regex(f.motif))) continue;
        o.genre = f.genre;
        if (m.size() > 1) {
            // Nine digits always fit an int, so stoi cannot throw on a longer run of digits.
            if (m[1].length() > 9) return false;
            o.n = std::stoi(m[1]);
            if (o.n > f.maxN) return false;
        }
        if (m.size() > 2) {
            const std::string s = m[2];
            // The second capture is either digits, a bit index of at most two characters, or the
            // letter D, E, F or R.
            if (std::isdigit(static_cast<unsigned char>(s[0]))) {
                if (s.size() > 2 || std::stoi(s) > f.maxJ) return false;
                o.j = std::stoi(s);
            } else {
                o.suffixe = s[0];
            }
        }
        return true;
    }
    return false;
}

// Bits come out as 0 or 1. A counter suffix D gives Fini, E gives Vide and F gives Plein. For a
// timer, D gives Fini and R gives Marche. Every value form, such as constants, Tn,V or I0,s[c], is
// passed to LireValeur as upper-cased text.
std::int64_t Lire(Automate& a, const Operande& o) {
    const Memoire& m = a.mem;
    switch (o.genre) {
        case Genre::Entree: return m.Entrees[o.n].Etat;
        case Genre::Sortie: return m.Sorties[o.n];
        case Genre::Bit: return m.BitsInternes[o.n];
        case Genre::Etape: return m.Etapes[o.n].Actif;
        case Genre::Recept: return m.Receptivites[o.n].Actif;
        case Genre::BitMot: return (static_cast<std::uint32_t>(m.Mots[o.n]) >> o.j) & 1u;
        case Genre::BitConstante: return (static_cast<std::uint32_t>(m.MotsConstants[o.n]) >> o.j) & 1u;
        case Genre::BitCompteur: {
            const TCompteur& k = m.Compteurs[o.n];
            return o.suffixe == 'D' ? k.Fini : o.suffixe == 'E' ? k.Vide : k.Plein;
        }
        case Genre::BitTempo: return o.suffixe == 'D' ? m.Tempos[o.n].Fini : m.Tempos[o.n].Marche;
        // SY5, SY6 and SY7 come from the simulated clock, not from memory, and SY13 is always 1.
        // Example: at 12:00:31.37, SY5 is (37/10)%2 = 1, SY6 is 0 and SY7 is 1, so SY5 toggles
        // every tenth of a second.
        case Genre::BitSysteme: {
            const HeureDuJour h = a.horloge->Maintenant();
            switch (o.n) {
                case 5: return (h.centieme / 10) % 2;
                case 6: return h.centieme > 50;
                case 7: return h.seconde > 30;
                case 13: return 1;
                default: return m.BitsSysteme[o.n];
            }
        }
        case Genre::Run: return m.EnRun;
        default: return LireValeur(a, o.texte);
    }
}

// A bit takes v != 0, and a word keeps the low 32 bits of v. Every other genre is refused.
// Analyser only lets through bits that are 0 or 1 and values that fit an int32.
bool Forcer(Automate& a, const Operande& o, std::int64_t v) {
    Memoire& m = a.mem;
    const auto v32 = static_cast<std::int32_t>(v);
    switch (o.genre) {
        case Genre::Entree: m.Entrees[o.n].Etat = v != 0; return true;
        case Genre::Sortie: m.Sorties[o.n] = v != 0; return true;
        case Genre::Bit: m.BitsInternes[o.n] = v != 0; return true;
        case Genre::Etape: m.Etapes[o.n].Actif = v != 0; return true;
        case Genre::Recept: m.Receptivites[o.n].Actif = v != 0; return true;
        case Genre::Mot: m.Mots[o.n] = v32; return true;
        case Genre::MotConstant: m.MotsConstants[o.n] = v32; return true;
        case Genre::MotEntree: m.MotsEntree[o.n] = v32; return true;
        case Genre::MotSortie: m.MotsSortie[o.n] = v32; return true;
        default: return false;
    }
}

// ---- numbers and durations ----

bool Entier(const std::string& s, std::int64_t& v) {
    // Ten digits at most, so stoll cannot overflow. v is written even when the value falls outside
    // int32 and false is returned. Example: "4294967295" is refused.
    static const std::regex forme(R"([+-]?\d{1,10})");
    if (!std::regex_match(s, forme)) return false;
    v = std::stoll(s);
    return v >= INT32_MIN && v <= INT32_MAX;
}

// Seven digits at most, so even 9999999h (3.6e13 ms) fits in int64. Example: "2min" gives 120000.
bool Duree(const std::string& s, std::int64_t& ms) {
    static const std::regex forme(R"((\d{1,7})(ms|s|min|h))");
    std::smatch m;
    if (!std::regex_match(s, m, forme)) return false;
    const std::int64_t n = std::stoll(m[1]);
    const std::string u = m[2];
    ms = u == "ms" ? n : u == "s" ? n * 1000 : u == "min" ? n * 60'000 : n * 3'600'000;
    return true;
}

// Hundredths are optional, and days are not accepted. Example: "10:00:00.25" gives (600*60)*1000 +
// 250 = 36000250 ms.
bool Heure(const std::string& s, std::int64_t& ms) {
    static const std::regex forme(R"((\d{1,2}):(\d{2}):(\d{2})(?:\.(\d{2}))?)");
    std::smatch m;
    if (!std::regex_match(s, m, forme)) return false;
    const int h = std::stoi(m[1]), mi = std::stoi(m[2]), se = std::stoi(m[3]);
    const int c = m[4].matched ? std::stoi(m[4]) : 0;
    if (h > 23 || mi > 59 || se > 59) return false;
    ms = ((h * 60LL + mi) * 60 + se) * 1000 + c * 10;
    return true;
}

}  // namespace

// One checked script line. valeur holds the time of day, the forced value or the expected value.
// duree is the clock step, nombre the number of cycles, and fichier the save path.
struct Banc::Commande {
    int ligne = 0;
    std::string nom;
    std::vector<Operande> operandes;
    std::int64_t valeur = 0, duree = 0, nombre = 1;
    std::string fichier;
};

// Starts from an empty application without Grafcet, so a script can run even when nothing was
// loaded.
Banc::Banc(std::ostream& sortie, std::ostream& erreurs)
    : sortie_(sortie), erreurs_(erreurs), messages_(sortie) {
    NouvelleApplication(false);
}

Banc::~Banc() = default;

// Drops the current application completely. The clock is not reset.
bool Banc::NouvelleApplication(bool grafcet) {
    app_ = std::make_unique<Application>(horloge_);
    app_->automate.mem.AvecGrafcet = grafcet;
    return true;
}

// Reads into a separate application and swaps only on success, so a failed read keeps the current
// one. The bare reason "de fichier" is replaced with a readable message.
bool Banc::ChargerApplication(const std::string& fichier) {
    auto app = std::make_unique<Application>(horloge_);
    const Resultat r = LireApplication(*app, fichier);
    if (!r.ok) {
        erreurs_ << "korvel-sim : " << fichier << " : "
                 << (r.message == "de fichier" ? "fichier introuvable ou illisible" : r.message) << '\n';
        return false;
    }
    ApresChargement(*app);
    app_ = std::move(app);
    return true;
}

// Words are split on whitespace, and the first one is the command name. Each failure prints the
// script name and the line number on the error stream.
bool Banc::Analyser(const std::string& texte, int numero, Commande& c) {
    std::istringstream flux(texte);
    std::vector<std::string> mots;
    for (std::string m; flux >> m;) mots.push_back(m);
    c.ligne = numero;
    c.nom = mots[0];
    // Reports the problem and returns false, so that a single return both reports and fails the
    // line.
    const auto erreur = [&](const std::string& probleme) {
        erreurs_ << nomScript_ << ", ligne " << numero << " : " << probleme << '\n';
        return false;
    };
    const auto operande = [&](const std::string& t) {
        Operande o;
        if (!AnalyserOperande(t, o)) return erreur("opérande invalide « " + t + " »");
        c.operandes.push_back(o);
        return true;
    };
    const std::size_t n = mots.size();
    if (c.nom == "horloge") {
        if (n != 2 || !Heure(mots[1], c.valeur)) return erreur("heure attendue sous la forme HH:MM:SS ou HH:MM:SS.cc");
    } else if (c.nom == "avance") {
        if (n != 2 || !Duree(mots[1], c.duree)) return erreur("durée attendue, par exemple 250ms, 3s, 2min ou 1h");
    } else if (c.nom == "run" || c.nom == "stop") {
        if (n != 1) return erreur("« " + c.nom + " » ne prend pas d'argument");
    } else if (c.nom == "cycle") {
        // The count and "toutes DUREE" are both optional. "cycle toutes 1s" gives one scan after
        // 1000 ms. "cycle 0" is accepted and runs nothing, while a negative count is refused.
        std::size_t i = 1;
        if (i < n && mots[i] != "toutes") {
            if (!Entier(mots[i], c.nombre) || c.nombre < 0) return erreur("nombre de cycles invalide « " + mots[i] + " »");
            ++i;
        }
        if (i < n) {
            if (mots[i] != "toutes" || i + 2 != n || !Duree(mots[i + 1], c.duree))
                return erreur("forme attendue : cycle [N] [toutes DUREE]");
        }
    } else if (c.nom == "force") {
        if (n != 3) return erreur("forme attendue : force OPERANDE VALEUR");
        if (!operande(mots[1])) return false;
        if (!Entier(mots[2], c.valeur)) return erreur("valeur entière attendue « " + mots[2] + " »");
        const Operande& o = c.operandes[0];
        // Only bits, limited to 0 or 1, and the four word kinds can be forced. Counter, timer and
        // system bits, RUN and computed values are refused.
        switch (o.genre) {
            case Genre::Entree: case Genre::Sortie: case Genre::Bit: case Genre::Etape: case Genre::Recept:
                if (c.valeur != 0 && c.valeur != 1) return erreur("un bit vaut 0 ou 1");
                break;
            case Genre::Mot: case Genre::MotConstant: case Genre::MotEntree: case Genre::MotSortie: break;
            default: return erreur("on ne peut pas forcer « " + o.texte + " »");
        }
    } else if (c.nom == "affiche") {
        if (n < 2) return erreur("au moins un opérande attendu");
        for (std::size_t i = 1; i < n; ++i)
            if (!operande(mots[i])) return false;
    } else if (c.nom == "verifie") {
        if (n != 3) return erreur("forme attendue : verifie OPERANDE VALEUR");
        if (!operande(mots[1])) return false;
        if (!Entier(mots[2], c.valeur)) return erreur("valeur entière attendue « " + mots[2] + " »");
    } else if (c.nom == "enregistre") {
        // The name is taken from the raw text after the ten letters of the command, so it may
        // contain spaces. Trailing spaces, tabs and CR are removed. Example: "enregistre  mon
        // essai.plw \r" gives "mon essai.plw".
        const auto debut = texte.find("enregistre") + 10;
        const auto premier = texte.find_first_not_of(" \t", debut);
        if (premier == std::string::npos) return erreur("nom de fichier attendu");
        c.fichier = texte.substr(premier);
        c.fichier.erase(c.fichier.find_last_not_of(" \t\r") + 1);
    } else {
        return erreur("commande inconnue « " + c.nom + " »");
    }
    return true;
}

// Runs one checked command. It returns false only when a save fails.
bool Banc::Lancer(const Commande& c) {
    Automate& a = app_->automate;
    if (c.nom == "horloge") {
        horloge_.Regler(c.valeur);
    } else if (c.nom == "avance") {
        horloge_.Avancer(c.duree);
    } else if (c.nom == "run") {
        EntrerRun(*app_, nullptr);
    } else if (c.nom == "stop") {
        EntrerStop(*app_);
    } else if (c.nom == "cycle") {
        // Only a warning: the loop below still advances the clock nombre × duree and calls Cycle
        // each time.
        if (!a.mem.EnRun && c.nombre > 0)
            erreurs_ << nomScript_ << ", ligne " << c.ligne << " : l'automate est en STOP, aucun cycle n'est exécuté\n";
        for (std::int64_t i = 0; i < c.nombre; ++i) {
            horloge_.Avancer(c.duree);
            Cycle(a);
        }
    } else if (c.nom == "force") {
        Forcer(a, c.operandes[0], c.valeur);
    } else if (c.nom == "affiche") {
        for (const Operande& o : c.operandes) sortie_ << o.texte << '=' << Lire(a, o) << '\n';
    } else if (c.nom == "verifie") {
        const std::int64_t v = Lire(a, c.operandes[0]);
        // A mismatch goes to the normal output and sets echec_, and the script goes on, so later
        // verifications still run.
        if (v != c.valeur) {
            sortie_ << "ligne " << c.ligne << " : " << c.operandes[0].texte << " vaut " << v << ", attendu " << c.valeur
                    << '\n';
            echec_ = true;
        }
    } else if (c.nom == "enregistre") {
        const Resultat r = EcrireApplication(*app_, c.fichier);
        if (!r.ok) {
            erreurs_ << nomScript_ << ", ligne " << c.ligne << " : " << r.message << '\n';
            return false;
        }
    }
    return true;
}

// Two passes. The first invalid line stops parsing, and nothing runs, so nothing is saved. Line
// numbers count every line, including blank lines and comments. Leading spaces, tabs and CR are
// skipped before the comment check.
Banc::Code Banc::Executer(std::istream& script, const std::string& nomScript) {
    nomScript_ = nomScript;
    std::vector<Commande> commandes;
    std::string ligne;
    bool valide = true;
    for (int numero = 1; std::getline(script, ligne); ++numero) {
        const auto debut = ligne.find_first_not_of(" \t\r");
        if (debut == std::string::npos || ligne[debut] == '#') continue;
        Commande c;
        if (!Analyser(ligne.substr(debut), numero, c)) {
            valide = false;
            break;
        }
        commandes.push_back(std::move(c));
    }
    if (!valide) return ErreurUsage;
    for (const Commande& c : commandes)
        if (!Lancer(c)) return ErreurUsage;
    // A usage error has already returned, so this reports only whether some verification failed.
    return echec_ ? VerificationEchouee : Reussi;
}

}  // namespace korvel
