/*
 * Paints one Ladder page with a QPainter. DessinerPage decodes the editor colours and hands the
 * painter, view, memory, page and options to a Peintre. The Peintre's Tout clears the surface,
 * draws the header, each cell of the grid through Case and, in STOP, the cursor. Case chooses a
 * drawing by cell type: heads of timer, counter and equation blocks draw the frame and texts,
 * while some following cells draw live values from memory for their head. States show only when
 * the editor's EtatsVisibles flag is set, and values mostly only in RUN. DessinerContour draws a
 * dragged element's outline apart from this pass.
 */
#include "ladder/ui/DessinLadder.h"

#include <QFontMetrics>

#include "ladder/Editeur.h"
#include "ladder/Labels.h"
#include "runtime/Automate.h"
#include "ladder/Syntaxe.h"

namespace korvel {

namespace {

constexpr int L = LargeurCase, H = HauteurCase;

struct Peintre {
    QPainter& p;
    const VueLadder& vue;
    const Memoire& m;
    const TPageLadder& page;
    const OptionsDessin& o;
    // Background, object and active-state colours, decoded once from the editor colours.
    QColor fond, objets, actifs;

    // Texts are placed by their top-left corner, as the editors' coordinates are.
    void Texte(int x, int y, const QString& t) { p.drawText(QRect(x, y, 640, 20), Qt::AlignLeft | Qt::AlignTop, t); }
    void Centre(int x0, int y, const QString& t, int largeur = L) {
        p.drawText(QRect(x0, y, largeur, 14), Qt::AlignHCenter | Qt::AlignTop, t);
    }
    // The painter's font, smaller when the text would take more than 'place' pixels.
    QFont Ajustee(const QString& t, int place) const {
        QFont f = p.font();
        while (QFontMetrics(f).horizontalAdvance(t) > place && f.pixelSize() > 7) f.setPixelSize(f.pixelSize() - 1);
        return f;
    }
    // A text centred in a block's frame, never passing its sides.
    void Dedans(int x0, int y, const QString& t) {
        // Save and restore keep the reduced font from reaching later texts. L - 26 leaves a pixel
        // inside each side of the frame, which Cadre draws L - 24 wide.
        p.save();
        p.setFont(Ajustee(t, L - 26));
        Centre(x0, y, t);
        p.restore();
    }
    void Stylo(bool actif) { p.setPen(QPen(actif ? actifs : objets, 1)); }
    bool Etats() const { return vue.editeur.EtatsVisibles; }
    bool Actif(const TCaseLadder& c) const { return Etats() && c.Etat; }
    // A link conducts always: it shows the power at its left end.
    bool Alimente(int x, int y) const {
        // Page numbers outside 1..NbPagesMax would index outside the power table, so they draw
        // unpowered.
        if (o.page < 1 || o.page > NbPagesMax) return false;
        return Etats() && m.Puissance[static_cast<int>(MagasinDe(o.section))][o.page][x][y].Alim;
    }

    void EnTete() {
        p.setPen(objets);
        const char* section = o.section == 3 ? "Etape" : o.section == 4 ? "Receptivité" : "LAD";
        Texte(120, 10, QStringLiteral("PROG MAST  ") + QString::fromUtf8(section));
        Texte(450, 10, QStringLiteral("LOCAL"));
        Texte(0, 20, QStringLiteral("** LABEL"));
        // The two power rails, with a short tick at each row's wire height.
        p.drawLine(3, 60, 3, 360);
        p.drawLine(637, 60, 637, 360);
        for (int i = 0; i < NbLignes; ++i) {
            const int y = 65 + i * H;
            p.drawLine(3, y, 8, y);
            p.drawLine(632, y, 637, y);
        }
        // With the port linked, the box is filled in the object colour and its text is drawn in
        // the background colour, "R LINE" in RUN and "S LINE" otherwise. When unlinked, the box is
        // filled with the background, erasing any previous label.
        const bool boite = m.LiaisonPort;
        const QString etat = boite ? (m.EnRun ? QStringLiteral("R LINE") : QStringLiteral("S LINE"))
                                   : QStringLiteral("        ");
        // Sized on "S LINE" so that both labels fit the same box.
        const QRect cadre(5, 420, QFontMetrics(p.font()).horizontalAdvance(QStringLiteral("S LINE")) + 4, 16);
        p.fillRect(cadre, boite ? objets : fond);
        p.setPen(fond);
        Texte(7, 420, etat);
        p.setPen(objets);
        Texte(150, 420, m.EnRun ? QStringLiteral("AFFICHAGE") : QStringLiteral(" INS / REF"));
    }

