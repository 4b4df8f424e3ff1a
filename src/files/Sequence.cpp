/*
 * Reads and writes the synoptic sequence file, a CR LF text whose lines starting with '*' are
 * remarks: the animation and background names, the object count, each object's name and twelve
 * numbers, then optional "[Pupitre]" and "[Labels]" sections. LireSequence parses everything into
 * a separate Sequence and loads the background JPEG before InstallerSequence touches the
 * synoptique, desk and label table, so a failing file leaves them as they were. CoderSequence
 * writes the same layout, always with both sections, in the order AnalyserSequence expects.
 */
#include "files/Sequence.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/Reglages.h"
#include "base/Messages.h"
#include "files/FichierApplication.h"
#include "base/Nombres.h"

namespace korvel {

namespace {

// The file's lines, CR LF or LF ended.
class Lignes {
public:
    explicit Lignes(std::string_view texte) : texte_(texte) {}

    // Returns every line, remarks included, and advances numero_, so after a read Numero() is the
    // 1-based number of the line just taken; a final line without LF still counts.
    bool Brute(std::string_view& l) {
        if (pos_ >= texte_.size()) return false;
        std::size_t fin = texte_.find('\n', pos_);
        if (fin == std::string_view::npos) fin = texte_.size();
        l = texte_.substr(pos_, fin - pos_);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        pos_ = fin + 1;
        ++numero_;
        return true;
    }
    // The next line that is not a comment.
    bool Valeur(std::string_view& l) {
        // An empty line counts as a value; only a leading '*' makes a remark.
        while (Brute(l))
            if (l.empty() || l[0] != '*') return true;
        return false;
    }
    // The first word of the next value line: its characters before the
    // first blank, at most five.
    bool Nombre(std::int32_t& v) {
        std::string_view l;
        if (!Valeur(l)) return false;
        // Takes at most five characters before the first blank, so "12345678" passes "12345" and
        // "7 vitesse" passes "7".
        v = LireEntier(l.substr(0, std::min<std::size_t>(l.find(' '), 5)));
        return true;
    }
    // Goes to just after the first line that begins with the text.
    bool Chercher(std::string_view debut) {
        // Restarts from the top of the text, so sections are found wherever they lie and in either
        // order.
        pos_ = 0;
        numero_ = 0;
        for (std::string_view l; Brute(l);)
            if (l.starts_with(debut)) return true;
        return false;
    }
    int Numero() const { return numero_; }

private:
    std::string_view texte_;
    std::size_t pos_ = 0;
    int numero_ = 0;
};

// The message names the last line read before the text ran out.
Resultat Tronque(const Lignes& l) {
    return Resultat::Echec("fichier tronqué : valeur attendue après la ligne " + std::to_string(l.Numero()));
}

}  // namespace

Resultat AnalyserSequence(std::string_view octets, std::int32_t A, Sequence& lu) {
    // A NUL byte anywhere rejects the file as not text.
    if (octets.find('\0') != std::string_view::npos) return Resultat::Echec("ce n'est pas un fichier texte");
    Lignes f(octets);
    std::string_view texte;
    if (!f.Valeur(texte)) return Tronque(f);
    lu.NomAnimation = std::string(texte);
    if (!f.Valeur(texte)) return Tronque(f);
    // The background name is cut to 255 characters, while the animation name is kept whole.
    lu.NomFond = std::string(texte.substr(0, 255));
    std::int32_t nombre = 0;
    if (!f.Nombre(nombre)) return Tronque(f);
    if (nombre < 0) return Resultat::Echec("nombre d'objets négatif, ligne " + std::to_string(f.Numero()));
    // Counts above NbObjets are cut down; DernierObjet is the last object's index, -1 for a count
    // of 0, and objects past it keep the values already in lu.
    lu.DernierObjet = std::min(nombre, NbObjets) - 1;
    for (int i = 0; i <= lu.DernierObjet; ++i) {
        TObjet& o = lu.Objets[i];
        if (!f.Valeur(texte)) return Tronque(f);
        o.Nom.affecter(texte);
        // The twelve numbers follow the name, one per value line, in the same order CoderSequence
        // writes them.
        for (std::int32_t* champ : {&o.TypeObjet, &o.Vitesse, &o.Couleur, &o.PosX, &o.PosY, &o.Taille, &o.Adresse1,
                                    &o.Adresse2, &o.Adresse3, &o.Adresse4, &o.Option5, &o.Option6})
            if (!f.Nombre(*champ)) return Tronque(f);
        // The countdown starts at the object's speed times A, the animation speed passed in, e.g.
        // 3 × 2 = 6, and the states are cleared.
        o.Decompte = o.Vitesse * A;
        o.Etat1 = o.Etat2 = o.Prec1 = o.Prec2 = 0;
    }
    // Without a [Pupitre] line AvecPupitre is false and the desk values in lu are left untouched.
    lu.AvecPupitre = f.Chercher("[Pupitre]");
    if (lu.AvecPupitre)
        for (std::int32_t& v : lu.Pupitre)
            if (!f.Nombre(v)) return Tronque(f);
    // The table is emptied even when no [Labels] section follows, so such a file installs an empty
    // table.
    lu.labels.ViderLabels();
    if (!f.Chercher("[Labels]")) return {};
    while (f.Valeur(texte)) {
        // Lines starting with '[', such as "[Fin du fichier]", are skipped rather than read as
        // label numbers.
        if (texte.starts_with("[")) continue;
        const std::int32_t n = LireEntier(texte.substr(0, std::min<std::size_t>(texte.find(' '), 5)));
        if (n < 0 || n >= TableLabels::NbLignes)
            return Resultat::Echec("numéro de label hors de 0 à 126, ligne " + std::to_string(f.Numero()));
        // Label n goes to row n + 1, matching CoderSequence, which writes row r as r - 1.
        LigneLabel& ligne = lu.labels.Ligne(n + 1);
        for (std::string* colonne : {&ligne.Adresse, &ligne.Label, &ligne.Commentaire}) {
            // The three columns are read raw, so an empty or '*'-starting address, label or
            // comment is kept as text.
            if (!f.Brute(texte)) return Tronque(f);
            *colonne = std::string(texte);
        }
    }
    return {};
}

Fond ResoudreFond(std::string_view nomFond, const std::filesystem::path& dossierSequences) {
    Fond fond;
    // A name of "/" means no background, and the returned Fond keeps its defaults.
    if (nomFond == "/") return fond;
    fond.aucun = false;
    // A leading '#' clears parCycle and is dropped from the name.
    fond.parCycle = !nomFond.starts_with("#");
    std::string nom(fond.parCycle ? nomFond : nomFond.substr(1));
    // Names written on Windows separate folders with "\".
    std::replace(nom.begin(), nom.end(), '\\', '/');
    const std::string construit = (dossierSequences / nom).string();
    // An extension is a '.' fourth from the end, e.g. "usine.bmp"; such a name is used as written,
    // while "usine" becomes dossierSequences/usine.jpg.
    const bool extension = construit.size() >= 4 && construit[construit.size() - 4] == '.';
    fond.fichier = extension ? std::filesystem::path(nom) : std::filesystem::path(construit + ".jpg");
    return fond;
}

Resultat LireSequence(const ContenuSequence& app, const std::filesystem::path& nom) {
    const auto echec = [&](const std::string& texte) {
        return Resultat::Echec("fichier séquence « " + nom.string() + " » : " + texte);
    };
    // 4 << 20 is 4 194 304 bytes.
    constexpr std::uintmax_t TailleMax = 4u << 20;  // far beyond any sequence
    std::error_code e;
    const std::uintmax_t taille = std::filesystem::file_size(nom, e);
    std::ifstream f(nom, std::ios::binary);
    // A size error and an open failure give the same message.
    if (e || !f) return echec("introuvable ou illisible");
    if (taille > TailleMax) return echec("fichier trop gros");
    const std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) return echec("introuvable ou illisible");

