#pragma once
// The Ladder editors' pixel geometry: a 640 x 460 surface, cells of 62 x 64
// pixels; cell (x, y)'s wire starts at ((x - 1) * 62 + 10, (y - 1) * 64 + 65).
namespace korvel {

inline constexpr int LargeurCase = 62, HauteurCase = 64;
inline constexpr int LargeurPlanLadder = 640, HauteurPlanLadder = 460;
inline constexpr int OrigineX(int x) { return (x - 1) * LargeurCase + 10; }
inline constexpr int OrigineY(int y) { return (y - 1) * HauteurCase + 65; }

}  // namespace korvel
