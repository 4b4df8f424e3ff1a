/*
 * Checks the exchange with an external box through the PortES interface, where EchangerPort is
 * called once per scan. Each call first writes the output byte to the data register, with O0,0 in
 * bit 7. Reads are spread over four calls, counted by BoucleLecture. A spy box logs every register
 * access. A simulated box carries an input through a rung to an output byte. A PortParallele on an
 * absent device shows that writes are ignored and that RUN reports the absence once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Fixture.h"
#include "base/BoiteSimulee.h"
#include "app/Session.h"

namespace korvel {
namespace {

// A box that records every register access.
struct BoiteEspion final : PortES {
    // Status byte returned by every read.
    std::uint8_t etat = 0;
    // Each access as (register, value written), with -1 marking a read.
    std::vector<std::pair<std::uint16_t, int>> acces;
    void Out32(std::uint16_t port, std::uint8_t v) override { acces.push_back({port, v}); }
    std::uint8_t Inp32(std::uint16_t port) override {
        acces.push_back({port, -1});
        return etat;
    }
};

// O0,n goes to bit 7 - n: {0} gives 128, {7} gives 1. In {3, 8, 20}, only O0,3 falls in the byte,
// giving bit 4 = 16.
TEST(Port, OctetDeSortiesBitSeptPourO00) {
    const struct {
        std::vector<int> sorties;
        int octet;
    } cas[] = {{{0}, 128}, {{7}, 1}, {{0, 7}, 129}, {{3, 8, 20}, 16}, {{}, 0}};
    for (const auto& c : cas) {
        test::Banc b;
        BoiteEspion boite;
        for (int s : c.sorties) b.mem().Sorties[s] = 1;
        EchangerPort(b.a(), boite);
        // The data write is the first access of every call.
        EXPECT_EQ(boite.acces.front(), (std::pair<std::uint16_t, int>{PortDonnees, c.octet}));
    }
}

// Over four calls, the second and fourth read the status after control 0 and after control 1.
// Those two reads of the same status byte fill I0,0 to I0,7.
TEST(Port, LectureEnQuatrePhases) {
    test::Banc b;
    BoiteEspion boite;
    boite.etat = 0b0100'1000;  // status bits 6 and 3
    for (int i = 0; i < 4; ++i) EchangerPort(b.a(), boite);
    using A = std::pair<std::uint16_t, int>;
    EXPECT_EQ(boite.acces, (std::vector<A>{{PortDonnees, 0}, {PortControle, 0},
                                           {PortDonnees, 0}, {PortEtat, -1}, {PortControle, 1},
                                           {PortDonnees, 0}, {PortControle, 1},
                                           {PortDonnees, 0}, {PortEtat, -1}, {PortControle, 0}}));
    const Memoire& m = b.mem();
    EXPECT_EQ(std::vector<int>({m.Entrees[0].Etat, m.Entrees[1].Etat, m.Entrees[2].Etat, m.Entrees[3].Etat,
                                m.Entrees[4].Etat, m.Entrees[7].Etat}),
              std::vector<int>({1, 0, 0, 1, 1, 1}));
    // The phase survives RUN and STOP and wraps after four scans.
    EXPECT_EQ(b.a().BoucleLecture, 4);
    b.run();
    boite.acces.clear();
    EchangerPort(b.a(), boite);
    EXPECT_EQ(boite.acces[1], (std::pair<std::uint16_t, int>{PortControle, 0}));
}

TEST(Port, UneEntreeDeLaBoiteAtteintLaSortieEnRun) {
    test::Banc b;
    // I0,2 on the box lights O0,6 through a rung.
    b.poser(1, 1, ContactOuvert, "I0,2");
    b.liaisons(2, 9, 1);
    b.poser(10, 1, Bobine, "O0,6");
    std::vector<std::uint8_t> recues;
    // The box reports status bit 2, and its callback collects every output byte it receives.
    BoiteSimulee boite({0b100}, [&](std::uint8_t s) { recues.push_back(s); });
    b.a().port = &boite;
    b.mem().LiaisonPort = true;
    b.run();
    int cycles = 0;
    while (!b.mem().Entrees[2].Etat && cycles < 10) b.cycles(1), ++cycles;
    EXPECT_LE(cycles, 4);  // one complete read takes four scans
    b.cycles(2);
    // First an all-off byte, then O0,6 lit in bit 7 - 6 = 1, giving 0b10.
    EXPECT_EQ(recues, (std::vector<std::uint8_t>{0, 0b10}));
    // Inputs beyond I0,7 are not the box's.
    b.mem().Entrees[9].Etat = 1;
    b.cycles(4);
    // The exchange leaves I0,9 as it was set.
    EXPECT_EQ(b.mem().Entrees[9].Etat, 1);
}

TEST(Port, SansPeripheriqueLesEcrituresSontIgnorees) {
    // Ouvrir reports the missing device with a message containing "absente".
    PortParallele port("/dev/korvel-absent");
    EXPECT_NE(port.Ouvrir().find("absente"), std::string::npos);
    port.Out32(PortDonnees, 255);
    // With no device, reads return 0.
    EXPECT_EQ(port.Inp32(PortEtat), 0);
    // RUN tells the absence once.
    test::Banc b;
    b.mem().LiaisonPort = true;
    b.a().port = &port;
    // RUN, STOP and RUN again give a single message of kind Etat.
    EntrerRun(*b.app, nullptr, &b.messages);
    EntrerStop(*b.app);
    EntrerRun(*b.app, nullptr, &b.messages);
    ASSERT_EQ(b.messages.liste.size(), 1u);
    EXPECT_EQ(b.messages.liste[0].genre, MessagesEnregistres::Message::Etat);
}

}  // namespace
}  // namespace korvel
