/*
 * Runs the opening as one routine that OnStart launches, with two waits of two seconds, so the
 * next scene is asked for about four seconds in.
 */
#include "ui/screens/splash.h"

#include "base/reflection/describe.h"
#include "runtime/assets/built_in.h"
#include "runtime/system/application.h"

namespace velk {
namespace {

constexpr float SECONDS_A_PICTURE = 2;

}  // namespace

VELK_REGISTER_TYPE(Splash, "Splash").Base<Component>().Field("alarm", &Splash::alarm);

void Splash::OnStart() {
    Application::RunInBackground = true;
    Application::NeverSleep = true;
    logoImg = Scene::FindObject("Canvas/Root/logo");
    bgImg = Scene::FindObject("Canvas/Root/Image");
    StartRoutine(Play());
}

Routine Splash::Play() {
    co_await Wait::Seconds(SECONDS_A_PICTURE);
    // The logo is looked up by its path and may be missing; alarm has to be set in the scene.
    if (logoImg)
        logoImg->SetActive(false);
    alarm->GetSceneObject()->SetActive(true);
    co_await Wait::Seconds(SECONDS_A_PICTURE);
    BuiltIn::LoadScene("Main");
}

}  // namespace velk
