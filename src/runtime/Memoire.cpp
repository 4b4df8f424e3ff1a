/*
 * Turns operand texts into resolved reads and writes and supplies their values: constants, words,
 * counters, timers in their time base, step activity times and strings of inputs. Timer values
 * read during a scan share one clock sample, taken at the first read after RafraichirHorloge is
 * set, while step times read the clock directly. The rest rebuilds timer and counter parameters
 * from the master Ladder store, applies system commands, and clears memory at initialization
 * (InitMemoire) or at reset (RazMemoire).
 */
#include "runtime/Memoire.h"

#include <cstdint>
#include <limits>
#include <algorithm>
#include <string>

#include "runtime/Evolution.h"
#include "runtime/Automate.h"

namespace korvel {

namespace {

bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

std::int32_t Borne32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// "H" + hex digits, padded on the left to four, the first four used.
std::int32_t ValeurHexa(std::string_view chiffres) {
    // Example: "H1F" pads to "001F", giving 31; "H12345" keeps "1234", giving 4660.
    char d[4] = {'0', '0', '0', '0'};
    if (chiffres.size() >= 4) {
        for (int i = 0; i < 4; ++i) d[i] = chiffres[i];
    } else {
        for (std::size_t i = 0; i < chiffres.size(); ++i) d[4 - chiffres.size() + i] = chiffres[i];
    }
    std::int32_t v = 0;
    for (char c : d) v = v * 16 + (c < 'A' ? c - '0' : c - 'A' + 10);
    return v;
}

// Number between the family letter(s) and a ",V" ending, read up to the first non-digit.
std::int64_t NumeroAvant(std::string_view s, std::size_t debut) {
    return debut < s.size() ? ValeurDecimale(s.substr(debut)) : 0;
}

// The word number of IW2,n and OW1,n: the digit in the fifth character.
int ChiffreCinquieme(std::string_view s) { return s.size() >= 5 && EstChiffre(s[4]) ? s[4] - '0' : -1; }

// T,V of timer n; the clock sample is asked for only when the timer is timing.
template <typename Echantillon>
std::int32_t Tempo(const Memoire& m, Echantillon echantillon, std::int64_t n) {
    if (n < 0 || n >= NbTempos) return 0;
    const TTempo& t = m.Tempos[n];
    if (t.Fini) return t.PresetAtteint;
    if (!t.EnCours) return t.Valeur;
    return CompteBase(echantillon(), m.ParamTempos[n].Base) - t.Debut;
}

// Seconds a step has been active. The stored start is a 16-bit count of the
// seconds of the day; of the starts it may stand for, the latest one before
// now is taken, so an activity across midnight or across 65536 s reads right.
std::int32_t ValeurEtape(const Automate& a, std::int64_t n) {
    if (n < 0 || n >= NbEtapes || !a.mem.Etapes[n].Actif) return 0;
    const HeureDuJour h = a.horloge->Maintenant();
    const std::int32_t maintenant = h.heure * 3600 + h.minute * 60 + h.seconde;
    constexpr std::int32_t jour = 86400;
    std::int32_t meilleur = jour;
    // Example: a start at 70000 s is stored as 4464; at 70010 the candidate 4464 gives 65546 and
    // the candidate 70000 gives 10, so 10 is read. The double modulo keeps each candidate within 0
    // to 86399.
    for (std::int32_t debut = a.mem.DebutEtape[n]; debut < jour; debut += 65536)
        meilleur = std::min(meilleur, ((maintenant - debut) % jour + jour) % jour);
    return meilleur;
}

}  // namespace

// Character 0, the family letter, is skipped. Part 0 runs to the first comma, part 1 follows it,
// part 2 follows any bracket, and any further commas are ignored. Example: "I0,3(4)" gives first
// 0, second 3 and length 4. Digits stop adding up at a part's first non-digit or past 1e9, and any
// non-digit clears chiffres.
ChaineBits DecouperChaineBits(std::string_view texte) {
    // Each part reads its digits up to its first other character.
    std::int64_t valeur[3] = {0, 0, 0};
    bool presente[3] = {false, false, false}, arretee[3] = {false, false, false};
    int partie = 0;
    for (std::size_t i = 1; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == ',') {
            if (partie == 0) partie = 1;
        } else if (c == '(' || c == ')' || c == '[' || c == ']') {
            partie = 2;
        } else {
            presente[partie] = true;
            if (!EstChiffre(c)) arretee[partie] = true;
            else if (!arretee[partie] && valeur[partie] < 1'000'000'000) valeur[partie] = valeur[partie] * 10 + (c - '0');
        }
    }
    ChaineBits r;
    r.premier = valeur[0];
    r.second = valeur[1];
    r.avecPremier = presente[0];
    r.avecSecond = presente[1];
    r.avecLongueur = presente[2];
    r.chiffres = !arretee[0] && !arretee[1] && !arretee[2];
    if (r.avecLongueur) r.longueur = valeur[2];
    return r;
}

// Counts within the hour or the day. At 10:02:03.45, base A gives 602 minutes of the day, while B
// gives 123 s, C 1234 tenths and D 12345 hundredths within the hour.
std::int32_t CompteBase(const HeureDuJour& h, char base) {
    const std::int32_t ms = h.minute * 60 + h.seconde;
    switch (base) {
        case 'A': return h.heure * 60 + h.minute;
        case 'C': return ms * 10 + h.centieme / 10;
        case 'D': return ms * 100 + h.centieme;
        default: return ms;  // 'B', and any other letter reads as 1 s
    }
}

// The seconds of the day run up to 86399, so the 16-bit result wraps after 65535; ValeurEtape
// resolves this.
std::uint16_t HorlogeSecondes(Horloge& horloge) {
    const HeureDuJour h = horloge.Maintenant();
    return static_cast<std::uint16_t>(h.heure * 3600 + h.minute * 60 + h.seconde);
}

// The first read after RafraichirHorloge is set takes the sample, and later reads return it
// unchanged until the flag is set again, so the timer values of a scan agree.
const HeureDuJour& EchantillonHorloge(Automate& a) {
    if (a.mem.RafraichirHorloge) {
        a.mem.HorlogeScan = a.horloge->Maintenant();
        a.mem.RafraichirHorloge = false;
    }
    return a.mem.HorlogeScan;
}

// Out-of-range numbers and unknown texts give the default Lecture, a constant 0. Examples: "W12"
// is word 12, "TW5" constant word 5, "T3,V" timer 3, "IW2,1" input word 1.
Lecture DecoderLecture(std::string_view s) {
    using S = Lecture::Source;
    const auto dans = [](S source, std::int64_t n, int taille) {
        return n >= 0 && n < taille ? Lecture{source, static_cast<std::int32_t>(n)} : Lecture{};
    };
    if (s.empty()) return {};
    const char c0 = s[0];
    const char c1 = s.size() > 1 ? s[1] : '\0';
    if (EstChiffre(c0)) return {S::Constante, Borne32(ValeurDecimale(s))};
    switch (c0) {
        case 'H': return {S::Constante, ValeurHexa(s.substr(1))};
        case 'W': return dans(S::Mot, NumeroAvant(s, 1), NbMots);
        case 'C':
        case 'T':
            // CWn and TWn are constant words; Cn,V a counter, Tn,V a timer.
            if (c1 == 'W') return dans(S::MotConstant, NumeroAvant(s, 2), NbMotsConstants);
            if (c0 == 'T') return dans(S::Tempo, NumeroAvant(s, 1), NbTempos);
            return dans(S::Compteur, NumeroAvant(s, 1), NbCompteurs);
        case 'X': return dans(S::Etape, NumeroAvant(s, 1), NbEtapes);
        case 'O': return c1 == 'W' ? dans(S::MotSortie, ChiffreCinquieme(s), NbMotsES) : Lecture{};
        case 'I': {
            if (c1 == 'W') return dans(S::MotEntree, ChiffreCinquieme(s), NbMotsES);
            const ChaineBits c = DecouperChaineBits(s);
            // Only rack 0 is accepted. The start is clamped to NbEntrees, which then reads
            // nothing, and the count is clamped to 32 bits.
            if (c.premier != 0) return {};
            return {S::ChaineEntrees, static_cast<std::int32_t>(c.second < NbEntrees ? c.second : NbEntrees),
                    static_cast<std::int32_t>(c.longueur < 32 ? c.longueur : 32)};
        }
        default: return {};
    }
}

namespace {

template <typename Echantillon>
std::int32_t Lire(const Automate& a, Echantillon echantillon, const Lecture& l) {
    const Memoire& m = a.mem;
    switch (l.source) {
        case Lecture::Source::Constante: return l.a;
        case Lecture::Source::Mot: return m.Mots[l.a];
        case Lecture::Source::MotConstant: return m.MotsConstants[l.a];
        case Lecture::Source::MotEntree: return m.MotsEntree[l.a];
        case Lecture::Source::MotSortie: return m.MotsSortie[l.a];
        case Lecture::Source::Compteur: return m.Compteurs[l.a].Valeur;
        case Lecture::Source::Tempo: return Tempo(m, echantillon, l.a);
        case Lecture::Source::Etape: return ValeurEtape(a, l.a);
        case Lecture::Source::ChaineEntrees: {
            std::uint32_t v = 0;
            // Bit i holds input a + i, and inputs past the table read 0. Example: a = 4 and b = 3
            // with inputs 4 and 6 set gives 5.
            for (std::int32_t i = 0; i < l.b; ++i) {
                const std::int64_t e = std::int64_t{l.a} + i;
                if (e < NbEntrees && m.Entrees[e].Etat) v |= 1u << i;
            }
            return static_cast<std::int32_t>(v);
        }
    }
    return 0;
}

}  // namespace

std::int32_t LireValeur(Automate& a, const Lecture& l) {
    return Lire(a, [&a]() -> const HeureDuJour& { return EchantillonHorloge(a); }, l);
}

std::int32_t LireValeur(Automate& a, std::string_view s) { return LireValeur(a, DecoderLecture(s)); }

// Reads for display, leaving memory untouched: before the scan's sample is taken the clock is read
// directly, and nothing is stored.
HeureDuJour EchantillonAffichage(const Automate& a) {
    return a.mem.RafraichirHorloge ? a.horloge->Maintenant() : a.mem.HorlogeScan;
}

std::int32_t LireValeurAffichee(const Automate& a, std::string_view s) {
    return Lire(a, [&a] { return EchantillonAffichage(a); }, DecoderLecture(s));
}

std::int32_t ValeurTempo(const Memoire& m, const HeureDuJour& h, int n) {
    return Tempo(m, [&h] { return h; }, n);
}

// The number comes in n, not from the text. An empty text, a negative n or a target outside its
// table gives Rien, and a word bit needs ",j" with j below 16.
Ecriture DecoderEcriture(std::string_view s, int n) {
    using C = Ecriture::Cible;
    if (s.empty() || n < 0) return {};
    const auto dans = [n](C cible, int taille, int j = 0) {
        return n < taille ? Ecriture{cible, static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(j)} : Ecriture{};
    };
    switch (s[0]) {
        case 'B': return dans(C::BitInterne, NbBitsInternes);
        case 'O': return dans(C::Sortie, NbSorties);
        case 'X': return dans(C::Etape, NbEtapes);
        case 'R': return dans(C::Receptivite, NbEtapes);
        case 'W': {
            const auto virgule = s.find(',');
            if (virgule == std::string_view::npos) return {};
            const std::int64_t j = ValeurDecimale(s.substr(virgule + 1));
            return j < 16 ? dans(C::BitDeMot, NbMots, static_cast<int>(j)) : Ecriture{};
        }
        case 'S': {
            // Only these system bits are commands; any other SY number is no target.
            const bool commande = n == 8 || n == 9 || n == 21 || n == 22 || n == 23;
            return s.size() >= 2 && s[1] == 'Y' && commande ? dans(C::Systeme, NbBitsSysteme) : Ecriture{};
        }
        default: return {};
    }
}

// SY8 and SY9 clear every output, SY21 restores the initial situation, SY22 leaves every step
// inactive, and any other number freezes the chart.
void CommandeSysteme(Automate& a, int n) {
    if (n == 8 || n == 9) a.mem.Sorties.fill(0);
    else if (n == 21) InitialiserGrafcet(a, false);
    else if (n == 22) InitialiserGrafcet(a, true);
    else a.mem.GrafcetFige = true;
}

void EcrireBit(Automate& a, std::string_view s, int n, bool valeur) { EcrireBit(a, DecoderEcriture(s, n), valeur); }

// Parameters start from their defaults (preset 9999, base A). Each timer head's preset and its
// base, if A to D, and each CompteurR cell's preset are then taken from the master store; when two
// cells share a number, the later one in page, column, row order wins.
void ReconstruireParametres(Automate& a) {
    Memoire& m = a.mem;
    m.ParamTempos.fill(TParamTempo{});
    m.ParamCompteurs.fill(TParamCompteur{});
    for (const TPageLadder& page : a.progs.ProgMaitre.Pages)
        for (const auto& colonne : page.Cases)
            for (const TCaseLadder& c : colonne) {
                if (c.Type == TempoTete && c.Numero < NbTempos) {
                    m.ParamTempos[c.Numero].Preset = c.Preset;
                    if (c.Info >= 'A' && c.Info <= 'D') m.ParamTempos[c.Numero].Base = static_cast<char>(c.Info);
                } else if (c.Type == CompteurR && c.Numero < NbCompteurs) {
                    m.ParamCompteurs[c.Numero].Preset = c.Preset;
                }
            }
}

// Empties the three stores and the chart, names input n "I0,n" with key letter A plus n, and
// clears the equations and constant words; the parameters are rebuilt after the stores are
// emptied.
void InitMemoire(Automate& a) {
    Memoire& m = a.mem;
    EffacerStore(a.progs.ProgMaitre);
    EffacerStore(a.progs.ProgEtapes);
    EffacerStore(a.progs.ProgRecept);
    ProgrammeModifie(a);
    a.graf.Effacer();
    for (int n = 0; n < NbEntrees; ++n) {
        m.Entrees[n].Nom.affecter("I0," + std::to_string(n));
        m.Entrees[n].Touche = static_cast<char>('A' + n);
    }
    ReconstruireParametres(a);
    for (TEquation& e : m.Equations) {
        e.Operande1.vider();
        e.Operateur.vider();
        e.Operande2.vider();
        e.Destination.vider();
    }
    m.MotsConstants.fill(0);
}

// Clears the running state: power maps, outputs, input states, internal bits, words, timers and
// counters. Input names, parameters, constant words, step activity and system bits are kept, and
// PremierCycle is set.
void RazMemoire(Memoire& m) {
    for (auto& store : m.Puissance)
        for (PagePuissance& page : store)
            for (auto& colonne : page) colonne.fill(Noeud{});
    m.Sorties.fill(0);
    for (TEntree& e : m.Entrees) e.Etat = 0;
    m.BitsInternes.fill(0);
    m.Mots.fill(0);
    m.MotsEntree.fill(0);
    m.MotsSortie.fill(0);
    m.Tempos.fill(TTempo{});
    m.Compteurs.fill(TCompteur{});
    m.PremierCycle = true;
}

}  // namespace korvel
