/*
 * Turns an application (equations, constant words, Grafcet grid and one or three ladder stores)
 * into the bytes of an application file and back, and writes files by replacing them whole.
 * CoderApplication fills one or three fixed-size records, records 2 and 3 copying record 1 around
 * their own store. DecoderApplication finds the layout from the size alone, reads the non-store
 * parts into a scratch ContenuFichier, checks everything including the stores in the raw bytes,
 * and only then overwrites the Automate. LireApplication adds the file reading; EcrireFichierSur
 * writes through a temporary file renamed over the target.
 */
#include "files/FichierApplication.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstddef>
#include <type_traits>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>

#include "runtime/Automate.h"

namespace korvel {

namespace {

// ---- writing ----

class Ecrivain {
public:
    // Advances a raw pointer with no end of its own; CoderApplication sizes the buffer for every
    // record before any write.
    explicit Ecrivain(std::uint8_t* p) : p_(p) {}
    void Octet(std::uint8_t v) { *p_++ = v; }
    void Entier(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        // Little-endian whatever the host: -2 is written FE FF FF FF.
        for (int i = 0; i < 4; ++i) Octet(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    template <std::size_t N>
    void Texte(const TexteCourt<N>& t) {
        // Copies the length byte and all N characters, stale bytes past the length included, so
        // each text takes N + 1 bytes and reads back identical.
        p_ = std::copy(t.octets.begin(), t.octets.end(), p_);
    }

private:
    std::uint8_t* p_;
};

// The stores lie in the file exactly as in memory: pages of 1028 bytes, cells
// of 20 with the preset little-endian at their end. They are copied whole.
static_assert(std::endian::native == std::endian::little, "the stores are copied as they lie");
// A change to any of these types' layouts stops compilation here rather than writing files in
// another layout.
static_assert(std::is_trivially_copyable_v<TProgLadder> && sizeof(TCaseLadder) == TailleCase &&
              offsetof(TCaseLadder, Preset) == 16 && sizeof(TPageLadder) == TaillePage &&
              offsetof(TPageLadder, Cases) == 28 && sizeof(TProgLadder) == TailleStore);

void EcrireStore(std::uint8_t* p, const TProgLadder& store) { std::memcpy(p, store.Pages.data(), TailleStore); }

// ---- reading ----

class Lecteur {
public:
    explicit Lecteur(const std::uint8_t* p) : p_(p) {}
    std::uint8_t Octet() { return *p_++; }
    std::int32_t Entier() {
        std::uint32_t u = 0;
        // Rebuilds the value low byte first; the signed cast turns FE FF FF FF back into -2.
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(Octet()) << (8 * i);
        return static_cast<std::int32_t>(u);
    }
    template <std::size_t N>
    void Texte(TexteCourt<N>& t) {
        // The length byte is taken as it is; Longueur checks it later, and TexteCourt's accessors
        // clamp it until then.
        std::copy(p_, p_ + t.octets.size(), t.octets.begin());
        p_ += t.octets.size();
    }

private:
    const std::uint8_t* p_;
};

// Overwrites a live store directly, so it is called only after DefautContenu has passed the file.
void LireStore(const std::uint8_t* p, TProgLadder& store) { std::memcpy(store.Pages.data(), p, TailleStore); }

// What a file holds besides its stores, read aside before it replaces the
// application; the stores are checked page by page in the file's bytes.
struct ContenuFichier {
    TexteCourt<1> Version, TailleMemoire;
    std::array<TEquation, NbEquations> Equations{};
    std::array<std::int32_t, NbMotsConstants> MotsConstants{};
    // Kept as the raw byte so that a value above 1 can be refused rather than read as true.
    std::uint8_t AvecGrafcet = 0;
    Grafcet graf;
    // Filled only for the current record size; a file of the older size leaves it 0.
    std::int32_t SignatureAppli = 0;
};

// The layout a file's size names: one or three records of either size.
struct Disposition {
    std::size_t taille;
    int nb;
};

// Tries the current size before the older one, each with one then three records; any other size,
// such as a truncated file, gives nullopt.
std::optional<Disposition> DispositionDeTaille(std::size_t octets) {
    for (std::size_t taille : {TailleEnregistrement, TailleEnregistrementAncien})
        for (int nb : {1, 3})
            if (octets == nb * taille) return Disposition{taille, nb};
    return std::nullopt;
}

// Reads the records of a layout; records 2 and 3 give only their store.
void LireDisposition(const std::uint8_t* r, Disposition d, ContenuFichier& c) {
    // Only the fields ahead of the stores are read, and only from record 1.
    Lecteur l(r);
    l.Texte(c.Version);
    l.Texte(c.TailleMemoire);
    for (TEquation& e : c.Equations) {
        l.Texte(e.Operande1);
        l.Texte(e.Operateur);
        l.Texte(e.Operande2);
        l.Texte(e.Destination);
    }
    for (std::int32_t& m : c.MotsConstants) m = l.Entier();
    c.AvecGrafcet = l.Octet();
    for (auto& page : c.graf.GrafcetTab)
        for (auto& colonne : page)
            for (TCaseGrafcet& g : colonne) {
                g.Nature = l.Octet();
                g.Numero = l.Octet();
                g.LiaisonGauche = l.Octet();
                g.LiaisonDroite = l.Octet();
                g.Convergence = l.Octet();
                g.Double = l.Octet();
                g.PageReseau = l.Octet();
            }
    // The signature comes from the last record: record 1 of a one-record file, record 3 of a
    // three-record file.
    if (d.taille == TailleEnregistrement) c.SignatureAppli = Lecteur(r + (d.nb - 1) * d.taille + OffsetSignature).Entier();
}

// ---- checking ----
// Each check tells what is wrong, or nothing: a file holds only what the
// editors can write, so anything else means a damaged file or another kind.
// A field's fault is a few plain values, put into words only when the file
// is refused: the checks run over every cell and element of a file.

struct Defaut {
    // quoi must point to a string that outlives the fault; every caller passes a literal.
    enum Genre : std::uint8_t { Aucun, Hors, Inconnu, Invalide, Longueur } genre = Aucun;
    const char* quoi = "";
    std::int64_t valeur = 0, max = 0;
    explicit operator bool() const { return genre != Aucun; }
};

// Example: Hors("présélection", 12000) reads "présélection hors limites (12000)"; Aucun gives an
// empty string.
std::string Texte(const Defaut& d) {
    const std::string quoi = d.quoi, v = std::to_string(d.valeur);
    switch (d.genre) {
        case Defaut::Hors: return quoi + " hors limites (" + v + ")";
        case Defaut::Inconnu: return quoi + " inconnu (" + v + ")";
        case Defaut::Invalide: return quoi + " invalide (" + v + ")";
        case Defaut::Longueur: return quoi + " de " + v + " caractères (" + std::to_string(d.max) + " au plus)";
        case Defaut::Aucun: break;
    }
    return {};
}

Defaut Hors(const char* quoi, std::int64_t v) { return {Defaut::Hors, quoi, v}; }
Defaut Inconnu(const char* quoi, std::int64_t v) { return {Defaut::Inconnu, quoi, v}; }

// A flag byte: 0 or 1.
Defaut Drapeau(std::uint8_t v, const char* quoi) {
    // 0 and 1 pass; 2 gives "invalide (2)".
    if (v <= 1) return {};
    return {Defaut::Invalide, quoi, v};
}

template <std::size_t N>
Defaut Longueur(const TexteCourt<N>& t, const char* quoi) {
    // Tests the raw length byte, not longueur(), which clamps to N and would hide an overlong
    // text.
    if (t.octets[0] <= N) return {};
    return {Defaut::Longueur, quoi, t.octets[0], N};
}

// A whole file's fault, with where it lies.
using Refus = std::optional<std::string>;

// The known cell types, looked up rather than compared: every cell of the
// three stores is checked, 7,500 of them.
constexpr std::array<bool, 256> TypesConnus = [] {
    // Built at compile time; any type byte from 0 to 255 indexes it directly, so DefautCase needs
    // no range test.
    std::array<bool, 256> connus{};
    for (int t = 0; t < 256; ++t)
        connus[static_cast<std::size_t>(t)] = t <= BobineJ || (t >= TempoTete && t <= CompteurCD) || t == Comparaison ||
                                              t == Operation || t == BobineTransition ||
                                              (t >= ComparaisonSuite && t <= OperationSuite2);
    return connus;
}();

Defaut DefautCase(const TCaseLadder& c) {
    const std::uint8_t t = c.Type;
    if (!TypesConnus[t]) return Inconnu("type de case", t);
    // One test for the usual case, the detail only for a damaged cell.
    if ((c.Etat | c.LiaisonHaut | c.LiaisonBas) > 1 || c.Operande.octets[0] > c.Operande.Max) {
        Defaut d = Drapeau(c.Etat, "état");
        if (!d) d = Drapeau(c.LiaisonHaut, "liaison haute");
        if (!d) d = Drapeau(c.LiaisonBas, "liaison basse");
        if (!d) d = Longueur(c.Operande, "opérande");
        return d;
    }
    // An empty cell skips the object checks, whatever its number fields hold.
    if (t == CaseVide) return {};
    // A contact or coil names an object of a table of at most 52 entries.
    const bool simple = (t >= ContactOuvert && t <= BobineJ && t != LiaisonH) || t == BobineTransition;
    if (simple && c.Numero >= NbEtapes) return Hors("numéro d'objet", c.Numero);
    // A label row, or 0 when none was looked up.
    if (simple && t != BobineTransition && c.Info > SansLabel) return Hors("ligne de label", c.Info);
    if (t >= TempoTete && t <= TempoBas && c.Numero >= NbTempos) return Hors("numéro de temporisation", c.Numero);
    if (t >= CompteurR && t <= CompteurCD && c.Numero >= NbCompteurs) return Hors("numéro de compteur", c.Numero);
    if ((t == Comparaison || t == Operation) && c.Numero >= NbEquations) return Hors("numéro d'équation", c.Numero);
    // Only the timer head carries a time-base code; presets, 0 to 9999, are checked only on the
    // timer head and on CompteurR.
    if (t == TempoTete && (c.Info < 'A' || c.Info > 'D')) return Inconnu("code de base de temps", c.Info);
    if ((t == TempoTete || t == CompteurR) && (c.Preset < 0 || c.Preset > 9999)) return Hors("présélection", c.Preset);
    return {};
}

// A record's store, checked cell by cell in the file's bytes: each piece is
// read into its own small value, never the whole page.
template <typename T>
T Piece(const std::uint8_t* octets) {
    // Copying into a local makes the check independent of where the piece falls in the buffer,
    // aligned or not.
    T t;
    std::memcpy(&t, octets, sizeof t);
    return t;
}

Refus DefautStore(const std::uint8_t* octets, std::string_view nom) {
    // Pages are numbered from 1 for the message; the byte offset uses p - 1.
    for (int p = 1; p <= NbPagesMax; ++p) {
        const std::uint8_t* page = octets + (p - 1) * TaillePage;
        const auto ou = [&] { return std::string(nom) + "page " + std::to_string(p); };
        using Label = decltype(TPageLadder::Label);
        using Commentaire = decltype(TPageLadder::Commentaire);
        Defaut d = Longueur(Piece<Label>(page + offsetof(TPageLadder, Label)), "label");
        if (!d) d = Longueur(Piece<Commentaire>(page + offsetof(TPageLadder, Commentaire)), "commentaire");
        // A page's label and comment are checked before any of its cells.
        if (d) return ou() + " : " + Texte(d);
        const std::uint8_t* cases = page + offsetof(TPageLadder, Cases);
        for (int i = 0; i < NbColonnes * NbLignes; ++i)
            if (const Defaut e = DefautCase(Piece<TCaseLadder>(cases + i * TailleCase)))
                return ou() + ", case (" + std::to_string(i / NbLignes + 1) + ", " + std::to_string(i % NbLignes + 1) +
                       ") : " + Texte(e);
    }
    return std::nullopt;
}

Defaut DefautElement(const TCaseGrafcet& g) {
    const std::uint8_t n = g.Nature;
    // Natures up to LienHaut, plus LienBas, are accepted; anything between or above is unknown.
    if (n > LienHaut && n != LienBas) return Inconnu("type d'élément", n);
    // One test for the usual case, the detail only for a damaged element.
    if ((g.LiaisonGauche | g.LiaisonDroite | g.Convergence | g.Double) > 1) {
        Defaut d = Drapeau(g.LiaisonGauche, "liaison gauche");
        if (!d) d = Drapeau(g.LiaisonDroite, "liaison droite");
        if (!d) d = Drapeau(g.Convergence, "indicateur de convergence");
        if (!d) d = Drapeau(g.Double, "indicateur de ligne double");
        return d;
    }
    // Step, transition and jump natures carry a number; only Transition is named as such in the
    // message.
    if (n >= EtapeInitiale && n <= SautVers && g.Numero > NumeroGrafcetMax)
        return Hors(n == Transition ? "numéro de transition" : "numéro d'étape", g.Numero);
    // SansPageReseau marks an element with no network page; any other value must be a page from 1
    // to NbPagesMax.
    if (n >= EtapeInitiale && n <= Transition && g.PageReseau != SansPageReseau &&
        (g.PageReseau < 1 || g.PageReseau > NbPagesMax))
        return Hors("page de réseau", g.PageReseau);
    return {};
}

// Checks in file order and returns only the first fault; r is the whole file, from which each
// store is reached at its offset in its record.
Refus DefautContenu(const ContenuFichier& c, Disposition d, const std::uint8_t* r) {
    Defaut e = Longueur(c.Version, "version");
    if (!e) e = Longueur(c.TailleMemoire, "taille mémoire");
    if (e) return "en-tête : " + Texte(e);
    for (std::size_t i = 0; i < c.Equations.size(); ++i) {
        const TEquation& q = c.Equations[i];
        e = Longueur(q.Operande1, "opérande 1");
        if (!e) e = Longueur(q.Operateur, "opérateur");
        if (!e) e = Longueur(q.Operande2, "opérande 2");
        if (!e) e = Longueur(q.Destination, "destination");
        if (e) return "équation " + std::to_string(i) + " : " + Texte(e);
    }
    if ((e = Drapeau(c.AvecGrafcet, "indicateur de Grafcet"))) return Texte(e);
    // Three records exactly when the Grafcet flag is 1, the same rule CoderApplication follows.
    if (c.AvecGrafcet && d.nb != 3) return "application avec Grafcet en un seul enregistrement";
    if (!c.AvecGrafcet && d.nb != 1) return "trois enregistrements pour une application sans Grafcet";
    // The grid is checked even without a Grafcet, since CoderApplication always writes it.
    for (int p = 1; p <= GrafNbPages; ++p)
        for (int col = 1; col <= GrafNbColonnes; ++col)
            for (int r = 1; r <= GrafNbLignes; ++r)
                if ((e = DefautElement(c.graf.Case(p, col, r))))
                    return "Grafcet page " + std::to_string(p) + ", case (" + std::to_string(col) + ", " +
                           std::to_string(r) + ") : " + Texte(e);
    Refus f = DefautStore(r + OffsetStore, "");
    // Record 2 holds the step actions' store and record 3 the receptivities', as CoderApplication
    // writes them.
    if (!f && d.nb == 3) f = DefautStore(r + d.taille + OffsetStore, "actions des étapes, ");
    if (!f && d.nb == 3) f = DefautStore(r + 2 * d.taille + OffsetStore, "réceptivités, ");
    if (f) return f;
    // A file of the older size reads a signature of 0, which passes.
    if (c.SignatureAppli < 0 || c.SignatureAppli > 9999) return Texte(Hors("signature", c.SignatureAppli));
    return std::nullopt;
}

// Turns a saving errno into French; an unlisted code shows its number.
std::string MessageSysteme(int erreur) {
    switch (erreur) {
        case ENOSPC: return "le disque est plein";
        case EDQUOT: return "le quota du disque est atteint";
        case EACCES:
        case EPERM: return "accès refusé";
        case ENOENT: return "le dossier n'existe pas";
        case EROFS: return "le support est en lecture seule";
        case EISDIR: return "c'est un dossier";
        case ENOTDIR: return "le chemin ne mène pas à un dossier";
        case ENAMETOOLONG: return "le nom est trop long";
        default: return "erreur système n° " + std::to_string(erreur);
    }
}

}  // namespace

std::vector<std::uint8_t> CoderApplication(const Automate& a, const EnTeteApplication& t) {
    // The buffer starts zeroed, so any byte no write below touches stays 0.
    const int nb = a.mem.AvecGrafcet ? 3 : 1;
    std::vector<std::uint8_t> octets(nb * TailleEnregistrement, 0);
    std::uint8_t* r = octets.data();
    Ecrivain e(r);
    // Two one-character header texts, the version and the memory size; the size keeps only '8' or,
    // for any other text, '2'.
    e.Octet(1);
    e.Octet('5');
    e.Octet(1);
    e.Octet(t.TailleMemoire.starts_with('8') ? '8' : '2');
    for (const TEquation& q : a.mem.Equations) {
        e.Texte(q.Operande1);
        e.Texte(q.Operateur);
        e.Texte(q.Operande2);
        e.Texte(q.Destination);
    }
    for (std::int32_t m : a.mem.MotsConstants) e.Entier(m);
    e.Octet(a.mem.AvecGrafcet ? 1 : 0);
    for (const auto& page : a.graf.GrafcetTab)
        for (const auto& colonne : page)
            for (const TCaseGrafcet& g : colonne) {
                e.Octet(g.Nature);
                e.Octet(g.Numero);
                e.Octet(g.LiaisonGauche);
                e.Octet(g.LiaisonDroite);
                e.Octet(g.Convergence);
                e.Octet(g.Double);
                e.Octet(g.PageReseau);
            }
    // Record 1 holds the master store.
    EcrireStore(r + OffsetStore, a.progs.ProgMaitre);
    // Written in record 1 after its store; the copies below carry it into records 2 and 3, and the
    // reader takes it from the last record.
    Ecrivain(r + OffsetSignature).Entier(t.SignatureAppli);
    if (nb == 3) {
        // Records 2 and 3 repeat record 1 around their own store.
        std::copy(r, r + TailleEnregistrement, r + TailleEnregistrement);
        std::copy(r, r + TailleEnregistrement, r + 2 * TailleEnregistrement);
        EcrireStore(r + TailleEnregistrement + OffsetStore, a.progs.ProgEtapes);
        EcrireStore(r + 2 * TailleEnregistrement + OffsetStore, a.progs.ProgRecept);
    }
    return octets;
}

namespace {

Resultat Invalide(const std::string& quoi) { return Resultat::Echec("fichier invalide : " + quoi); }

Resultat TailleInvalide(std::uintmax_t octets) {
    return Invalide("taille de " + std::to_string(octets) + " octets, ce n'est pas une application ou elle est tronquée");
}

}  // namespace

Resultat DecoderApplication(Automate& a, EnTeteApplication& t, std::span<const std::uint8_t> octets) {
    const std::optional<Disposition> d = DispositionDeTaille(octets.size());
    if (!d) return TailleInvalide(octets.size());
    const std::uint8_t* r = octets.data();
    // The scratch copy means a refused file leaves a and t as they were.
    auto c = std::make_unique<ContenuFichier>();
    LireDisposition(r, *d, *c);
    if (const Refus e = DefautContenu(*c, *d, r)) return Invalide(*e);
    a.mem.Equations = c->Equations;
    a.mem.MotsConstants = c->MotsConstants;
    // The check has allowed only 0 or 1.
    a.mem.AvecGrafcet = c->AvecGrafcet == 1;
    a.graf.GrafcetTab = c->graf.GrafcetTab;
    LireStore(r + OffsetStore, a.progs.ProgMaitre);
    if (d->nb == 3) {
        LireStore(r + d->taille + OffsetStore, a.progs.ProgEtapes);
        LireStore(r + 2 * d->taille + OffsetStore, a.progs.ProgRecept);
    } else {
        // A one-record file clears the step and receptivity stores, so none of the previous
        // application's remain.
        EffacerStore(a.progs.ProgEtapes);
        EffacerStore(a.progs.ProgRecept);
    }
    // Runs only once every store and table of a has been replaced.
    ProgrammeModifie(a);
    t.SignatureAppli = c->SignatureAppli;
    // The one character comes back as a full size text: "8" gives "8 KB  ", "2" gives "24 KB ".
    t.TailleMemoire = c->TailleMemoire.vue() == "8" ? "8 KB  " : "24 KB ";
    ReconstruireParametres(a);
    return {};
}

Resultat LireApplication(Automate& a, EnTeteApplication& t, const std::filesystem::path& nom) {
    // Every failure to get the file's bytes, from size lookup to read, gives this one result with
    // cause FichierIllisible.
    const Resultat illisible = Resultat::Echec("de fichier", Resultat::Cause::FichierIllisible);
    std::error_code erreur;
    const std::uintmax_t taille = std::filesystem::file_size(nom, erreur);  // fails unless a plain file
    if (erreur) return illisible;
    // A file longer than three records is refused on its size, unread.
    if (taille > 3 * TailleEnregistrement) return TailleInvalide(taille);
    std::vector<std::uint8_t> octets(static_cast<std::size_t>(taille));
    std::ifstream f(nom, std::ios::binary);
    if (!f || !f.read(reinterpret_cast<char*>(octets.data()), static_cast<std::streamsize>(octets.size())))
        return illisible;
    Resultat r = DecoderApplication(a, t, octets);
    // The name changes only on success, so a refused file leaves the previous name.
    if (r.ok) t.NomApplication = nom.filename().string();
    return r;
}

// Writes to a temporary file in the target's folder and renames it over the target, so the old
// file stays whole until the new one is complete; rename replaces in one step only within one file
// system, hence the same folder.
Resultat EcrireFichierSur(const std::filesystem::path& nom, std::span<const std::uint8_t> octets) {
    const auto echec = [&](int erreur) {
        return Resultat::Echec("impossible d'enregistrer « " + nom.filename().string() + " » : " +
                               MessageSysteme(erreur));
    };
    const std::filesystem::path dossier = nom.has_parent_path() ? nom.parent_path() : ".";
    // A hidden name beside the target; mkstemp replaces the six X's and creates the file
    // exclusively.
    std::string modele = (dossier / ("." + nom.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(modele.data());
    if (fd < 0) return echec(errno);
    struct stat existant {};
    // An existing file's permission bits are kept; a new file gets 0644.
    const mode_t mode = ::stat(nom.c_str(), &existant) == 0 ? (existant.st_mode & 07777) : 0644;
    int erreur = 0;
    std::size_t fait = 0;
    while (erreur == 0 && fait < octets.size()) {
        const ssize_t n = ::write(fd, octets.data() + fait, octets.size() - fait);
        // An interrupted write is retried, and a short write loops for the rest.
        if (n < 0 && errno != EINTR) erreur = errno;
        if (n > 0) fait += static_cast<std::size_t>(n);
    }
    if (erreur == 0 && ::fchmod(fd, mode) != 0) erreur = errno;
    // fsync before rename, so the file that takes the target's name has its data on disk.
    if (erreur == 0 && ::fsync(fd) != 0) erreur = errno;
    // close always runs; its error counts only when no earlier one did.
    if (::close(fd) != 0 && erreur == 0) erreur = errno;
    if (erreur == 0 && std::rename(modele.c_str(), nom.c_str()) != 0) erreur = errno;
    if (erreur != 0) {
        ::unlink(modele.c_str());
        return echec(erreur);
    }
    return {};
}

Resultat EcrireApplication(const Automate& a, const EnTeteApplication& t, const std::filesystem::path& nom) {
    return EcrireFichierSur(nom, CoderApplication(a, t));
}

}  // namespace korvel
