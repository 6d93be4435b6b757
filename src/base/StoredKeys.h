// The names of the stored settings (the platform's key-value store) that the reactor, the
// screens, the advertising controller, the reminders and the texts share.
#pragma once

namespace bw::keys {

inline constexpr const char* kGameOver = "GameOver";  // 1 from a meltdown until a revival
inline constexpr const char* kNpaGame = "npagame";    // 1: non-personalised advertisements only
inline constexpr const char* kStartNpa = "startnpa";  // 1: the consent question is answered
inline constexpr const char* kPuhGameR = "puhGameR";  // 1: reminders off
inline constexpr const char* kTimePuhUv1 = "timePuhUv1";  // text: the last reminder time computed
inline constexpr const char* kLanguage = "Language";      // text: "ru_RU" or "en_US"
// The first-run guide's own: the steps done, bit (step - 1) each; 63 once it is over or skipped.
inline constexpr const char* kGuideSteps = "guideSteps";

}  // namespace bw::keys
