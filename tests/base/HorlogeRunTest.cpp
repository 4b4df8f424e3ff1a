#include <gtest/gtest.h>

#include "base/HorlogeRun.h"

namespace korvel {
namespace {

constexpr std::int64_t H10 = 10LL * 3600 * 1000;

// Follows its source while running, stands in pause, moves by the steps,
// and goes on from where it stood; RUN brings back the source's time.
TEST(HorlogeRun, SuitFigeAvanceEtReprend) {
    HorlogeVirtuelle source(H10);
    HorlogeRun h(source);
    EXPECT_EQ(Millisecondes(h.Maintenant()), H10);
    source.Avancer(1230);
    EXPECT_EQ(Millisecondes(h.Maintenant()), H10 + 1230);

    h.Figer();
    EXPECT_TRUE(h.Fige());
    source.Avancer(60'000);
    EXPECT_EQ(Millisecondes(h.Maintenant()), H10 + 1230);
    h.Avancer(10);
    h.Avancer(10);
    EXPECT_EQ(Millisecondes(h.Maintenant()), H10 + 1250);
    h.Figer();  // twice changes nothing
    EXPECT_EQ(Millisecondes(h.Maintenant()), H10 + 1250);

    h.Reprendre();
    EXPECT_FALSE(h.Fige());
    EXPECT_EQ(Millisecondes(h.Maintenant()), H10 + 1250);
    source.Avancer(500);
    EXPECT_EQ(Millisecondes(h.Maintenant()), H10 + 1750);
    h.Reprendre();  // not paused: nothing moves
    EXPECT_EQ(Millisecondes(h.Maintenant()), H10 + 1750);

    h.Demarrer();
    EXPECT_EQ(Millisecondes(h.Maintenant()), Millisecondes(source.Maintenant()));
}

// A pause across midnight, and steps that pass it, wrap as the time of day does.
TEST(HorlogeRun, Minuit) {
    HorlogeVirtuelle source(HorlogeVirtuelle::MsParJour - 20);
    HorlogeRun h(source);
    h.Figer();
    source.Avancer(3'600'000);
    h.Avancer(30);
    const HeureDuJour t = h.Maintenant();
    EXPECT_EQ(t.heure, 0);
    EXPECT_EQ(t.centieme, 1);
    h.Reprendre();
    source.Avancer(1000);
    EXPECT_EQ(Millisecondes(h.Maintenant()), 1010);
}

}  // namespace
}  // namespace korvel