    Sequence lu;
    // Starting from the current objects means slots past the file's count keep what the synoptique
    // already holds.
    lu.Objets = app.synoptique.Objets;
    if (const Resultat r = AnalyserSequence(octets, app.reglages.VitesseAnimation, lu); !r.ok) return echec(r.message);
    const Fond fond = ResoudreFond(lu.NomFond, app.reglages.DossierSequences);
    Image image;
    if (!fond.aucun)
        if (const Resultat r = LireJpeg(fond.fichier, image); !r.ok) return r;
    InstallerSequence(app, lu, fond, std::move(image));
    return {};
}

void InstallerSequence(const ContenuSequence& app, Sequence& lu, const Fond& fond, Image image) {
    Synoptique& s = app.synoptique;
    // FondParCycle changes only when there is a background; without one it keeps its previous
    // value.
    s.FichierFond = fond.fichier;
    s.ImageFond = std::move(image);
    if (!fond.aucun) s.FondParCycle = fond.parCycle;
    s.NomAnimation = std::move(lu.NomAnimation);
    s.NomFond = std::move(lu.NomFond);
    s.Objets = lu.Objets;
    s.DernierObjet = lu.DernierObjet;
    // The desk is prepared while the label table is still empty, then bound.
    app.labels.ViderLabels();
    if (lu.AvecPupitre) {
        PreparerPupitre(app.pupitre, app.labels, app.memoire);
        // Controls are numbered from 1, each bound to the number read at index k - 1.
        for (int k = 1; k <= NbControles; ++k) LierControle(app.pupitre, k, lu.Pupitre[k - 1]);
    } else {
        PupitreParDefaut(app.pupitre);
    }
    // The read labels replace the emptied table only after the desk is set up.
    app.labels = lu.labels;
}

