#pragma once
// The process objects of the operative part: the object record, the fixed
// table, the catalogue of kinds, the colour codes and the shared state of the
// synoptic. Texts read from a sequence file keep their Windows-1252 bytes.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/Memoire.h"
#include "base/Texte.h"
#include "synoptic/Image.h"

namespace korvel {

inline constexpr int NbObjets = 20;
// ObjetCourant and ObjetSurvole when no object is meant.
inline constexpr int AucunObjet = 100;
inline constexpr int LargeurPlan = 640, HauteurPlan = 480;

struct TObjet {
    TexteCourt<20> Nom;
    std::int32_t Vitesse = 0, Decompte = 0, PosX = 0, PosY = 0, TypeObjet = 0, Couleur = 0, Taille = 0;
    std::int32_t Etat1 = 0, Etat2 = 0, Prec1 = 0, Prec2 = 0;
    std::int32_t Adresse1 = 0, Adresse2 = 0, Adresse3 = 0, Adresse4 = 0, Option5 = 0, Option6 = 0;
    bool Dessine = false;
    bool operator==(const TObjet&) const = default;
};

// Kind codes (TypeObjet).
namespace objet {
inline constexpr int Porte = 1, Voyant = 2, Bac = 3, Chariot = 4, Ascenseur = 5, Moteur1s = 6, Moteur2s = 7,
                     Moteur1sVar = 8, Moteur2sVar = 9, VerinVbSe = 14, VerinHgSe = 15, VerinVbDe = 16,
                     VerinHgDe = 17, Thermometre = 18, ThermometreAlea = 19, AffEntree = 20, AffSortie = 21,
                     AffMot = 22, SeptSegments = 30, Tirage = 31, AxeIncrement = 32, AxeGray = 33, AxeNaturel = 34;
}

// The kind's name in the catalogue, the object list and the properties
// dialog; "indefini" for a code with no catalogue row.
std::string_view NomTypeObjet(std::int32_t code);

struct CouleurRVB {
    std::uint8_t r = 0, v = 0, b = 0;
    bool operator==(const CouleurRVB&) const = default;
};

// Codes 0..15 of Couleur and of every drawing; a code outside leaves the
// pen, brush and text colours as they were.
inline constexpr std::array<CouleurRVB, 16> CouleurCode{{
    {0, 0, 0},       {0, 0, 255},     {0, 128, 0},   {255, 0, 0},     {255, 0, 0},     {255, 0, 255},
    {128, 0, 0},     {192, 192, 192}, {128, 128, 128}, {0, 0, 255},   {0, 128, 0},     {0, 0, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
}};

// A carriage's sensor thresholds: left end, first window (from, to), second
// window (from, to), right end.
using Seuils = std::array<std::int32_t, 6>;

struct Synoptique {
    std::array<TObjet, NbObjets> Objets{};
    // Index of the last record in use; -1 when there is none.
    std::int32_t DernierObjet = -1;
    std::array<Seuils, NbObjets> SeuilsChariot{};
    // Inputs that no drawn sensor drives, left to the control desk.
    std::array<bool, NbEntrees> EntreeLibre = [] {
        std::array<bool, NbEntrees> t{};
        t.fill(true);
        return t;
    }();

    int ObjetCourant = AucunObjet, ObjetSurvole = AucunObjet;
    bool ModeEdition = false, Deplacement = false, FenetreSynoptiqueOuverte = false, FondParCycle = false;

    // The decoded background, empty when there is none. The snapshot of the
    // drawing surface belongs to the window.
    Image ImageFond;
    std::string NomAnimation, NomFond;
    std::filesystem::path FichierFond;
    // First 12 characters of the sequence's path; empty while none was opened.
    std::string NomSequence;

    bool ProtectionDeclenchee = false;
    // Seconds clock when an actuator first pushed against an end; 0 = not timing.
    std::uint16_t DebutButee = 0;
};

// The bindings of the object lie inside their tables and its kind acts (a
// door needs mode 0 or 1). Any other object is inert: it neither moves, nor
// writes an input, nor drives a sensor.
bool ObjetValide(const TObjet& o);

// A lamp is lit: its output on (Option5 = 0) or its step active (Option5 = 1).
bool VoyantAllume(const TObjet& o, const Memoire& m);

}  // namespace korvel
