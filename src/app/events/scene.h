#pragma once

#include "app/events/tables.h"

namespace velk {
enum class WeatherType;
}

namespace velk::ZoEGame::Events {

struct Scene {
    static inline SafeAction<> OnEnterScene;
    static inline SafeAction<> OnLeaveScene;
    static inline SafeAction<> OnPauseScene;
    static inline SafeAction<> OnRealLeaveScene;
    static inline SafeAction<int> OnEnterSceneSn;
    static inline SafeAction<> OnSceneIntoView;
    static inline SafeAction<> OnCSDungeonInfo;
    static inline SafeAction<> OnClientAOIInitFinish;
};

struct Weather {
    static inline SafeAction<int> OnWeatherChange;
};

struct Camera {
    static inline SafeAction<int> OnChangeCameraMode;
    static inline SafeAction<> OnTouchDistance;
    static inline SafeAction<float> OnDutchChange;
    static inline SafeAction<> OnDistanceChange;
    static inline SafeAction<float> OnCameraCollision;
};

struct TimeLine {
    static inline SafeAction<int> OnStartQte;
};

}  // namespace velk::ZoEGame::Events

namespace velk::ZoEGame::Functions {

struct Scene {
    static inline SafeAction<> TryChangeScene;
    static inline SafeAction<int> EnterScene;
    static inline SafeAction<> EnterArenaTrioFightScene;
    static inline SafeAction<int> OnTimelineWillLoadBeforeEnterDungeon;
    static inline SafeAction<int, bool> OnTimelineStopped;
    static inline SafeAction<> OnBossBattleEnd;
    static inline SafeFunc<std::optional<std::string>> GetSceneName;
    static inline SafeAction<bool> SetSceneBlur;
};

struct Weather {
    static inline SafeAction<int> ChangeWeatherManual;
    static inline SafeAction<bool, float> ResetWeather;
    static inline SafeFunc<WeatherType> GetWeatherType;
};

}  // namespace velk::ZoEGame::Functions
