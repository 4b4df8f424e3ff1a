#include "files/FichierApplication.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

#include "runtime/Automate.h"

namespace korvel {

namespace {

// ---- writing ----

class Ecrivain {
public:
    explicit Ecrivain(std::uint8_t* p) : p_(p) {}
    void Octet(std::uint8_t v) { *p_++ = v; }
    void Entier(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) Octet(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    template <std::size_t N>
    void Texte(const TexteCourt<N>& t) {
        for (std::uint8_t o : t.octets) Octet(o);
    }

private:
    std::uint8_t* p_;
};

void EcrireStore(std::uint8_t* p, const TProgLadder& store) {
    Ecrivain e(p);
    for (const TPageLadder& page : store.Pages) {
        e.Texte(page.Label);
        e.Texte(page.Commentaire);
        for (const auto& colonne : page.Cases)
            for (const TCaseLadder& c : colonne) {
                e.Octet(c.Type);
                e.Octet(c.Etat);
                e.Octet(c.LiaisonHaut);
                e.Octet(c.LiaisonBas);
                e.Texte(c.Operande);
                e.Octet(c.Numero);
                e.Octet(c.Info);
                e.Octet(c.Reserve[0]);
                e.Octet(c.Reserve[1]);
                e.Entier(c.Preset);
            }
    }
}

// ---- reading ----

class Lecteur {
public:
    explicit Lecteur(const std::uint8_t* p) : p_(p) {}
    std::uint8_t Octet() { return *p_++; }
    std::int32_t Entier() {
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(Octet()) << (8 * i);
        return static_cast<std::int32_t>(u);
    }
    template <std::size_t N>
    void Texte(TexteCourt<N>& t) {
        for (std::uint8_t& o : t.octets) o = Octet();
    }

private:
    const std::uint8_t* p_;
};

void LireStore(const std::uint8_t* p, TProgLadder& store) {
    Lecteur l(p);
    for (TPageLadder& page : store.Pages) {
        l.Texte(page.Label);
        l.Texte(page.Commentaire);
        for (auto& colonne : page.Cases)
            for (TCaseLadder& c : colonne) {
                c.Type = l.Octet();
                c.Etat = l.Octet();
                c.LiaisonHaut = l.Octet();
                c.LiaisonBas = l.Octet();
                l.Texte(c.Operande);
                c.Numero = l.Octet();
                c.Info = l.Octet();
                c.Reserve[0] = l.Octet();
                c.Reserve[1] = l.Octet();
                c.Preset = l.Entier();
            }
    }
}

// What a file holds, read aside before it replaces the application.
struct ContenuFichier {
    std::array<TEquation, NbEquations> Equations{};
    std::array<std::int32_t, NbMotsConstants> MotsConstants{};
    bool AvecGrafcet = false;
    Grafcet graf;
    TProgLadder ProgMaitre, ProgEtapes, ProgRecept;
    std::int32_t SignatureAppli = 0;
    bool HuitKo = false;
};

// Reads the records of one layout; false when the file ends too early for it.
bool LireDisposition(std::span<const std::uint8_t> o, std::size_t taille, ContenuFichier& c) {
    if (o.size() < taille) return false;
    const std::uint8_t* r = o.data();
    c.HuitKo = r[2] == 1 && r[3] == '8';
    Lecteur l(r + OffsetEquations);
    for (TEquation& e : c.Equations) {
        l.Texte(e.Operande1);
        l.Texte(e.Operateur);
        l.Texte(e.Operande2);
        l.Texte(e.Destination);
    }
    for (std::int32_t& m : c.MotsConstants) m = l.Entier();
    c.AvecGrafcet = l.Octet() == 1;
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
    LireStore(r + OffsetStore, c.ProgMaitre);
    std::size_t dernier = 0;
    if (c.AvecGrafcet) {
        if (o.size() < 3 * taille) return false;
        LireStore(r + taille + OffsetStore, c.ProgEtapes);
        LireStore(r + 2 * taille + OffsetStore, c.ProgRecept);
        dernier = 2 * taille;
    } else {
        EffacerStore(c.ProgEtapes);
        EffacerStore(c.ProgRecept);
    }
    if (taille == TailleEnregistrement) c.SignatureAppli = Lecteur(r + dernier + OffsetSignature).Entier();
    return true;
}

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
    const int nb = a.mem.AvecGrafcet ? 3 : 1;
    std::vector<std::uint8_t> octets(nb * TailleEnregistrement, 0);
    std::uint8_t* r = octets.data();
    Ecrivain e(r);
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
    EcrireStore(r + OffsetStore, a.progs.ProgMaitre);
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

Resultat DecoderApplication(Automate& a, EnTeteApplication& t, std::span<const std::uint8_t> octets) {
    auto c = std::make_unique<ContenuFichier>();
    if (!LireDisposition(octets, TailleEnregistrement, *c)) {
        c = std::make_unique<ContenuFichier>();
        if (!LireDisposition(octets, TailleEnregistrementAncien, *c))
            return Resultat::Echec("fichier incomplet : ce n'est pas une application ou elle est tronquée");
    }
    a.mem.Equations = c->Equations;
    a.mem.MotsConstants = c->MotsConstants;
    a.mem.AvecGrafcet = c->AvecGrafcet;
    a.graf.GrafcetTab = c->graf.GrafcetTab;
    a.progs.ProgMaitre = c->ProgMaitre;
    a.progs.ProgEtapes = c->ProgEtapes;
    a.progs.ProgRecept = c->ProgRecept;
    t.SignatureAppli = c->SignatureAppli;
    t.TailleMemoire = c->HuitKo ? "8 KB  " : "24 KB ";
    ReconstruireParametres(a);
    return {};
}

Resultat LireApplication(Automate& a, EnTeteApplication& t, const std::filesystem::path& nom) {
    std::ifstream f(nom, std::ios::binary);
    if (!f) return Resultat::Echec("de fichier", Resultat::Cause::FichierIllisible);
    // Three records of the current layout are the most a reading needs.
    std::vector<std::uint8_t> octets(3 * TailleEnregistrement);
    f.read(reinterpret_cast<char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
    if (f.bad()) return Resultat::Echec("de fichier", Resultat::Cause::FichierIllisible);
    octets.resize(static_cast<std::size_t>(f.gcount()));
    Resultat r = DecoderApplication(a, t, octets);
    if (r.ok) t.NomApplication = nom.filename().string();
    return r;
}

Resultat EcrireFichierSur(const std::filesystem::path& nom, std::span<const std::uint8_t> octets) {
    const auto echec = [&](int erreur) {
        return Resultat::Echec("impossible d'enregistrer « " + nom.filename().string() + " » : " +
                               MessageSysteme(erreur));
    };
    const std::filesystem::path dossier = nom.has_parent_path() ? nom.parent_path() : ".";
    std::string modele = (dossier / ("." + nom.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(modele.data());
    if (fd < 0) return echec(errno);
    struct stat existant {};
    const mode_t mode = ::stat(nom.c_str(), &existant) == 0 ? (existant.st_mode & 07777) : 0644;
    int erreur = 0;
    std::size_t fait = 0;
    while (erreur == 0 && fait < octets.size()) {
        const ssize_t n = ::write(fd, octets.data() + fait, octets.size() - fait);
        if (n < 0 && errno != EINTR) erreur = errno;
        if (n > 0) fait += static_cast<std::size_t>(n);
    }
    if (erreur == 0 && ::fchmod(fd, mode) != 0) erreur = errno;
    if (erreur == 0 && ::fsync(fd) != 0) erreur = errno;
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
