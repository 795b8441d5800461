// The game's contacts with a platform achievement service. This platform has none, so
// every call returns at once and changes nothing; the calls mark the moments at which
// a service would be told.
#pragma once

#include <string>

namespace qx {

class ServicesManager {
public:
    static void UnlockPerfectionistAchievement() {}
    static void UnlockBuilderAchievement() {}
    static void UnlockRocketAchievement() {}
    static void FreeganinAchievement() {}
    static void WhatNowAchievement() {}
    static void CrazyStrawberryAchievement() {}
    static void SpaceBabyAchievement() {}
    static void WinterWonAchievement() {}
    static void UnlockSteam(const std::string&) {}
    static void ShowAchievements() {}
};

}  // namespace qx
