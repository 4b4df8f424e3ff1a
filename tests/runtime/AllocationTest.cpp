// A scan allocates nothing: every form of operator new is replaced here and
// counts its calls while a flag is set.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "OutilsRuntime.h"
#include "base/HorlogeRun.h"
#include "runtime/StatistiquesCycles.h"
#include "synoptic/Comportement.h"
#include "files/Sequence.h"

namespace {

std::atomic<bool> compter{false};
std::atomic<long> allocations{0};

void* Allouer(std::size_t n) {
    if (compter.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* AllouerAligne(std::size_t n, std::align_val_t alignement) {
    if (compter.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(alignement);
    if (a < sizeof(void*)) a = sizeof(void*);
    void* p = nullptr;
    if (posix_memalign(&p, a, n ? n : 1) != 0) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t n) { return Allouer(n); }
void* operator new[](std::size_t n) { return Allouer(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allouer(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allouer(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t a) { return AllouerAligne(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllouerAligne(n, a); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return AllouerAligne(n, a);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return AllouerAligne(n, a);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace korvel::test {
namespace {

// Every cell kind and operand family the scan handles, in the three stores.
void Programme(Banc& b) {
    Memoire& m = b.mem();
    // page 1: operate blocks on the rail, a compare block, every coil kind
    PoserOperation(b, 1, 1, 1, "W1", "+", "I0,0[4]", "W1");
    PoserOperation(b, 1, 2, 2, "0", "SLC3", "W1", "B10(8)");
    PoserOperation(b, 1, 3, 3, "C1,V", "*", "H1F", "OW1,2");
    PoserOperation(b, 1, 4, 4, "W1", "/", "CW3", "O0,5[4]");
    PoserOperation(b, 1, 5, 5, "TW2", "XOR", "IW2,2", "W4");
    PoserComparaison(b, 4, 1, 0, "T1,V", "<", "X1,V");
    const std::uint8_t bobines[] = {Bobine, BobineInverse, BobineSet, BobineReset, BobineJ};
    const char* cibles[] = {"O0,1", "B2", "W1,3", "SY8", "X1"};
    for (int y = 1; y <= 5; ++y) b.poser(10, y, bobines[y - 1], cibles[y - 1]);
    // page 2: a timer behind contacts, contacts of every family
    b.poser(1, 1, ContactOuvert, "I0,1", 2);
    b.poser(1, 2, ContactFerme, "I0,2", 2);
    PoserTempo(b, 2, 1, 1, 3, 'C', 2);
    const char* contacts[] = {"I0,0", "O0,1", "B2",   "X1",  "W1,3", "CW2,1", "C1,D", "C1,E",
                              "C1,F", "T1,R", "T1,D", "SY5", "SY6",  "SY7",   "SY13", "SY17"};
    int i = 0;
    for (const char* c : contacts) {
        b.poser(3 + i % 7, 1 + i / 7, i % 2 ? ContactFerme : ContactOuvert, c, 2);
        ++i;
    }
    Verticale(b, 10, 1, 2);
    for (int y = 1; y <= 5; ++y) b.poser(10, y, bobines[y - 1], cibles[y - 1], 2);
    // page 3: a counter behind contacts, its outputs on coils
    for (int y = 1; y <= 4; ++y) b.poser(1, y, ContactOuvert, "I0," + std::to_string(y - 1), 3);
    PoserCompteur(b, 2, 1, 1, 4, 3);
    for (int y = 1; y <= 3; ++y) {
        Rangee(b, 3, 9, y, 3);
        b.poser(10, y, Bobine, "B" + std::to_string(20 + y), 3);
    }
    // step actions and receptivities
    Rangee(b, 1, 9, 1, 1, Magasin::Etapes);
    b.poser(10, 1, Bobine, "O0,2", 1, Magasin::Etapes);
    b.page(1, Magasin::Etapes).Label.affecter("X1");
    b.poser(1, 1, ContactOuvert, "B2", 1, Magasin::Recept);
    Rangee(b, 2, 9, 1, 1, Magasin::Recept);
    b.poser(10, 1, BobineTransition, "R", 1, Magasin::Recept).Numero = 1;
    m.MotsConstants[2] = 6;
    m.MotsConstants[3] = 0;
}

TEST(Allocation, UnCycleNAlloueRien) {
    for (bool grafcet : {false, true}) {
        SCOPED_TRACE(grafcet);
        Banc b;
        Programme(b);
        b.mem().AvecGrafcet = grafcet;  // step and receptivity pages are solved only with Grafcet
        b.run();
        b.mem().Etapes[1].Actif = 1;
        allocations = 0;
        Editeur ed = b.app->EditeurLadderDe(b.messages);
        b.app->editeur.Page() = 2;  // the timer's page
        ASSERT_TRUE(ed.PlacerCurseur(2, 1));
        for (int n = 0; n < 400; ++n) {
            b.mem().Entrees[n % 4].Etat = n % 3 == 0;
            b.horloge.Avancer(37);
            // An edit in RUN every 50 scans: the scan after it decodes the program again.
            if (n % 50 == 0) {
                EXPECT_TRUE(ed.ValiderTempo(std::to_string(n % 7), 'C'));
            }
            compter = true;
            b.cycles(1);
            compter = false;
        }
        EXPECT_EQ(allocations.load(), 0);
        EXPECT_NE(b.mem().Mots[1], 0);  // the program did run
    }
}

// With the operative part open, its step at the end of every scan allocates nothing either.
TEST(Allocation, UnCycleAvecLaPartieOperativeNAlloueRien) {
    Banc b;
    Programme(b);
    LienPartieOperative lien(b.app->Objets(b.messages));
    b.a().partieOperative = &lien;
    ASSERT_TRUE(LireSequence(b.app->ContenuSeq(), std::filesystem::path(KORVEL_SOURCES) / "tests" / "scenarios" / "chariot.seq").ok);
    b.app->synoptique.FenetreSynoptiqueOuverte = true;
    b.run();
    allocations = 0;
    compter = true;
    for (int n = 0; n < 400; ++n) {
        b.mem().Sorties[0] = n % 60 < 30;
        b.mem().Sorties[1] = n % 60 >= 30;
        b.horloge.Avancer(37);
        b.cycles(1);
    }
    compter = false;
    EXPECT_EQ(allocations.load(), 0);
}

// The program's RUN path: the controller's clock over the machine's, running,
// then paused and moved by single-cycle steps, and the scan times added up.
TEST(Allocation, UnCycleSurLHorlogeDuRunNAlloueRien) {
    Banc b;
    Programme(b);
    HorlogeRun horloge(b.horloge);
    b.a().horloge = &horloge;
    b.run();
    StatistiquesCycles statistiques;
    allocations = 0;
    compter = true;
    for (int n = 0; n < 400; ++n) {
        if (n == 200) horloge.Figer();
        if (n < 200) b.horloge.Avancer(37);
        else horloge.Avancer(10);
        b.cycles(1);
        statistiques.Ajouter(n);
    }
    compter = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(statistiques.nombre, 400);
}

TEST(Allocation, LeCompteurVoitLesAllocations) {
    allocations = 0;
    compter = true;
    static int* volatile garde = nullptr;
    garde = new int(3);
    compter = false;
    delete garde;
    EXPECT_EQ(allocations.load(), 1);
}

}  // namespace
}  // namespace korvel::test
