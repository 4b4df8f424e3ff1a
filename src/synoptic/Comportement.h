#pragma once
// What the process objects do: their initialisation, one behaviour step per
// scan, the sensors set on entering RUN and the two protections.
#include <cstdint>
#include <random>

#include "base/Reglages.h"
#include "runtime/Automate.h"
#include "synoptic/Objets.h"

namespace korvel {

class Messages;

// What the process objects reach: their records, the controller, the
// settings they read live (speed, thermal delay), the random draws and the
// user for the protections' questions.
struct ContexteObjets {
    Synoptique& synoptique;
    Automate& automate;
    const Reglages& reglages;
    std::mt19937& aleatoire;
    Messages& messages;
};

// Sets one object's state from its record: state fields, carriage
// thresholds, a cylinder's direction in degrees.
void InitialiserObjet(Synoptique& s, int i);
// What a full redraw does to the model: every object initialised, the
// inputs that a drawn sensor drives taken from the desk (EntreeLibre), then
// the moving parts' pass, in which the axes move as in every step.
void InitialiserObjets(const ContexteObjets& x);
// One behaviour step over all objects, after the scan has written the outputs.
void PasObjets(const ContexteObjets& x);
// The end sensors of doors, carriages and cylinders on, once RUN has cleared
// the inputs.
void InitCapteurs(Synoptique& s, Memoire& m);
// An actuator pushes against an end: the first call starts timing, a later
// one past DelaiThermique seconds stops the controller and asks to re-arm.
void ProtectionThermique(const ContexteObjets& x, std::int32_t sortie);
// Both drive outputs on: stops the controller and asks to re-arm.
void ProtectionConflit(const ContexteObjets& x, const TObjet& o);
// "Initialise PO": while a sequence is open, every object initialised, then
// one step.
void InitialiserPO(const ContexteObjets& x);

// The objects as the scan reaches them. Entering RUN restarts the objects
// (ProtectionDeclenchee cleared) and sets their sensors; each scan steps them.
// Both only while the synoptic window is open.
class LienPartieOperative final : public PartieOperative {
public:
    explicit LienPartieOperative(const ContexteObjets& x) : x_(x) {}
    void Pas() override;
    void Raz() override;

private:
    ContexteObjets x_;
};

}  // namespace korvel
