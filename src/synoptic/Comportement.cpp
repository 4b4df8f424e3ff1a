#include "synoptic/Comportement.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <random>
#include <string_view>

#include "runtime/Scan.h"
#include "base/Messages.h"

namespace korvel {

namespace {

std::int32_t Borner(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A message composed in a fixed buffer: a trip happens inside a scan, and a
// scan allocates nothing.
class TexteFixe {
public:
    TexteFixe& operator<<(std::string_view t) {
        const std::size_t n = std::min(t.size(), c_.size() - n_);
        std::copy_n(t.data(), n, c_.data() + n_);
        n_ += n;
        return *this;
    }
    TexteFixe& operator<<(std::int32_t v) {
        std::array<char, 12> chiffres{};
        const auto fin = std::to_chars(chiffres.data(), chiffres.data() + chiffres.size(), v).ptr;
        return *this << std::string_view(chiffres.data(), static_cast<std::size_t>(fin - chiffres.data()));
    }
    std::string_view vue() const { return {c_.data(), n_}; }

private:
    std::array<char, 200> c_{};
    std::size_t n_ = 0;
};

// What a step reaches; A is VitesseAnimation, read live at every step.
struct Cadre {
    const ContexteObjets& x;
    Synoptique& s;
    Memoire& m;
    std::int32_t A;

    bool S(std::int32_t n) const { return m.Sorties[n] != 0; }
    bool E(std::int32_t n) const { return m.Entrees[n].Etat != 0; }
    void Ecrire(std::int32_t n, bool v) { m.Entrees[n].Etat = v; }
    void Basculer(std::int32_t n) { m.Entrees[n].Etat = !m.Entrees[n].Etat; }
    void Thermique(std::int32_t sortie) { ProtectionThermique(x, sortie); }
    void Conflit(const TObjet& o) { ProtectionConflit(x, o); }
};

Cadre CadreDe(const ContexteObjets& x) { return {x, x.synoptique, x.automate.mem, x.reglages.VitesseAnimation}; }

// At an end: the second arrival pushes against it (thermal protection), the
// first one turns the end's sensor on.
void Butee(Cadre& p, std::int32_t capteur, std::int32_t sortie) {
    if (p.E(capteur)) {
        p.Thermique(sortie);
    } else {
        p.s.DebutButee = 0;
        p.Ecrire(capteur, true);
    }
}

// Leaf angle in hundredths of a radian: mode 0 from 157 (hanging) to 314;
// mode 1 from rest (314 on side 0, 628 on side 1) to 471 (vertical).
void PasPorte(Cadre& p, TObjet& o) {
    const bool versA4 = p.S(o.Adresse1), versA3 = p.S(o.Adresse2);
    if (versA4 && versA3) {
        p.Conflit(o);
        return;
    }
    const std::int32_t a = o.Etat1, A = p.A;
    if (o.Option6 == 0) {
        if (versA4) {
            if (a > 314) {
                Butee(p, o.Adresse4, o.Adresse1);
            } else {
                p.Ecrire(o.Adresse3, false);
                o.Etat2 -= A;
                o.Etat1 += A;
            }
        }
        if (versA3) {
            if (a == 157) {
                Butee(p, o.Adresse3, o.Adresse2);
            } else if (a > 157) {
                p.Ecrire(o.Adresse4, false);
                o.Etat2 += A;
                o.Etat1 -= A;
            }
        }
        return;
    }
    const bool gauche = o.Option5 == 1;
    if (versA4) {
        if (gauche ? a >= 628 : a <= 314) {
            Butee(p, o.Adresse4, o.Adresse1);
        } else {
            p.Ecrire(o.Adresse3, false);
            o.Etat2 += 1;
            o.Etat1 += gauche ? A : -A;
        }
    }
    if (versA3) {
        if (gauche ? a <= 471 : a >= 471) {
            Butee(p, o.Adresse3, o.Adresse2);
        } else {
            p.Ecrire(o.Adresse4, false);
            o.Etat2 -= 1;
            o.Etat1 += gauche ? -A : A;
        }
    }
}

void PasBac(Cadre& p, TObjet& o) {
    const std::int32_t vide = o.PosY + o.Taille - 10;
    if (p.S(o.Adresse1) && o.Etat2 > o.PosY - 4) o.Etat2 -= 1;
    if (p.S(o.Adresse2) && o.Etat2 < vide) o.Etat2 += 1;
    const bool plein = o.Etat2 < o.PosY + 10;
    if (o.Etat2 >= vide) {
        p.Ecrire(o.Adresse3, false);
        p.Ecrire(o.Adresse4, false);
    } else {
        p.Ecrire(o.Adresse3, plein);
        p.Ecrire(o.Adresse4, true);
    }
}

void PasChariot(Cadre& p, TObjet& o, const Seuils& t) {
    if (p.S(o.Adresse1) && p.S(o.Adresse2)) p.Conflit(o);
    else if (p.S(o.Adresse1) && o.Etat1 < o.PosX + o.Taille + 20) o.Etat1 += 3;
    else if (p.S(o.Adresse2) && o.Etat1 > o.PosX - 20) o.Etat1 -= 3;
    const std::int32_t x = o.Etat1;
    if (x <= t[0]) {
        p.Ecrire(o.Adresse3, true);
    } else if (x >= t[1] && x <= t[2]) {
        p.Ecrire(o.Adresse4, true);
    } else if (x >= t[3] && x <= t[4]) {
        p.Ecrire(o.Option5, true);
    } else if (x < t[5]) {
        for (std::int32_t n : {o.Adresse3, o.Adresse4, o.Option5, o.Option6}) p.Ecrire(n, false);
    } else {
        p.Ecrire(o.Option6, true);
    }
}

// One pixel per action whatever A is; Adresse3 toggles at each pixel.
void PasAscenseur(Cadre& p, TObjet& o) {
    if (p.S(o.Adresse1) && p.S(o.Adresse2)) {
        p.Conflit(o);
        return;
    }
    if (p.S(o.Adresse1) && o.Etat2 > o.PosY - o.Taille) {
        o.Etat2 -= 1;
        p.Ecrire(o.Adresse4, true);
        p.Basculer(o.Adresse3);
    }
    if (p.S(o.Adresse2) && o.Etat2 < o.PosY) {
        o.Etat2 += 1;
        p.Ecrire(o.Adresse4, false);
        p.Basculer(o.Adresse3);
    }
}

// Rotor phase 0..10: forward past 10 starts again at 0, backward below 0 at 10.
std::int32_t Avancer(std::int32_t phase, std::int32_t pas) { return phase + pas > 10 ? 0 : phase + pas; }
std::int32_t Reculer(std::int32_t phase, std::int32_t pas) { return phase - pas < 0 ? 10 : phase - pas; }

void PasMoteur(Cadre& p, TObjet& o) {
    std::int32_t& phase = o.Etat2;
    switch (o.TypeObjet) {
        case objet::Moteur1s:
            if (p.S(o.Adresse1)) phase = Avancer(phase, 1);
            break;
        case objet::Moteur2s:
            if (p.S(o.Adresse1)) phase = Avancer(phase, 1);
            if (p.S(o.Adresse2)) phase = Reculer(phase, 1);
            break;
        case objet::Moteur1sVar:
            o.Dessine = p.S(o.Adresse3);  // its label follows the run output
            if (p.m.MotsSortie[o.Adresse2] > 10 && p.S(o.Adresse3))
                phase = p.S(o.Adresse1) ? Avancer(phase, p.A) : Reculer(phase, p.A);
            break;
        default:  // Moteur2sVar: Taille is the speed level
            o.Taille = p.S(o.Adresse4) ? 2 : p.S(o.Adresse3) ? 1 : 0;
            if (p.S(o.Adresse1) && p.S(o.Adresse2)) p.Conflit(o);
            if (p.S(o.Adresse1)) phase = Avancer(phase, o.Taille + 1);
            if (p.S(o.Adresse2)) phase = Reculer(phase, o.Taille + 1);
            break;
    }
}

// Etat2 is the rod's travel; a single-acting cylinder retracts when its
// extend output is off.
void PasVerin(Cadre& p, TObjet& o) {
    const bool sort = p.S(o.Adresse1);
    if (sort) {
        if (o.Etat2 < o.Taille - 5) {
            o.Etat2 += p.A;
            p.Ecrire(o.Adresse3, false);
        } else {
            p.Ecrire(o.Adresse4, true);
        }
    }
    const bool rentreSortie = o.Adresse2 >= 0 && o.Adresse2 < NbSorties && p.S(o.Adresse2);
    const bool simpleEffet = o.TypeObjet == objet::VerinVbDe || o.TypeObjet == objet::VerinHgDe;
    if (rentreSortie || (simpleEffet && !sort)) {
        if (o.Etat2 > 3) {
            o.Etat2 -= p.A;
            p.Ecrire(o.Adresse4, false);
        } else {
            p.Ecrire(o.Adresse3, true);
        }
    }
}

// The input word follows the output word (kind 18) or drifts at random
// (kind 19); Etat2 is the top of the column. A scale of 0 (Taille 0) shows
// an empty column.
void PasThermometre(Cadre& p, TObjet& o) {
    std::int32_t& mot = p.m.MotsEntree[o.Adresse1];
    const std::int64_t T = o.Taille;
    std::int64_t v = mot;
    if (v < T && p.E(o.Adresse3)) p.Ecrire(o.Adresse3, false);
    else if (v >= T && !p.E(o.Adresse3)) p.Ecrire(o.Adresse3, true);
    if (o.TypeObjet == objet::Thermometre) {
        const std::int32_t consigne = p.m.MotsSortie[o.Adresse1];
        if (consigne == v) return;
        v += consigne > v ? 1 : -1;
    } else {
        std::mt19937& g = p.x.aleatoire;
        const int signe = std::uniform_int_distribution<int>(0, 4)(g) == 0 ? -1 : 1;
        v += signe * std::uniform_int_distribution<int>(0, 10)(g);
        if (v < 0) v = 0;
        if (v > T + 5) v = T;
    }
    mot = Borner(v);
    o.Etat2 = T == 0 ? o.PosY - 1 : Borner(o.PosY - 1 - v * 100 / T);
}

// On the trigger output: the event and reject inputs drop; the first
// trigger draws 0..19, doubles the word when the draw is at most the
// threshold, else rejects, then pulses the event input.
void PasTirage(Cadre& p, TObjet& o) {
    if (!p.S(o.Adresse1)) return;
    p.Ecrire(o.Adresse4, false);
    p.Ecrire(o.Option5, false);
    if (o.Etat1 != 0) return;
    const int tirage = std::uniform_int_distribution<int>(0, 19)(p.x.aleatoire);
    std::int32_t& mot = p.m.Mots[o.Adresse2];
    if (tirage <= o.Option6) mot = static_cast<std::int32_t>(static_cast<std::uint32_t>(mot) * 2u);
    else p.Ecrire(o.Option5, true);
    o.Etat1 = o.Etat2;
    p.Ecrire(o.Adresse4, true);
}

// The encoder of an axis from Etat2 as it stood before this call moved it:
// kind 32 toggles its pulse input, kinds 33 and 34 write 8 bits, Gray or
// natural binary, from Adresse4 (weight 1) to Adresse4 + 7 (weight 128).
void EcrireCodeur(Cadre& p, const TObjet& o) {
    if (o.TypeObjet == objet::AxeIncrement) {
        p.Basculer(o.Adresse3);
        return;
    }
    std::int32_t reste = o.Etat2;
    bool precedent = false;
    for (int bit = 7; bit >= 0; --bit) {
        const std::int32_t poids = 1 << bit;
        const bool binaire = reste >= poids;
        if (binaire) reste -= poids;
        const bool sortie = o.TypeObjet == objet::AxeGray ? binaire != precedent : binaire;
        precedent = binaire;
        p.Ecrire(o.Adresse4 + bit, sortie);
    }
}

// One pixel of travel every Vitesse × A + 1 calls, between PosX and
// PosX + Option5; pushing against either end times the thermal protection.
void RoutineAxe(Cadre& p, TObjet& o) {
    const std::int32_t D = Borner(std::int64_t{o.Vitesse} * p.A);
    const std::int64_t fin = std::int64_t{o.PosX} + o.Option5;
    const auto deplacer = [&](std::int32_t sens) {
        if (o.Decompte != 0 && o.Decompte <= D) {
            o.Decompte -= 1;
        } else {
            o.Decompte = D;
            o.Etat1 += sens;
            EcrireCodeur(p, o);
        }
    };
    if (p.S(o.Adresse2) && fin > o.Etat1) deplacer(1);
    if (p.S(o.Adresse1) && o.Etat1 > o.PosX) deplacer(-1);
    const bool auBout = fin <= o.Etat1 && p.S(o.Adresse2);
    if (o.Etat1 <= o.PosX && p.S(o.Adresse1)) p.Thermique(o.Adresse1);
    else if (auBout) p.Thermique(o.Adresse2);
    o.Etat2 = Borner(std::int64_t{o.Etat1} - o.PosX);
}

bool EstAxe(std::int32_t type) { return type >= objet::AxeIncrement && type <= objet::AxeNaturel; }

void Agir(Cadre& p, int i) {
    TObjet& o = p.s.Objets[i];
    switch (o.TypeObjet) {
        case objet::Porte: PasPorte(p, o); break;
        case objet::Bac: PasBac(p, o); break;
        case objet::Chariot: PasChariot(p, o, p.s.SeuilsChariot[i]); break;
        case objet::Ascenseur: PasAscenseur(p, o); break;
        case objet::Moteur1s:
        case objet::Moteur2s:
        case objet::Moteur1sVar:
        case objet::Moteur2sVar: PasMoteur(p, o); break;
        case objet::VerinVbSe:
        case objet::VerinHgSe:
        case objet::VerinVbDe:
        case objet::VerinHgDe: PasVerin(p, o); break;
        case objet::Thermometre:
        case objet::ThermometreAlea: PasThermometre(p, o); break;
        case objet::Tirage: PasTirage(p, o); break;
        case objet::AxeIncrement:
        case objet::AxeGray:
        case objet::AxeNaturel:
            if (p.S(o.Adresse1) && p.S(o.Adresse2)) p.Conflit(o);
            else RoutineAxe(p, o);
            break;
        default: break;  // lamps, displays, seven segments: drawn only
    }
}

// Records in use: 0..DernierObjet, never beyond the table.
int NbEnService(const Synoptique& s) { return std::clamp(s.DernierObjet + 1, 0, NbObjets); }

// The moving parts' pass: of the model, only the axes act in it.
void PasseDynamique(Cadre& p) {
    for (int i = 0; i < NbEnService(p.s); ++i) {
        TObjet& o = p.s.Objets[i];
        if (EstAxe(o.TypeObjet) && ObjetValide(o)) RoutineAxe(p, o);
    }
}

// The inputs that the drawn sensors of an object drive.
void OccuperEntrees(Synoptique& s, const TObjet& o) {
    const auto occuper = [&](std::int64_t n) {
        if (n >= 0 && n < NbEntrees) s.EntreeLibre[static_cast<std::size_t>(n)] = false;
    };
    switch (o.TypeObjet) {
        case objet::Porte:
        case objet::Bac:
            occuper(o.Adresse3);
            occuper(o.Adresse4);
            break;
        case objet::Chariot:
            for (std::int32_t n : {o.Adresse3, o.Adresse4, o.Option5, o.Option6}) occuper(n);
            break;
        case objet::Tirage:
            occuper(o.Adresse4);
            occuper(o.Option5);
            break;
        case objet::AxeIncrement:
        case objet::AxeGray:
        case objet::AxeNaturel:
            occuper(o.Adresse3);
            for (int k = 0; k < 8; ++k) occuper(std::int64_t{o.Adresse4} + k);
            break;
        default: break;
    }
}

}  // namespace

void InitialiserObjet(Synoptique& s, int i) {
    TObjet& o = s.Objets[i];
    o.Dessine = false;
    switch (o.TypeObjet) {
        case objet::Porte:
            if (o.Option6 == 0) {
                o.Etat1 = 157;
                o.Etat2 = o.PosY + o.Taille;
            } else if (o.Option6 == 1) {
                o.Etat1 = o.Option5 == 1 ? 628 : 314;
                o.Etat2 = o.PosY - o.Taille;
            }
            break;
        case objet::Bac: o.Etat2 = o.PosY + o.Taille - 10; break;
        case objet::Chariot: {
            const std::int32_t x0 = o.PosX, tiers = o.Taille / 3;
            o.Etat1 = x0;
            s.SeuilsChariot[i] = {x0, x0 + tiers - 25, x0 + tiers, x0 + 2 * tiers - 25, x0 + 2 * tiers, x0 + o.Taille - 25};
            break;
        }
        case objet::Ascenseur: o.Etat2 = o.PosY; break;
        case objet::Moteur1s:
        case objet::Moteur2s:
        case objet::Moteur1sVar:
        case objet::Moteur2sVar: o.Etat2 = 0; break;
        case objet::VerinVbSe:
        case objet::VerinHgSe:
        case objet::VerinVbDe:
        case objet::VerinHgDe: {
            // 0 and 1 become a direction in degrees, clockwise from +x (y grows downwards).
            const bool vertical = o.TypeObjet == objet::VerinVbSe || o.TypeObjet == objet::VerinVbDe;
            if (o.Option6 == 0) o.Option6 = vertical ? 90 : 180;
            else if (o.Option6 == 1) o.Option6 = vertical ? 270 : 360;
            o.Etat2 = 0;
            break;
        }
        case objet::Thermometre:
        case objet::ThermometreAlea: o.Etat2 = o.PosY - 1; break;
        case objet::Tirage:
            // Vitesse 0 (or less) counts as 1: the object acts on every step.
            o.Etat1 = 0;
            o.Etat2 = o.Vitesse > 0 ? o.Adresse3 / o.Vitesse : o.Adresse3;
            break;
        case objet::AxeIncrement:
        case objet::AxeGray:
        case objet::AxeNaturel:
            o.Etat1 = o.PosX;
            o.Etat2 = 0;
            o.Decompte = 0;
            break;
        default: break;
    }
    o.Prec1 = o.Etat1;
    o.Prec2 = o.Etat2;
}

void InitialiserObjets(const ContexteObjets& x) {
    Synoptique& s = x.synoptique;
    s.EntreeLibre.fill(true);
    for (int i = 0; i < NbEnService(s); ++i) {
        InitialiserObjet(s, i);
        if (ObjetValide(s.Objets[i])) OccuperEntrees(s, s.Objets[i]);
    }
    Cadre p = CadreDe(x);
    PasseDynamique(p);
}

void PasObjets(const ContexteObjets& x) {
    Cadre p = CadreDe(x);
    for (int i = 0; i < NbEnService(p.s); ++i) {
        TObjet& o = p.s.Objets[i];
        if (o.Decompte > 0) {
            --o.Decompte;
            continue;
        }
        o.Decompte = Borner(std::int64_t{o.Vitesse} * p.A);
        if (ObjetValide(o)) Agir(p, i);
    }
    PasseDynamique(p);
}

void InitCapteurs(Synoptique& s, Memoire& m) {
    s.DebutButee = 0;
    for (int i = 0; i < NbEnService(s); ++i) {
        const TObjet& o = s.Objets[i];
        if (!ObjetValide(o)) continue;
        switch (o.TypeObjet) {
            case objet::Porte: m.Entrees[o.Option6 == 0 ? o.Adresse3 : o.Adresse4].Etat = 1; break;
            case objet::Chariot:
            case objet::VerinVbSe:
            case objet::VerinHgSe:
            case objet::VerinVbDe:
            case objet::VerinHgDe: m.Entrees[o.Adresse3].Etat = 1; break;
            default: break;
        }
    }
}

void ProtectionThermique(const ContexteObjets& x, std::int32_t sortie) {
    Synoptique& s = x.synoptique;
    const std::uint16_t maintenant = HorlogeSecondes(*x.automate.horloge);
    if (s.DebutButee == 0) {
        s.DebutButee = maintenant;
        return;
    }
    // Seconds elapsed modulo 65536, so that timing started just before the
    // seconds clock wraps still trips.
    const int ecoule = static_cast<std::uint16_t>(maintenant - s.DebutButee);
    if (ecoule < x.reglages.DelaiThermique || s.ProtectionDeclenchee) return;
    s.ProtectionDeclenchee = true;
    EntrerStop(x.automate);
    TexteFixe texte;
    texte << "La protection thermique, protégeant l'actionneur " << sortie << " à déclenchée, réarmer?";
    if (x.messages.Confirmer(texte.vue())) s.ProtectionDeclenchee = false;
}

void ProtectionConflit(const ContexteObjets& x, const TObjet& o) {
    Synoptique& s = x.synoptique;
    s.ProtectionDeclenchee = true;
    EntrerStop(x.automate);
    TexteFixe texte;
    texte << "La protection de l'actionneur liée aux adresses de sortie" << o.Adresse2 << o.Adresse1
          << "à déclenchée, réarmer?";
    if (x.messages.Confirmer(texte.vue())) s.ProtectionDeclenchee = false;
}

void InitialiserPO(const ContexteObjets& x) {
    if (x.synoptique.NomSequence.empty()) return;
    InitialiserObjets(x);
    PasObjets(x);
}

void LienPartieOperative::Pas() {
    if (x_.synoptique.FenetreSynoptiqueOuverte) PasObjets(x_);
}

// Entering RUN restarts the objects before the memory is cleared; the order
// only matters to the axes, which move on the restart's moving-parts pass
// while outputs are on: here they are already off.
void LienPartieOperative::Raz() {
    Synoptique& s = x_.synoptique;
    if (!s.FenetreSynoptiqueOuverte) return;
    InitialiserObjets(x_);
    s.ProtectionDeclenchee = false;
    InitCapteurs(s, x_.automate.mem);
}

}  // namespace korvel
