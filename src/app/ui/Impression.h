#pragma once
// Printing the listing: the printer set-up, the options dialog "Impression",
// the print dialog, the preview, and the drawing of the pages.
#include <QDialog>
#include <QPrinter>
#include <vector>

#include "app/Listing.h"

class QCheckBox;
class QPainter;
class QPushButton;

namespace korvel {

struct Application;
class Interactions;
class Messages;

// The options dialog: which sections to print.
class FormImprim final : public QDialog {
    Q_OBJECT
public:
    explicit FormImprim(QWidget* parent = nullptr);
    // The boxes' states when the dialog is shown; "Labels" stays as last left.
    void Preparer(bool avecGrafcet);
    SectionsListing Sections() const;

    QCheckBox *Ladder, *Grafcet, *Etapes, *Recept, *Labels;
    QPushButton* Apercu;
};

class Impression final : public QObject {
    Q_OBJECT
public:
    Impression(Application& app, Messages& messages, Interactions& interactions, QWidget* fenetre);
    // "Format d'impression".
    void FormatImpression();
    // "Imprimer": orientation check, options, print dialog, then the pages.
    void Imprimer();
    QPrinter& Imprimante() { return imprimante_; }
    FormImprim* Options;

private:
    std::vector<PageListing> Listing() const;
    void Apercu();

    Application& app_;
    Messages& messages_;
    Interactions& interactions_;
    QWidget* fenetre_;
    QPrinter imprimante_{QPrinter::HighResolution};
};

// One page: its lines from the top of the rectangle, one line every
// height / 76, in a fixed-pitch font small enough for the widest line.
void DessinerPage(QPainter& p, const QRect& zone, const PageListing& page);
// Every page on the printer; false when it could not begin (no printer, file not writable).
bool DessinerListing(QPrinter& imprimante, const std::vector<PageListing>& pages);

}  // namespace korvel