    QString Label(const TCaseLadder& c) const {
        // Info indexes the label table only from 1 up to below SansLabel; other values show
        // nothing.
        if (!vue.editeur.AfficherLabels || c.Info < 1 || c.Info >= SansLabel) return {};
        return QString::fromLatin1(vue.labels.Ligne(c.Info).Label.c_str());
    }

    void SymboleContact(int x0, int y0, const TCaseLadder& c) {
        p.drawLine(x0, y0, x0 + 20, y0);
        p.drawLine(x0 + 20, y0 - 10, x0 + 20, y0 + 10);
        p.drawLine(x0 + 30, y0 - 10, x0 + 30, y0 + 10);
        p.drawLine(x0 + 30, y0, x0 + L, y0);
        if (c.Type == ContactFerme) p.drawLine(x0 + 18, y0 + 10, x0 + 32, y0 - 10);
    }

    void SymboleBobine(int x0, int y0, const TCaseLadder& c) {
        p.drawLine(x0, y0, x0 + 20, y0);
        p.drawArc(QRect(x0 + 20, y0 - 7, 8, 14), 90 * 16, 180 * 16);
        p.drawArc(QRect(x0 + 29, y0 - 7, 8, 14), -90 * 16, 180 * 16);
        p.drawLine(x0 + 37, y0, x0 + L, y0);
        // Set, reset, J and transition coils carry a letter between the arcs, while an inverse
        // coil gets a slash instead.
        const char* lettre = c.Type == BobineSet ? "S" : c.Type == BobineReset ? "R" : c.Type == BobineJ ? "J"
                             : c.Type == BobineTransition ? "#" : nullptr;
        if (c.Type == BobineInverse) p.drawLine(x0 + 25, y0 + 6, x0 + 33, y0 - 6);
        if (lettre) p.drawText(QRect(x0 + 23, y0 - 7, 12, 14), Qt::AlignCenter, QString::fromLatin1(lettre));
    }

    // A block frame of n rows (or columns) with its pins.
    void Cadre(int x0, int y0, int largeur, int hauteur) { p.drawRect(x0 + 12, y0 - 12, largeur - 24, hauteur); }

    void BlocTempo(int x0, int y0, const TCaseLadder& c) {
        // The timer is two rows high, with inputs E and C on the left and outputs D and R on the
        // right, one per row.
        Cadre(x0, y0, L, 2 * H + 24);
        p.drawLine(x0, y0, x0 + 12, y0);
        p.drawLine(x0, y0 + H, x0 + 12, y0 + H);
        p.drawLine(x0 + L - 12, y0, x0 + L, y0);
        p.drawLine(x0 + L - 12, y0 + H, x0 + L, y0 + H);
        Texte(x0 + 14, y0 - 7, QStringLiteral("E"));
        Texte(x0 + L - 21, y0 - 7, QStringLiteral("D"));
        Texte(x0 + 14, y0 + H - 7, QStringLiteral("C"));
        Texte(x0 + L - 21, y0 + H - 7, QStringLiteral("R"));
        Centre(x0, y0 - 28, QString::fromLatin1(c.Operande.vue().data(), static_cast<int>(c.Operande.longueur())));
        // Info selects the time base: 'A' is one minute, 'C' 100 ms, 'D' 10 ms, and anything else
        // one second.
        const char* base = c.Info == 'A' ? "1min " : c.Info == 'C' ? "100ms" : c.Info == 'D' ? "10ms " : "1sec ";
        Dedans(x0, y0 + 20, QStringLiteral("TB:") + QString::fromLatin1(base).trimmed());
        // From 1000 up the colon is dropped, so "T,P1500" stays one character shorter.
        Dedans(x0, y0 + 2 * H, (c.Preset >= 1000 ? QStringLiteral("T,P") : QStringLiteral("T,P:")) + QString::number(c.Preset));
        Centre(x0, y0 + 2 * H + 12, QStringLiteral("Modif:N"));
    }

    void BlocCompteur(int x0, int y0, const TCaseLadder& c) {
        // The counter is four rows high, with input stubs R, P, U^ and D^. The output labels get
        // no stub here, because EtatCompteur draws those in the state colour.
        Cadre(x0, y0, L, 3 * H + 24);
        const char* gauche[] = {"R", "P", "U^", "D^"};
        const char* droite[] = {"E", "D", "F"};
        for (int i = 0; i < 4; ++i) {
            p.drawLine(x0, y0 + i * H, x0 + 12, y0 + i * H);
            Texte(x0 + 14, y0 + i * H - 7, QString::fromLatin1(gauche[i]));
        }
        for (int i = 0; i < 3; ++i) Texte(x0 + L - 21, y0 + i * H - 7, QString::fromLatin1(droite[i]));
        Centre(x0, y0 - 28, QString::fromLatin1(c.Operande.vue().data(), static_cast<int>(c.Operande.longueur())));
        Dedans(x0, y0 + 3 * H + 14, QStringLiteral("C,P:") + QString::number(c.Preset));
    }

