#pragma once
// Undo and redo of the program's edits. The history keeps pictures of the
// edited tables: the Ladder pages, the equations and constant words, the
// block parameters, the chart, the labels and the process objects. A picture
// shares with the one before it every table or page that did not change, so a
// step costs what it touched. Both front ends note a step after each user
// action; a note that finds nothing changed records nothing.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>

#include "base/Resultat.h"
#include "ladder/Labels.h"
#include "runtime/Grafcet.h"
#include "runtime/Memoire.h"
#include "synoptic/Objets.h"

namespace korvel {

struct Application;

// At least this many steps can be undone.
inline constexpr std::size_t NbAnnulationsMax = 100;

template <typename T>
using Partage = std::shared_ptr<const T>;

struct ClicheEdition {
    std::array<Partage<TPageLadder>, 3 * NbPagesMax> Pages;
    Partage<std::array<TEquation, NbEquations>> Equations;
    Partage<std::array<std::int32_t, NbMotsConstants>> MotsConstants;
    Partage<std::array<TParamTempo, NbTempos>> ParamTempos;
    Partage<std::array<TParamCompteur, NbCompteurs>> ParamCompteurs;
    Partage<TableGrafcet<TCaseGrafcet>> Chart;
    Partage<TableLabels> Labels;
    Partage<std::array<TObjet, NbObjets>> Objets;
    Partage<std::array<Seuils, NbObjets>> SeuilsChariot;
    Partage<std::array<bool, NbEntrees>> EntreeLibre;
    std::int32_t DernierObjet = -1;

    bool operator==(const ClicheEdition&) const = default;
};

struct Historique {
    // The tables as the last note saw them, and the steps either side.
    ClicheEdition present;
    std::deque<ClicheEdition> annulations, retablissements;
    // A note saw RUN: the next one in STOP takes the tables as they stand.
    bool runVu = false;
};

// Forgets every step: the program as it stands is where undo stops. New,
// open, the link and transfers call it.
void ViderHistorique(Application& app);
// After a user action: when the edited tables changed since the last note,
// the change becomes one step (the oldest step beyond the limit is dropped)
// and what was undone can no longer be redone. Nothing is noted in RUN or
// while an entry, a Ladder or chart drag or an object drag is under way; the
// first note in STOP after RUN recalibrates, as RecalerHistorique.
void NoterEdition(Application& app);
// After a RUN: what the scans wrote in the edited tables (cell states, the
// objects' motion) is taken as it stands, without a step.
void RecalerHistorique(Application& app);
// Undo and redo one step, in STOP only; the program counts as changed, the
// scan decodes it again, and the editors show the page the step touched.
Resultat AnnulerEdition(Application& app);
Resultat RetablirEdition(Application& app);

}  // namespace korvel
