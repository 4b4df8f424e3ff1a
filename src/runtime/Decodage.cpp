// Decoding the stores and equations into the form the scan walks: each cell
// and equation text is read here once, by the rules the scan applies.
#include <optional>

#include "runtime/Automate.h"

namespace korvel {

namespace {

// Only open and closed contacts read a bit; every other cell type that names a bit table is a
// coil, and it yields no evaluation instruction.
bool Contact(std::uint8_t type) { return type == ContactOuvert || type == ContactFerme; }

// Where p lies in the object o, in bytes: the scan reads back through it.
template <typename T>
std::uint32_t Decalage(const T& o, const void* p) {
    // The result is the byte offset of p inside o, which fits 32 bits for one Memoire or one page.
    return static_cast<std::uint32_t>(static_cast<const char*>(p) - reinterpret_cast<const char*>(&o));
}

// What cell (x, y) does in the evaluation pass; nothing for links, empty
// cells, continuation cells, coils' letters and cells that act on nothing.
std::optional<Instruction> DecoderCase(const Memoire& m, const TCaseLadder& c, int x, int y) {
    // Empty cells, horizontal links and cells with no operand text add no instruction, so they
    // take no slot in the store's instruction array.
    if (c.Type == CaseVide || c.Type == LiaisonH) return std::nullopt;
    const std::string_view op = c.Operande.vue();
    if (op.empty()) return std::nullopt;
    const bool contact = Contact(c.Type);
    // The instruction starts as ContactZero with the cell's column, row and number. A contact
    // whose number or bit is out of range keeps that code instead of being dropped.
    Instruction i{Code::ContactZero, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), c.Numero};
    i.ferme = c.Type == ContactFerme;
    // A bit of a table indexed by the cell's number, through the byte that holds it.
    const auto bit = [&](const auto& table, auto champ) -> std::optional<Instruction> {
        if (!contact) return std::nullopt;
        if (c.Numero < table.size()) {
            i.code = Code::ContactOctet;
            i.octet = Decalage(m, &champ(table[c.Numero]));
        }
        return i;
    };
    // Outputs and internal bits are plain byte tables, so their entry is the byte itself.
    const auto octet = [](const std::uint8_t& b) -> const std::uint8_t& { return b; };
    // Bit j of word i of a table, both numbers from the text.
    const auto bitDeMot = [&](const auto& table, std::size_t debut) -> std::optional<Instruction> {
        if (!contact) return std::nullopt;
        // The word number is read after the prefix: one character for "W", two for "CW".
        const std::int64_t mot = ValeurDecimale(op.substr(debut));
        const auto virgule = op.find(',');
        // With no comma, j is set to 32. That fails the j < 32 test, so the contact keeps
        // ContactZero.
        const std::int64_t j = virgule == std::string_view::npos ? 32 : ValeurDecimale(op.substr(virgule + 1));
        if (mot < static_cast<std::int64_t>(table.size()) && j < 32) {
            i.code = Code::ContactMot;
            i.octet = Decalage(m, &table[mot]);
            i.j = static_cast<std::uint8_t>(j);
        }
        return i;
    };
    // A block cell takes the given code only when valide holds; otherwise it yields nothing.
    const auto bloc = [&](Code code, bool valide) -> std::optional<Instruction> {
        if (!valide) return std::nullopt;
        i.code = code;
        return i;
    };
    // The last character selects a counter or timer output: D, E and F for counters, D and R for
    // timers.
    const char dernier = op.back();
    switch (op[0]) {
        case 'I': return bit(m.Entrees, [](const TEntree& e) -> const std::uint8_t& { return e.Etat; });
        case 'O': return bit(m.Sorties, octet);
        case 'B': return bit(m.BitsInternes, octet);
        case 'X': return bit(m.Etapes, [](const TBitGrafcet& e) -> const std::uint8_t& { return e.Actif; });
        case 'W':
            if (contact) return bitDeMot(m.Mots, 1);
            // A non-contact W cell is a comparison, and its number indexes the equations, so it
            // must be below NbEquations.
            return bloc(Code::Comparaison, c.Type == Comparaison && c.Numero < NbEquations);
        case 'C':
            // "CW" is tested before the suffixes because constant words also begin with 'C'.
            if (op.size() > 1 && op[1] == 'W') return bitDeMot(m.MotsConstants, 2);
            if (dernier == 'D') return bit(m.Compteurs, [](const TCompteur& k) -> const std::uint8_t& { return k.Fini; });
            if (dernier == 'E') return bit(m.Compteurs, [](const TCompteur& k) -> const std::uint8_t& { return k.Vide; });
            if (dernier == 'F') return bit(m.Compteurs, [](const TCompteur& k) -> const std::uint8_t& { return k.Plein; });
            // j is the cell's row distance below the counter's head type; it is used only when the
            // block is valid.
            i.j = static_cast<std::uint8_t>(c.Type - CompteurR);
            return bloc(Code::Compteur, c.Type >= CompteurR && c.Type <= CompteurCD && c.Numero < NbCompteurs);
        case 'T':
            if (dernier == 'D') return bit(m.Tempos, [](const TTempo& t) -> const std::uint8_t& { return t.Fini; });
            if (dernier == 'R') return bit(m.Tempos, [](const TTempo& t) -> const std::uint8_t& { return t.Marche; });
            return bloc(Code::Tempo, c.Type == TempoTete && c.Numero < NbTempos);
        case 'S':
            // SY5 has a code of its own, but only as a contact; any other SY5 cell yields nothing.
            if (c.Numero == 5) return bloc(Code::ContactSY5, contact);
            // Other S cells are always accepted: as ContactSysteme for a contact, as Echantillon
            // otherwise.
            return bloc(contact ? Code::ContactSysteme : Code::Echantillon, true);
        case 'P': return bloc(Code::Operation, c.Type == Operation && c.Numero < NbEquations);
        default: return std::nullopt;
    }
}

std::int16_t EtapeDePage(const TPageLadder& page) {
    const std::string_view label = page.Label.vue();
    if (label.empty()) return -1;
    // The step number is read from the label's second character on. An empty label or a number of
    // NbEtapes or more gives −1.
    const std::int64_t n = ValeurDecimale(label.substr(1));
    return n < NbEtapes ? static_cast<std::int16_t>(n) : -1;
}

void DecoderPage(const Memoire& m, const TPageLadder& page, const PagePuissance& pp, PageDecodee& d, StoreDecode& s,
                 std::uint16_t& k) {
    d = PageDecodee{};
    d.etape = EtapeDePage(page);
    // k is the store-wide instruction index, so each page covers the range from debut to fin in
    // the store's array.
    d.debut = k;
    // The last column holds only coils; those are gathered separately below.
    for (int x = 1; x < NbColonnes; ++x)
        for (int y = 1; y <= NbLignes; ++y) {
            const TCaseLadder& c = page.Case(x, y);
            // Link masks are indexed by x + 1 with bit y − 1 per row: a cell at (3, 2) with
            // LiaisonHaut sets bit 1 of haut[4].
            d.haut[x + 1] |= static_cast<std::uint8_t>((c.LiaisonHaut ? 1 : 0) << (y - 1));
            d.bas[x + 1] |= static_cast<std::uint8_t>((c.LiaisonBas ? 1 : 0) << (y - 1));
            // Power injected by a counter's outputs, or left by one of an earlier program.
            if (pp[x + 1][y].Injecte) d.colonnesInjectees |= static_cast<std::uint16_t>(1u << (x + 1));
            if (const auto i = DecoderCase(m, c, x, y)) {
                s.instructions[k] = *i;
                // cellule is the cell's byte offset within its page.
                s.instructions[k].cellule = static_cast<std::uint16_t>(Decalage(page, &c));
                if (i->code == Code::Compteur) {
                    const int yTete = y - i->j;
                    // tete is set when the cell j rows up is a CompteurR, that is, the head of the
                    // same block. A CompteurCD at row 4 with j = 3 checks row 1.
                    s.instructions[k].tete = yTete >= 1 && page.Case(x, yTete).Type == CompteurR;
                    // A counter's column is always marked as injected.
                    d.colonnesInjectees |= static_cast<std::uint16_t>(1u << (x + 1));
                }
                ++k;
            }
        }
    for (int y = 1; y <= NbLignes; ++y) {
        const TCaseLadder& c = page.Case(NbColonnes, y);
        // Only these five coil types become writes, each with its target resolved once by
        // DecoderEcriture.
        if (c.Type == Bobine || c.Type == BobineTransition || c.Type == BobineInverse || c.Type == BobineSet ||
            c.Type == BobineReset)
            d.bobines[d.nbBobines++] = {static_cast<std::uint16_t>(Decalage(page, &c)), c.Type,
                                        DecoderEcriture(c.Operande.vue(), c.Numero)};
    }
    d.fin = k;
}

EquationDecodee::Op Comparateur(std::string_view op) {
    using Op = EquationDecodee::Op;
    if (op == "<=") return Op::InfEgal;
    if (op == ">=") return Op::SupEgal;
    if (op == "=") return Op::Egal;
    if (op == ">") return Op::Sup;
    if (op == "<") return Op::Inf;
    if (op == "<>") return Op::Diff;
    // Every operator text passes through both functions, so one of the two usually returns Aucun.
    return Op::Aucun;
}

EquationDecodee::Op Operateur(std::string_view op) {
    using Op = EquationDecodee::Op;
    // An empty operator means a plain copy.
    if (op.empty()) return Op::Copie;
    if (op == "+") return Op::Plus;
    if (op == "-") return Op::Moins;
    if (op == "*") return Op::Fois;
    if (op == "/") return Op::Divise;
    if (op == "AND") return Op::Et;
    if (op == "OR") return Op::Ou;
    if (op == "XOR") return Op::OuX;
    if (op == "CPL") return Op::Cpl;
    // Any text starting "SLC" or "SRC" is a rotation; "SLC4" rotates left, and the count is read
    // below.
    if (op.size() >= 3 && op[0] == 'S' && (op[1] == 'L' || op[1] == 'R') && op[2] == 'C')
        return op[1] == 'L' ? Op::RotationGauche : Op::RotationDroite;
    return Op::Aucun;
}

EquationDecodee DecoderEquation(const TEquation& e) {
    using D = EquationDecodee::Dest;
    EquationDecodee q;
    q.a = DecoderLecture(e.Operande1.vue());
    q.b = DecoderLecture(e.Operande2.vue());
    const std::string_view op = e.Operateur.vue();
    q.comparaison = Comparateur(op);
    q.operation = Operateur(op);
    // The count has one or two digits; a longer one from a damaged file must not stall the scan.
    if (op.size() > 3) q.rotations = static_cast<std::uint8_t>(ValeurDecimale(op.substr(3, 2)));
    const std::string_view d = e.Destination.vue();
    const auto chaine = [&q](D dest, std::int64_t debut, std::int64_t longueur) {
        q.dest = dest;
        // The start is capped at 1000 and the length at 64, so an oversized number from the text
        // stays bounded.
        q.debut = static_cast<std::int32_t>(debut < 1000 ? debut : 1000);  // past every table
        q.longueur = static_cast<std::int32_t>(longueur < 64 ? longueur : 64);
    };
    // An empty destination leaves the default destination of EquationDecodee.
    if (d.empty()) return q;
    if (d.size() > 1 && d[1] == 'W') {
        // Any destination whose second character is 'W' is handled here. Its fifth character, a
        // digit below NbMotsES, picks the word, and anything else leaves no destination.
        if (d.size() >= 5 && d[4] >= '0' && d[4] < '0' + NbMotsES) chaine(D::MotSortie, d[4] - '0', 0);
    } else if (d[0] == 'W') {
        const std::int64_t n = ValeurDecimale(d.substr(1));
        // A word number of NbMots or more leaves no destination.
        if (n < NbMots) chaine(D::Mot, n, 0);
    } else if (d[0] == 'B') {
        const ChaineBits c = DecouperChaineBits(d);
        chaine(D::BitsInternes, c.premier, c.longueur);
    } else if (d[0] == 'O') {
        const ChaineBits c = DecouperChaineBits(d);
        // Only module 0 outputs are accepted, and its second number is the first output bit.
        if (c.premier == 0) chaine(D::Sorties, c.second, c.longueur);
    }
    return q;
}

}  // namespace

void DecoderProgramme(Automate& a) {
    ProgrammeDecode& p = a.decode;
    for (int s = 0; s < 3; ++s) {
        StoreDecode& d = p.stores[s];
        const TProgLadder& store = a.progs.Store(static_cast<Magasin>(s));
        // The recorded page count is clamped to 1..NbPagesMax: 0 gives 1.
        d.nbPages = a.NbPagesScan[s] < 1 ? 1 : a.NbPagesScan[s] > NbPagesMax ? NbPagesMax : a.NbPagesScan[s];
        // The counter restarts for each store, so each store's instructions start at index 0 of
        // its own array.
        std::uint16_t k = 0;
        for (int page = 1; page <= d.nbPages; ++page)
            DecoderPage(a.mem, store.Page(page), a.mem.Puissance[s][page], d.pages[page - 1], d, k);
    }
    // Every equation is decoded, whether or not a cell refers to it.
    for (int i = 0; i < NbEquations; ++i) p.equations[i] = DecoderEquation(a.mem.Equations[i]);
    // aJour is set last; it stays true until ProgrammeModifie clears it after an edit.
    p.aJour = true;
}

}  // namespace korvel
