/*
 * Keeps undo and redo as pictures of the edited tables. Photographier walks every table through
 * Parcourir and keeps the previous picture's pointer for each table that compares equal, so an
 * unchanged table costs nothing and compares equal by pointer. NoterEdition pushes the present
 * picture onto the undo deque and clears redo. Passer moves the present across the two deques, and
 * Restaurer copies a picture back into the tables. runVu makes the first note after RUN
 * recalibrate instead of recording a step.
 */
#include "app/Historique.h"

#include <cstring>
#include <type_traits>

#include "app/Application.h"
#include "grafcet/Edition.h"

namespace korvel {

namespace {

// Tables without padding compare as bytes, the others field by field.
template <typename T>
bool Egal(const T& a, const T& b) {
    // Without padding bytes, byte equality is value equality. Other types fall back to their own
    // operator==.
    if constexpr (std::has_unique_object_representations_v<T>) return std::memcmp(&a, &b, sizeof(T)) == 0;
    else return a == b;
}

// A table's picture: the previous one while the table is unchanged, else a copy.
template <typename T>
Partage<T> Prendre(const T& table, const Partage<T>& avant) {
    // Returning the same pointer is what lets ClicheEdition's defaulted == see this table as
    // unchanged. A fresh copy would always compare unequal.
    if (avant && Egal(*avant, table)) return avant;
    return std::make_shared<const T>(table);
}

// Calls f(picture, previous picture, table) for every table the history keeps.
template <typename Cliche, typename F>
void Parcourir(Application& app, Cliche& c, const ClicheEdition& avant, F f) {
    for (int s = 0; s < 3; ++s) {
        TProgLadder& store = app.automate.progs.Store(static_cast<Magasin>(s));
        for (int p = 0; p < NbPagesMax; ++p) {
            // Pages are laid out store by store. For example, store 1, page 2 sits at NbPagesMax +
            // 2.
            const std::size_t i = static_cast<std::size_t>(s * NbPagesMax + p);
            f(c.Pages[i], avant.Pages[i], store.Pages[static_cast<std::size_t>(p)]);
        }
    }
    Memoire& m = app.automate.mem;
    f(c.Equations, avant.Equations, m.Equations);
    f(c.MotsConstants, avant.MotsConstants, m.MotsConstants);
    f(c.ParamTempos, avant.ParamTempos, m.ParamTempos);
    f(c.ParamCompteurs, avant.ParamCompteurs, m.ParamCompteurs);
    f(c.Chart, avant.Chart, app.automate.graf.GrafcetTab);
    f(c.Labels, avant.Labels, app.labels);
    Synoptique& s = app.synoptique;
    f(c.Objets, avant.Objets, s.Objets);
    f(c.SeuilsChariot, avant.SeuilsChariot, s.SeuilsChariot);
    f(c.EntreeLibre, avant.EntreeLibre, s.EntreeLibre);
}

ClicheEdition Photographier(Application& app, const ClicheEdition& avant) {
    ClicheEdition c;
    // With an empty previous picture, as ViderHistorique passes, every table is copied.
    Parcourir(app, c, avant, [](auto& cliche, const auto& precedent, const auto& table) { cliche = Prendre(table, precedent); });
    c.DernierObjet = app.synoptique.DernierObjet;
    return c;
}

// The editors turn to the first page the step changed: the Ladder page of
// each store, the chart page.
void MontrerChangement(Application& app, const ClicheEdition& avant, const ClicheEdition& apres) {
    // Maps store s to its editor section. PageCourante is indexed by section minus one, so stores
    // 0, 1 and 2 set slots 0, 2 and 3.
    constexpr std::array<int, 3> section{1, 3, 4};
    for (int s = 0; s < 3; ++s)
        for (int p = 0; p < NbPagesMax; ++p) {
            const std::size_t i = static_cast<std::size_t>(s * NbPagesMax + p);
            // Shared pages compare equal by pointer. Only the first changed page of each store is
            // shown.
            if (avant.Pages[i] == apres.Pages[i]) continue;
            app.editeur.PageCourante[static_cast<std::size_t>(section[static_cast<std::size_t>(s)] - 1)] = p + 1;
            break;
        }
    // The same chart pointer means the chart did not change. Otherwise its pages are compared by
    // value to find the first one that changed.
    if (avant.Chart == apres.Chart) return;
    for (int p = 0; p < GrafNbPages; ++p)
        if (!Egal((*avant.Chart)[static_cast<std::size_t>(p)], (*apres.Chart)[static_cast<std::size_t>(p)])) {
            app.editeurGrafcet.PageGrafcet = p + 1;
            return;
        }
}

void Restaurer(Application& app, const ClicheEdition& c) {
    // The picture is passed as its own previous one because the lambda ignores it. Each shared
    // table is copied back into the live table.
    Parcourir(app, c, c, [](const auto& cliche, const auto&, auto& table) { table = *cliche; });
    Synoptique& s = app.synoptique;
    s.DernierObjet = c.DernierObjet;
    // Objects past the restored last index no longer exist, so a selection or hover on them is
    // dropped.
    if (s.ObjetCourant > s.DernierObjet) s.ObjetCourant = AucunObjet;
    if (s.ObjetSurvole > s.DernierObjet) s.ObjetSurvole = AucunObjet;
    Automate& a = app.automate;
    ProgrammeModifie(a);
    // The chart's step and transition marks and the proposed numbers follow the chart.
    ReconstruireNumeros(a, app.editeurGrafcet);
    app.editeur.EtatsVisibles = false;
    app.Modifiee = true;
}

bool EditionEnCours(const Application& app) {
    return app.editeur.SaisieOuverte || app.editeur.Glisser.deplace || app.editeurGrafcet.leve ||
           app.synoptique.Deplacement;
}

// Moves one step from one side of the present to the other.
Resultat Passer(Application& app, bool retablir) {
    if (app.automate.mem.EnRun) return Resultat::Echec("Impossible en mode RUN : passez en STOP pour annuler ou rétablir");
    // An edit that was not noted yet is a step of its own.
    NoterEdition(app);
    Historique& h = app.historique;
    std::deque<ClicheEdition>& depart = retablir ? h.retablissements : h.annulations;
    std::deque<ClicheEdition>& arrivee = retablir ? h.annulations : h.retablissements;
    if (depart.empty()) return Resultat::Echec(retablir ? "Rien à rétablir" : "Rien à annuler");
    // The present goes to the other side, and the newest picture on this side becomes the present.
    arrivee.push_back(std::move(h.present));
    h.present = std::move(depart.back());
    depart.pop_back();
    Restaurer(app, h.present);
    // arrivee.back() is the picture just left, compared against the one restored.
    MontrerChangement(app, arrivee.back(), h.present);
    return {};
}

}  // namespace

void ViderHistorique(Application& app) {
    Historique& h = app.historique;
    h.annulations.clear();
    h.retablissements.clear();
    h.present = Photographier(app, ClicheEdition{});
    h.runVu = false;
}

void NoterEdition(Application& app) {
    Historique& h = app.historique;
    if (app.automate.mem.EnRun) h.runVu = true;
    if (app.automate.mem.EnRun || EditionEnCours(app)) return;
    // The first note in STOP after a RUN takes the tables as the scans left them, without a step.
    if (h.runVu) return RecalerHistorique(app);
    ClicheEdition c = Photographier(app, h.present);
    if (c == h.present) return;
    h.annulations.push_back(std::move(h.present));
    // Beyond NbAnnulationsMax steps, the oldest one is dropped.
    if (h.annulations.size() > NbAnnulationsMax) h.annulations.pop_front();
    h.present = std::move(c);
    h.retablissements.clear();
}

void RecalerHistorique(Application& app) {
    Historique& h = app.historique;
    h.present = Photographier(app, h.present);
    h.runVu = false;
}

Resultat AnnulerEdition(Application& app) { return Passer(app, false); }
Resultat RetablirEdition(Application& app) { return Passer(app, true); }

}  // namespace korvel