    // The counter's state, drawn by its lower cells: outputs and value.
    void EtatCompteur(int x0, int yTete, const TCaseLadder& c) {
        // Lower counter cells call this with the head's row, so the stubs and value are drawn once
        // per lower cell at the same pixels.
        if (c.Numero >= NbCompteurs) return;
        const TCompteur& k = m.Compteurs[c.Numero];
        const bool sorties[] = {static_cast<bool>(k.Vide), static_cast<bool>(k.Fini), static_cast<bool>(k.Plein)};
        for (int i = 0; i < 3; ++i) {
            Stylo(Etats() && sorties[i]);
            p.drawLine(x0 + L - 12, yTete + i * H, x0 + L, yTete + i * H);
        }
        if (!Etats()) return;
        p.setPen(actifs);
        Texte(x0 + 16, yTete + H / 2, QStringLiteral("V:") + QStringLiteral("%1").arg(k.Valeur, 4));
        p.setPen(objets);
    }

    void BlocEquation(int x0, int y0, const TCaseLadder& c, bool operation) {
        const int largeur = operation ? 3 * L : 2 * L;
        // Cadre subtracts 12, so the frame's top sits on the wire. Compare blocks span two cells
        // and operate blocks three.
        Cadre(x0, y0 + 12, largeur, 26);
        p.drawLine(x0, y0, x0 + 12, y0);
        Texte(x0 + 14, y0 - 28, operation ? QStringLiteral("OPERATION") : QStringLiteral("COMPAR"));
        if (c.Numero < NbEquations) {
            const TEquation& e = m.Equations[c.Numero];
            QString t = QString::fromStdString(TexteEquation(e, operation));
            // The assignment "> " is shown as "->", including when empty sources leave it at the
            // start of the text.
            t.replace(QStringLiteral(" > "), QStringLiteral(" -> "));
            if (operation && t.startsWith(QStringLiteral("> "))) t = QStringLiteral("-> ") + t.mid(2);
            p.save();
            p.setFont(Ajustee(t, largeur - 30));
            Texte(x0 + 15, y0 + 4, t);
            p.restore();
        }
    }

    // The value of an operate block's destination word, in its last cell.
    void ValeurOperation(int x0, int y0, const TCaseLadder& tete) {
        // Values are drawn only in RUN with the values option on. Destinations holding '[' or '('
        // show nothing.
        if (!o.valeurs || !m.EnRun || tete.Numero >= NbEquations) return;
        const std::string_view d = m.Equations[tete.Numero].Destination.vue();
        if (d.empty() || d.find_first_of("[(") != std::string_view::npos) return;
        const std::int32_t v = LireValeurAffichee(vue.automate, d);
        // Hexadecimal keeps the low 16 bits in four upper-case digits: 300 gives "(H012C)" and -1
        // gives "(HFFFF)".
        const QString t = o.hexadecimal ? QStringLiteral("(H%1)").arg(static_cast<std::uint32_t>(v) & 0xFFFFu, 4, 16, QLatin1Char('0')).toUpper()
                                        : QStringLiteral("(%1)").arg(v);
        p.setPen(actifs);
        Texte(x0 + 4, y0 + 16, t);
        p.setPen(objets);
    }

