#include <gtest/gtest.h>

#include "runtime/StatistiquesCycles.h"

namespace korvel {
namespace {

TEST(StatistiquesCycles, DernierPlusCourtMoyenPlusLong) {
    StatistiquesCycles s;
    EXPECT_EQ(s.Moyenne(), 0.0);
    const struct {
        std::int64_t ns, plusCourt, plusLong;
        double moyenne;
    } cas[] = {
        // The first scan is both the shortest and the longest, even when long.
        {900, 900, 900, 900.0},
        {300, 300, 900, 600.0},
        {1500, 300, 1500, 900.0},
        {0, 0, 1500, 675.0},
    };
    std::int64_t n = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ns);
        s.Ajouter(c.ns);
        EXPECT_EQ(s.nombre, ++n);
        EXPECT_EQ(s.dernier, c.ns);
        EXPECT_EQ(s.plusCourt, c.plusCourt);
        EXPECT_EQ(s.plusLong, c.plusLong);
        EXPECT_DOUBLE_EQ(s.Moyenne(), c.moyenne);
    }
    // After a reset the next scan starts everything again.
    s.RemettreAZero();
    EXPECT_EQ(s.nombre, 0);
    s.Ajouter(2000);
    EXPECT_EQ(s.plusCourt, 2000);
    EXPECT_EQ(s.plusLong, 2000);
    EXPECT_DOUBLE_EQ(s.Moyenne(), 2000.0);
}

}  // namespace
}  // namespace korvel
