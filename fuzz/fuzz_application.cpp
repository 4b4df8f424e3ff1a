// Fuzz target of the application-file reader. An accepted file is then run:
// RUN entered and a few scans, so that whatever the reader's checks let
// through reaches the scan, where an out-of-range number would read outside
// a table.
// The re-encoded bytes must decode and encode back to themselves.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "app/Session.h"
#include "files/FichierApplication.h"
#include "base/Horloge.h"
#include "runtime/Scan.h"

namespace {

using namespace korvel;

struct Banc {
    static constexpr std::int64_t Depart = 10LL * 3600 * 1000 + 59 * 60 * 1000 + 58 * 1000;  // 10:59:58
    HorlogeVirtuelle horloge{Depart};
    // A fresh application kept aside: every input starts from it, so that an
    // input does the same thing whatever ran before it and a reproducer replays.
    const std::unique_ptr<const Application> neuve = std::make_unique<Application>(horloge);
    std::unique_ptr<Application> app = std::make_unique<Application>(horloge);
    std::unique_ptr<Application> relue = std::make_unique<Application>(horloge);
    // A refused file leaves the application as it was: only an accepted one,
    // run and re-encoded, calls for a fresh copy before the next input.
    bool aRefaire = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static Banc* banc = new Banc;  // built once for the whole run
    banc->horloge.Regler(Banc::Depart);
    Application& app = *banc->app;
    if (banc->aRefaire) app = *banc->neuve;
    banc->aRefaire = false;

    if (!DecoderApplication(app.automate, app.entete, std::span<const std::uint8_t>(donnees, taille)).ok) return 0;
    banc->aRefaire = true;
    ReinitialiserEditeurs(app);
    EntrerRun(app, nullptr);
    // Scans across the top of the hour, where the timer counts restart.
    for (int i = 0; i < 4; ++i) {
        banc->horloge.Avancer(730);
        Cycle(app.automate);
    }
    EntrerStop(app);

    const std::vector<std::uint8_t> octets = CoderApplication(app.automate, app.entete);
    Application& relue = *banc->relue;
    relue = *banc->neuve;
    if (!DecoderApplication(relue.automate, relue.entete, octets).ok || CoderApplication(relue.automate, relue.entete) != octets) std::abort();
    return 0;
}