std::string CoderSequence(const ContenuSequence& app) {
    const Synoptique& s = app.synoptique;
    std::string t;
    const auto ligne = [&t](std::string_view l) {
        t += l;
        t += "\r\n";
    };
    const auto nombre = [&](std::int32_t v) { ligne(std::to_string(v)); };
    // Remark lines start with '*', which Valeur skips on reading.
    ligne("* Fichier sequence synoptique anim\xE9");
    ligne("* Korvel, simulateur d'automate programmable");
    ligne("* Nom de l'animation");
    ligne(s.NomAnimation);
    ligne("* Nom du fond ecram type .bmp");
    ligne(s.NomFond);
    ligne("* Nombre d'objet");
    // The count is clamped to 0 through NbObjets, so a DernierObjet of -1 writes 0 and no objects.
    const int n = std::clamp(s.DernierObjet + 1, 0, NbObjets);
    nombre(n);
    for (int i = 0; i < n; ++i) {
        const TObjet& o = s.Objets[i];
        ligne("* Objet " + std::to_string(i + 1));
        ligne(o.Nom.vue());
        for (std::int32_t v : {o.TypeObjet, o.Vitesse, o.Couleur, o.PosX, o.PosY, o.Taille, o.Adresse1, o.Adresse2,
                               o.Adresse3, o.Adresse4, o.Option5, o.Option6})
            nombre(v);
    }
    ligne("[Pupitre]");
    // Each control's input is written, so a saved file always has a desk section.
    for (const ControlePupitre& c : app.pupitre.Controles) nombre(c.Entree);
    ligne("[Labels]");
    for (int r = 1; r <= TableLabels::NbLignes; ++r) {
        const LigneLabel& l = app.labels.Ligne(r);
        // Rows with an empty address are left out; on reading, the emptied table gives them back
        // empty.
        if (l.Adresse.empty()) continue;
        nombre(r - 1);
        ligne(l.Adresse);
        ligne(l.Label);
        ligne(l.Commentaire);
    }
    // The end marker starts with '[', so the reader's label loop skips it.
    ligne("[Fin du fichier]");
    return t;
}

Resultat EcrireSequence(const ContenuSequence& app, const std::filesystem::path& nom) {
    const std::string t = CoderSequence(app);
    return EcrireFichierSur(nom, {reinterpret_cast<const std::uint8_t*>(t.data()), t.size()});
}

}  // namespace korvel