    void Case(int x, int y) {
        const TCaseLadder& c = page.Case(x, y);
        const QPoint o0 = OrigineCase(x, y);
        const int x0 = o0.x(), y0 = o0.y();
        Stylo(false);
        // A vertical link is drawn at the cell's right end, down to the next row's wire, always in
        // the object colour.
        if (c.LiaisonBas) p.drawLine(x0 + L, y0, x0 + L, y0 + H);
        Stylo(Actif(c));
        const QString operande = QString::fromLatin1(c.Operande.vue().data(), static_cast<int>(c.Operande.longueur()));
        switch (c.Type) {
            case ContactOuvert:
            case ContactFerme:
                SymboleContact(x0, y0, c);
                break;
            case Bobine:
            case BobineInverse:
            case BobineSet:
            case BobineReset:
            case BobineJ:
            case BobineTransition:
                SymboleBobine(x0, y0, c);
                break;
            case LiaisonH:
                Stylo(Alimente(x, y));
                p.drawLine(x0, y0, x0 + L, y0);
                break;
            // Block heads draw their frames in the object colour whatever their state.
            case TempoTete: Stylo(false), BlocTempo(x0, y0, c); break;
            case CompteurR: Stylo(false), BlocCompteur(x0, y0, c); break;
            case CompteurP:
            case CompteurCU:
            case CompteurCD:
                // The head row follows from the type's distance to CompteurR: a CompteurCU cell in
                // row 4 draws from row 2. This holds only while these types follow CompteurR in
                // order.
                EtatCompteur(x0, y0 - (c.Type - CompteurR) * H, c);
                break;
            case Comparaison: Stylo(false), BlocEquation(x0, y0, c, false); break;
            case Operation: Stylo(false), BlocEquation(x0, y0, c, true); break;
            case ComparaisonSuite: {
                // A compare block's output stub takes the state of the head cell to its left.
                const bool actif = x > 1 && Etats() && page.Case(x - 1, y).Etat;
                Stylo(actif);
                p.drawLine(x0 + L - 12, y0, x0 + L, y0);
                break;
            }
            case OperationSuite2:
                // An operate block's value is drawn in the cell two columns to the right of its
                // head.
                if (x > 2 && page.Case(x - 2, y).Type == Operation) ValeurOperation(x0, y0, page.Case(x - 2, y));
                break;
            default: break;
        }
        // Contacts and coils, picked by their type range minus the horizontal link, show their
        // operand above the wire and their label below.
        const bool simple = (c.Type >= ContactOuvert && c.Type <= BobineJ && c.Type != LiaisonH) || c.Type == BobineTransition;
        if (simple) {
            Stylo(false);
            Centre(x0, y0 - 20, operande);
            if (const QString l = Label(c); !l.isEmpty()) Centre(x0, y0 + 15, l);
        }
        // A running timer shows its count in its second cell.
        if (c.Type == TempoMilieu && m.EnRun && c.Numero < NbTempos && m.Tempos[c.Numero].EnCours) {
            const std::int32_t v = ValeurTempo(m, EchantillonAffichage(vue.automate), c.Numero);
            // The background fill blanks whatever was drawn there before the count.
            p.fillRect(x0 + 13, y0 - 26, L - 26, 14, fond);
            Stylo(true);
            Centre(x0, y0 - 26, QStringLiteral("T,V:") + QString::number(v));
        }
    }

    void Tout() {
        p.fillRect(0, 0, LargeurPlanLadder, HauteurPlanLadder, fond);
        QFont police(QStringLiteral("Arial"));
        police.setPixelSize(11);
        p.setFont(police);
        EnTete();
        // A page not in service shows only the end message, without label, comment or grid.
        if (!page.EnService()) {
            p.setPen(objets);
            Texte(250, 200, QStringLiteral("FIN DE PROGRAMME"));
            return;
        }
        Texte(80, 20, QString::fromLatin1(page.Label.vue().data(), static_cast<int>(page.Label.longueur())));
        Texte(200, 20, QString::fromLatin1(page.Commentaire.vue().data(), static_cast<int>(page.Commentaire.longueur())));
        for (int x = 1; x <= NbColonnes; ++x)
            for (int y = 1; y <= NbLignes; ++y) Case(x, y);
        if (o.curseur && !m.EnRun) {
            const EditeurLadder& e = vue.editeur;
            // Cursor (1, 1) lands at (11, 50); each later column adds L and each later row adds H.
            DessinerCurseur(p, (e.CurseurX - 1) * L + 11, (e.CurseurY - 1) * H + 50);
        }
    }
};

}  // namespace

void DessinerCurseur(QPainter& p, int x, int y) {
    p.save();
    // Save and restore keep the no-pen, solid-black setup from reaching later drawing.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(x, y), QPoint(x + 5, y + 5), QPoint(x, y + 10)}));
    p.restore();
}

// The packed value holds red in its low byte, then green, then blue, so 0x0000FF is pure red.
QColor CouleurEditeur(unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

void DessinerPage(QPainter& p, const VueLadder& vue, const TPageLadder& page, const OptionsDessin& o) {
    const CouleursEditeur& c = vue.couleurs;
    Peintre{p, vue, vue.automate.mem, page, o, CouleurEditeur(c.Fond), CouleurEditeur(c.Objets), CouleurEditeur(c.Actifs)}
        .Tout();
}

void DessinerContour(QPainter& p, const VueLadder& vue, int type, QPoint point) {
    // Sizes mirror the block frames: timers are 2H + 24 high and counters 3H + 24, compare and
    // operate blocks are two and three cells wide, and everything else is one cell wide and 24
    // high.
    int largeur = L, hauteur = 24;
    if (type == TempoTete) hauteur = 2 * H + 24;
    if (type == CompteurR) hauteur = 3 * H + 24;
    if (type == Comparaison) largeur = 2 * L;
    if (type == Operation) largeur = 3 * L;
    p.setPen(QPen(CouleurEditeur(vue.couleurs.Selection), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(point.x() - 10, point.y() - 12, largeur - 4, hauteur);
}

}  // namespace korvel
