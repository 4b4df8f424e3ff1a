#pragma once
// What the process objects do: their initialisation, one behaviour step per
// scan, the sensors set on entering RUN and the two protections.
#include <cstdint>

#include "runtime/Automate.h"
#include "synoptic/Objets.h"

namespace korvel {

struct Application;
class Messages;

// Sets one object's state from its record: state fields, carriage
// thresholds, a cylinder's direction in degrees.
void InitialiserObjet(Synoptique& s, int i);
// What a full redraw does to the model: every object initialised, the
// inputs that a drawn sensor drives taken from the desk (EntreeLibre), then
// the moving parts' pass, in which the axes move as in every step.
void InitialiserObjets(Application& app, Messages& messages);
// One behaviour step over all objects, after the scan has written the outputs.
void PasObjets(Application& app, Messages& messages);
// The end sensors of doors, carriages and cylinders on, once RUN has cleared
// the inputs.
void InitCapteurs(Application& app);
// An actuator pushes against an end: the first call starts timing, a later
// one past DelaiThermique seconds stops the controller and asks to re-arm.
void ProtectionThermique(Application& app, Messages& messages, std::int32_t sortie);
// Both drive outputs on: stops the controller and asks to re-arm.
void ProtectionConflit(Application& app, Messages& messages, const TObjet& o);
// "Initialise PO": while a sequence is open, every object initialised, then
// one step.
void InitialiserPO(Application& app, Messages& messages);

// The objects as the scan reaches them. Entering RUN restarts the objects
// (ProtectionDeclenchee cleared) and sets their sensors; each scan steps them.
// Both only while the synoptic window is open.
class LienPartieOperative final : public PartieOperative {
public:
    LienPartieOperative(Application& app, Messages& messages) : app_(app), messages_(messages) {}
    void Pas() override;
    void Raz() override;

private:
    Application& app_;
    Messages& messages_;
};

}  // namespace korvel
