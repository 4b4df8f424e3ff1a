#pragma once
// The simulated controller: its memory, the three Ladder stores, the chart,
// the clock and what the scan needs of the settings.
#include <array>

#include "base/Horloge.h"
#include "base/Nombres.h"
#include "base/PortES.h"
#include "runtime/Decodage.h"
#include "runtime/Grafcet.h"
#include "runtime/Memoire.h"
#include "runtime/Programme.h"

namespace korvel {

// The process objects as the scan sees them: one step at the end of every
// scan, and their sensors set again when RUN clears the memory. Installed by
// whoever shows the synoptic.
class PartieOperative {
public:
    virtual ~PartieOperative() = default;
    virtual void Pas() = 0;
    virtual void Raz() = 0;
};

struct Automate {
    explicit Automate(Horloge& h) : horloge(&h) {}

    Memoire mem;
    ProgrammesLadder progs;
    Grafcet graf;
    Horloge* horloge;
    bool RecopieMotsSortie = true;

    // Pages solved per store, recorded when RUN is entered (Maitre, Etapes, Recept).
    std::array<int, 3> NbPagesScan{1, 1, 1};
    // The stores and equations as the scan walks them; see ProgrammeModifie.
    ProgrammeDecode decode;
    // Scan indicator of the Grafcet scan: one to ten at-signs.
    int IndicateurScan = 1;
    // Scans run since RUN was entered: the first scan of a RUN is number 1.
    std::uint64_t NumeroCycle = 0;

    // The parallel-port box, used in RUN when LiaisonPort is set; none when null.
    PortES* port = nullptr;
    // Phase 0..3 of the box's input read; it survives RUN and STOP.
    std::uint8_t BoucleLecture = 0;
    // The process objects stepped at the end of every scan; none when null.
    PartieOperative* partieOperative = nullptr;
};

// Whoever changes a Ladder store or an equation calls this: the scan decodes
// the program again before it next runs.
inline void ProgrammeModifie(Automate& a) { a.decode.aJour = false; }
// Decodes the three stores and the equations for the scan.
void DecoderProgramme(Automate& a);

// A timer's clock count in its time base 'A'..'D'.
std::int32_t CompteBase(const HeureDuJour& h, char base);
// Shared clock: time of day in seconds, modulo 65536.
std::uint16_t HorlogeSecondes(Horloge& horloge);
// The scan's clock sample, taken afresh when the scan asked for it.
const HeureDuJour& EchantillonHorloge(Automate& a);

// An operand's value as the scan reads it, the clock sampled once per scan.
std::int32_t LireValeur(Automate& a, std::string_view operande);
std::int32_t LireValeur(Automate& a, const Lecture& l);
// The clock as the last scan sampled it, or the clock itself when no scan
// has sampled it since; reading it changes nothing.
HeureDuJour EchantillonAffichage(const Automate& a);
// An operand's value for display and for the bench, changing nothing.
std::int32_t LireValeurAffichee(const Automate& a, std::string_view operande);
void EcrireBit(Automate& a, std::string_view operande, int numero, bool valeur);
// What a 1 written to SY8, SY9 (outputs cleared), SY21, SY22 (chart initialised, reset) or SY23 (chart frozen) does.
void CommandeSysteme(Automate& a, int n);
// A coil's write, its target resolved; a word bit written 0 also clears bits 16 to 31.
inline void EcrireBit(Automate& a, const Ecriture& e, bool valeur) {
    Memoire& m = a.mem;
    switch (e.cible) {
        case Ecriture::Cible::Rien: break;
        case Ecriture::Cible::BitInterne: m.BitsInternes[e.n] = valeur; break;
        case Ecriture::Cible::Sortie: m.Sorties[e.n] = valeur; break;
        case Ecriture::Cible::Etape: m.Etapes[e.n].Actif = valeur; break;
        case Ecriture::Cible::Receptivite: m.Receptivites[e.n].Actif = valeur; break;
        case Ecriture::Cible::BitDeMot: {
            std::uint32_t mot = static_cast<std::uint32_t>(m.Mots[e.n]);
            mot = valeur ? mot | (1u << e.j) : mot & (65535u - (1u << e.j));
            m.Mots[e.n] = static_cast<std::int32_t>(mot);
            break;
        }
        case Ecriture::Cible::Systeme:
            if (valeur) CommandeSysteme(a, e.n);
            break;
    }
}
void InitMemoire(Automate& a);
void RazMemoire(Memoire& m);
// Timer presets and bases and counter presets from the main store's block heads.
void ReconstruireParametres(Automate& a);

// One scan's exchange with the parallel-port box: the outputs written, then
// one phase of the input read.
void EchangerPort(Automate& a, PortES& port);

// Bit string "I0,3[8]", "B10(4)": start, second number and count.
struct ChaineBits {
    std::int64_t premier = 0, second = 0, longueur = 16;
    bool avecPremier = false, avecSecond = false, avecLongueur = false;
    bool chiffres = true;  // every character of the three parts is a digit
};
ChaineBits DecouperChaineBits(std::string_view texte);

}  // namespace korvel
