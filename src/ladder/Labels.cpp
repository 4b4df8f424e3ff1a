/*
 * Commits and checks the label table's and constant words' cells: moving and finding rows, the
 * typed checks behind the parameter window's cells, the hex and binary readouts of a constant, and
 * the binding of every store's contacts and coils to their label rows once the table is closed.
 */
#include "ladder/Labels.h"

#include <algorithm>
#include <cctype>

#include "ladder/Editeur.h"
#include "runtime/Automate.h"
#include "base/Messages.h"
#include "base/Nombres.h"
#include "ladder/Syntaxe.h"

namespace korvel {

void TableLabels::DeplacerLigne(int de, int vers) {
    if (de < 1 || de > NbLignes || vers < 1 || vers > NbLignes || de == vers) return;
    auto debut = lignes_.begin();
    // Rotating the span brings row de to vers: with de 2 and vers 5, row 2 becomes row 5 and rows
    // 3 to 5 move up one.
    if (de < vers) std::rotate(debut + de - 1, debut + de, debut + vers);
    else std::rotate(debut + vers - 1, debut + de - 1, debut + de);
}

int TableLabels::LigneLibre() const {
    for (int r = 1; r <= NbLignes; ++r) {
        const LigneLabel& l = lignes_[r - 1];
        if (l.Adresse.empty() && l.Label.empty() && l.Commentaire.empty()) return r;
    }
    return 0;
}

std::optional<std::string> AdresseLabel(std::string_view texte) {
    std::string t(texte);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::toupper(c); });
    // An empty text skips the check, so clearing the column is always accepted.
    if (!t.empty() && !VerifierAdresse(t, 1).acceptee) return std::nullopt;
    return t;
}

std::string CouperLabel(std::string_view texte) { return std::string(texte.substr(0, 5)); }

std::optional<std::int32_t> ValeurConstante(std::string_view texte) {
    const auto v = EntierSaisi(texte);
    // The range takes both the signed and the unsigned 16-bit readings of a word.
    if (!v || *v < -32768 || *v > 65535) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

std::string TexteHexa(std::int32_t v) {
    static const char chiffres[] = "0123456789ABCDEF";
    // Only the low 16 bits are shown, so -1 gives FFFF and 255 gives 00FF.
    const auto u = static_cast<std::uint32_t>(v) & 0xFFFFu;
    std::string t(4, '0');
    for (int i = 0; i < 4; ++i) t[i] = chiffres[(u >> (12 - 4 * i)) & 0xFu];
    return t;
}

std::string TexteBinaire(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v) & 0xFFFFu;
    std::string t;
    for (int i = 15; i >= 0; --i) {
        t += (u >> i) & 1u ? '1' : '0';
        // A blank follows every fourth bit except the last, so 5 gives 0000 0000 0000 0101.
        if (i % 4 == 0 && i > 0) t += ' ';
    }
    return t;
}

const std::string& SaisirAdresseLabel(TableLabels& t, Messages& m, int r, std::string_view texte) {
    std::string& adresse = t.Ligne(r).Adresse;
    const auto a = AdresseLabel(texte);
    if (!a) m.MessageErreur("adrsse invalide");
    // A refused text empties the address rather than keeping the old one.
    adresse = a.value_or(std::string());
    return adresse;
}

const std::string& SaisirLabel(TableLabels& t, int r, std::string_view texte) {
    return t.Ligne(r).Label = CouperLabel(texte);
}

void SaisirCommentaire(TableLabels& t, int r, std::string_view texte) { t.Ligne(r).Commentaire = texte; }

std::int32_t SaisirConstante(Memoire& m, Messages& messages, int n, std::string_view texte) {
    std::int32_t& mot = m.MotsConstants[n];
    if (const auto v = ValeurConstante(texte)) mot = *v;
    else messages.MessageErreur("valeur invalide : un mot constant vaut de -32768 à 65535");
    return mot;
}

void RelierTousLesLabels(Automate& a, EditeurLadder& editeur, const TableLabels& labels) {
    ProgrammesLadder& p = a.progs;
    // The step and receptivity stores are bound only with Grafcet; the main store always is.
    if (a.mem.AvecGrafcet) {
        RelierLabels(p.ProgEtapes, labels);
        RelierLabels(p.ProgRecept, labels);
    }
    RelierLabels(p.ProgMaitre, labels);
    // Labels show under the cells as soon as the table gives one.
    editeur.AfficherLabels = false;
    for (int r = 1; r <= TableLabels::NbLignes; ++r) editeur.AfficherLabels |= !labels.Ligne(r).Label.empty();
    editeur.ProgCourant = Magasin::Maitre;
}

}  // namespace korvel
