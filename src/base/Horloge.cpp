/*
 * Gives the two time-of-day sources in hundredths of a second. The system clock splits the wall
 * clock's local time. The virtual clock divides its counter, which Regler keeps in [0, MsParJour).
 */
#include "base/Horloge.h"

#include <chrono>
#include <ctime>

namespace korvel {

HeureDuJour HorlogeSysteme::Maintenant() {
    using namespace std::chrono;
    const auto maintenant = system_clock::now();
    const std::time_t t = system_clock::to_time_t(maintenant);
    std::tm local{};
    localtime_r(&t, &local);
    // The fraction within the current second comes from the epoch count modulo 1000, then divided
    // by 10 into hundredths.
    const auto ms = duration_cast<milliseconds>(maintenant.time_since_epoch()).count() % 1000;
    return {static_cast<std::uint16_t>(local.tm_hour), static_cast<std::uint16_t>(local.tm_min),
            static_cast<std::uint16_t>(local.tm_sec), static_cast<std::uint16_t>(ms / 10)};
}

HeureDuJour HorlogeVirtuelle::Maintenant() {
    // For example, ms_ = 37230450 gives s = 37230, which shows as 10 h 20 min 30 s and 45
    // hundredths.
    const std::int64_t s = ms_ / 1000;
    return {static_cast<std::uint16_t>(s / 3600), static_cast<std::uint16_t>(s / 60 % 60),
            static_cast<std::uint16_t>(s % 60), static_cast<std::uint16_t>(ms_ % 1000 / 10)};
}

}  // namespace korvel
