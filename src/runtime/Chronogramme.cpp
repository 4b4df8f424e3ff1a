/*
 * Parses the operand texts to record, lists the operands a program names, and runs the recording
 * ring. Demarrer allocates three parallel arrays of Capacite rows. Enregistrer writes one row per
 * scan at total_ % Capacite, and Position maps a kept index (0 is the oldest) back to a row. Times
 * are kept increasing across midnight through jours_, and debutRun_ marks the first sample of the
 * latest RUN, for Chercher and DebutDernierRun.
 */
#include "runtime/Chronogramme.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "base/Horloge.h"
#include "runtime/Automate.h"

namespace korvel {

Resultat AnalyserTraces(const std::vector<std::string>& textes, std::vector<Operande>& traces) {
    if (textes.empty()) return Resultat::Echec("au moins un opérande attendu");
    if (textes.size() > Chronogramme::NbTracesMax)
        return Resultat::Echec(std::to_string(Chronogramme::NbTracesMax) + " opérandes au plus");
    // Parsing goes into a local vector and is assigned only when every text is valid, so a failure
    // leaves the caller's traces as they were.
    std::vector<Operande> lues(textes.size());
    for (std::size_t i = 0; i < textes.size(); ++i)
        if (!AnalyserOperande(textes[i], lues[i])) return Resultat::Echec("opérande invalide « " + textes[i] + " »");
    traces = std::move(lues);
    return {};
}

std::vector<std::string> OperandesDuProgramme(const Automate& a) {
    std::vector<Operande> vus;
    const auto ajouter = [&vus](const std::string& texte) {
        Operande o;
        if (!AnalyserOperande(texte, o)) return;
        // Numbers are constants: no trace.
        const char c = o.texte[0];
        // A Valeur operand is kept unless its text starts with 'H' or a digit; every other genre
        // is always kept.
        if (o.genre != Genre::Valeur || (c != 'H' && !std::isdigit(static_cast<unsigned char>(c)))) vus.push_back(o);
    };
    for (const Magasin m : {Magasin::Maitre, Magasin::Etapes, Magasin::Recept})
        for (const TPageLadder& page : a.progs.Store(m).Pages)
            for (const auto& colonne : page.Cases)
                for (const TCaseLadder& c : colonne) {
                    const std::string texte(c.Operande.vue());
                    const bool contactOuBobine = c.Type == ContactOuvert || c.Type == ContactFerme ||
                                                 (c.Type >= Bobine && c.Type <= BobineJ);
                    if (contactOuBobine) ajouter(texte);
                    if (c.Type == TempoTete)
                        for (const char* s : {",D", ",R", ",V"}) ajouter(texte + s);
                    if (c.Type == CompteurR)
                        for (const char* s : {",D", ",E", ",F", ",V"}) ajouter(texte + s);
                }
    for (const TEquation& e : a.mem.Equations)
        for (const auto* t : {&e.Operande1, &e.Operande2, &e.Destination}) ajouter(std::string(t->vue()));
    for (int n = 0; n < NbEtapes; ++n)
        if (a.mem.Etapes[n].Utilise) ajouter("X" + std::to_string(n));
    const auto cle = [](const Operande& o) { return std::tie(o.genre, o.n, o.j, o.suffixe, o.texte); };
    // The key ends with the text, so equal operands sort next to each other and the adjacent-text
    // check below keeps one of each.
    std::sort(vus.begin(), vus.end(), [&cle](const Operande& x, const Operande& y) { return cle(x) < cle(y); });
    std::vector<std::string> textes;
    for (const Operande& o : vus)
        if (textes.empty() || textes.back() != o.texte) textes.push_back(o.texte);
    return textes;
}

void Chronogramme::Demarrer(std::vector<Operande> traces) {
    // Arreter resets the whole object, so total_, jours_, origine_ and debutRun_ restart from
    // zero.
    Arreter();
    traces_ = std::move(traces);
    temps_.assign(Capacite, 0);
    cycles_.assign(Capacite, 0);
    // Values are stored row by row, one value per trace in each row; with 32 traces that is 3 200
    // 000 values.
    valeurs_.assign(Capacite * traces_.size(), 0);
}

void Chronogramme::Arreter() {
    *this = Chronogramme();
}

void Chronogramme::Enregistrer(const Automate& a) {
    if (traces_.empty()) return;
    std::int64_t t = Millisecondes(EchantillonAffichage(a)) + jours_;
    if (total_ == 0) {
        origine_ = t;
    } else {
        // Past midnight the time of day starts again from 0.
        const std::int64_t avant = Temps(Taille() - 1);
        // A drop of more than half a day means a midnight was passed. With the last sample at
        // MsParJour − 1000 and a new time of 500, 500 is below that threshold, so a day is added
        // to this sample and to every later one.
        if (t < avant - HorlogeVirtuelle::MsParJour / 2) {
            jours_ += HorlogeVirtuelle::MsParJour;
            t += HorlogeVirtuelle::MsParJour;
        }
        // A scan number that does not grow means RUN was entered again, so this sample starts the
        // new run.
        if (a.NumeroCycle <= Cycle(Taille() - 1)) debutRun_ = total_;
    }
    // Scan 1 also marks the start, which covers the very first sample, since the check above is
    // skipped for it.
    if (a.NumeroCycle == 1) debutRun_ = total_;
    const std::size_t p = static_cast<std::size_t>(total_ % Capacite);
    temps_[p] = t;
    cycles_[p] = a.NumeroCycle;
    std::int32_t* v = &valeurs_[p * traces_.size()];
    for (const Operande& o : traces_) *v++ = static_cast<std::int32_t>(Lire(a, o));
    ++total_;
}

std::ptrdiff_t Chronogramme::Chercher(std::int64_t t) const {
    // Times grow: the first sample after t, by halves.
    std::size_t bas = 0, haut = Taille();
    while (bas < haut) {
        const std::size_t milieu = bas + (haut - bas) / 2;
        if (Temps(milieu) <= t) bas = milieu + 1;
        else haut = milieu;
    }
    // This is an upper-bound search. For times 10, 20, 30 and t = 25, bas ends at 2, so index 1 is
    // returned; for t = 5 it returns −1.
    return static_cast<std::ptrdiff_t>(bas) - 1;
}

std::size_t Chronogramme::DebutDernierRun() const {
    // plusAncien counts the samples already overwritten. With total_ 150 000 and 100 000 kept, it
    // is 50 000, so a run that started at sample 120 000 begins at kept index 70 000.
    const std::uint64_t plusAncien = total_ - Taille();
    return debutRun_ < plusAncien ? 0 : static_cast<std::size_t>(debutRun_ - plusAncien);
}

}  // namespace korvel
