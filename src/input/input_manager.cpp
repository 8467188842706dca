/*
 * Links the static gesture events of the recogniser to this instance's own multicast events, and
 * keeps the joysticks by name. Initialize creates the recogniser, attaches one forwarding handler
 * to each library event in its table and installs the pick filter; Destroy takes them off again
 * from the list kept while attaching. The pick mask is remembered without a recogniser, whereas
 * calls about pick cameras have no effect until there is one.
 */
#include "input/input_manager.h"

#include <algorithm>
#include <utility>

#include "base/errors.h"
#include "input/joystick.h"
#include "input/vorn_joystick.h"
#include "runtime/gestures/gesture_events.h"
#include "runtime/gestures/gesture_recognizer.h"
#include "runtime/scene/scene_object.h"

namespace velk::Utils {

InputManager& InputManager::Inst() {
    // Never deleted, so the instance can still be used while other static objects are destroyed at
    // exit.
    static InputManager* const instance = new InputManager();
    return *instance;
}

void InputManager::Initialize() {
    if (mInitialized)
        return;
    m_libraryObject = SceneObject::Create("InputManager");
    m_libraryObject->KeepAcrossScenes();
    m_recognizer = m_libraryObject->AddComponent<GestureRecognizer>();
    m_recognizer->autoSelect = true;
    // Brings in a mask that may have been set before the recogniser existed.
    m_recognizer->pickMask = m_pickMask;
    const std::pair<TouchEventHandler*, FacadeEvent<void(const Gesture&)>*> routes[] = {
        {&GestureEvents::OnSimpleTap, &OnSimpleTap},
        {&GestureEvents::OnDoubleTap, &OnDoubleTap},
        {&GestureEvents::OnLongTap, &OnLongTap},
        {&GestureEvents::OnLongTapStart, &OnLongTapStart},
        {&GestureEvents::OnLongTapEnd, &OnLongTapEnd},
        {&GestureEvents::OnDragStart, &OnDragStart},
        {&GestureEvents::OnDrag, &OnDrag},
        {&GestureEvents::OnDragEnd, &OnDragEnd},
        {&GestureEvents::OnSwipeStart, &OnSwipeStart},
        {&GestureEvents::OnSwipe, &OnSwipe},
        {&GestureEvents::OnSwipeEnd, &OnSwipeEnd},
        {&GestureEvents::OnTwist, &OnTwist},
        {&GestureEvents::OnTwistEnd, &OnTwistEnd},
        {&GestureEvents::OnPinchIn, &OnPinchIn},
        {&GestureEvents::OnPinchOut, &OnPinchOut},
        {&GestureEvents::OnPinchEnd, &OnPinchEnd},
        {&GestureEvents::OnTouchDown, &OnTouchDown},
        {&GestureEvents::OnTouchUp, &OnTouchUp},
        {&GestureEvents::OnTouchStart, &OnTouchStart},
        {&GestureEvents::OnOverUi, &OnTouchUI}};
    // Each handler captures only the address of a member event, which stays valid because the
    // instance is never freed. The subscribers are read anew for each gesture, so those added
    // later are heard too.
    for (const auto& [library, facade] : routes) {
        // Kept, so that the very delegate can be taken off again.
        const TouchEventHandler handler = [facade](const Gesture& gesture) {
            // Already a copy of its own, so it is called in place.
            if (const TouchEventHandler handlers = facade->Handlers())
                handlers.CallInPlace(gesture);
        };
        *library += handler;
        m_attached.emplace_back(library, handler);
    }
    GestureEvents::OnCustomPick = {this, &InputManager::PickFilter};
    mInitialized = true;
}

void InputManager::Destroy() {
    // The member is emptied before the object goes, so that code run by the destruction does not
    // find it here.
    if (m_libraryObject)
        DestroyNow(std::exchange(m_libraryObject, {}));
    m_recognizer = {};
    // The library's events are static and outlive the recogniser; a handler left on them would
    // deliver each gesture twice after the next Initialize.
    for (const auto& [library, handler] : std::exchange(m_attached, {}))
        *library -= handler;
    // Takes off only this instance's own filter; one that other code has installed since then
    // stays.
    if (GestureEvents::OnCustomPick == CustomPickHandler{this, &InputManager::PickFilter})
        GestureEvents::OnCustomPick = nullptr;
    for (const auto& [name, joystick] : mJoysticks)
        joystick->Destroy();
    mJoysticks.clear();
    mInitialized = false;
}

Ref<SceneObject> InputManager::PickFilter(std::span<const Ref<SceneObject>> hits) const {
    // One copy is both tested and called, so a removal on another thread between the two steps
    // cannot lead to an empty call.
    const CustomGetPickedObj filter = OnCustomGetPickedObj.Handlers();
    return filter ? filter(hits) : Ref<SceneObject>();
}

std::uint32_t InputManager::PickableLayers() const {
    // Recognizer hands the object out, so its mask may have been changed directly and takes
    // precedence over the remembered one.
    return m_recognizer ? m_recognizer->pickMask : m_pickMask;
}

void InputManager::SetPickableLayers(std::uint32_t mask) {
    m_pickMask = mask;
    if (m_recognizer)
        m_recognizer->pickMask = mask;
}

std::shared_ptr<Joystick> InputManager::CreateJoystick(const std::string& name, const Ref<SceneObject>& root,
                                                       bool setAsMain) {
    if (name.empty())
        throw InvalidOperationException("You must specify a name to create joystick");
    // A name in use keeps its joystick even when the root differs, and the choice of the main
    // joystick is then left alone.
    if (mJoysticks.TryGet(name) || !root)
        return nullptr;
    auto joystick = std::make_shared<Joystick>(name, root->GetComponentInChildren<VornJoystick>(Include::Inactive));
    joystick->RootGameObject = root;
    mJoysticks.Add(name, joystick);
    if (setAsMain)
        mMainSticks = name;
    return joystick;
}

void InputManager::SetPickCamera(const Ref<Camera>& camera) {
    if (!m_recognizer)
        return;
    const auto cameras = m_recognizer->PickCameras();
    // Asks first whether the camera is registered, so that repeated resets of the same camera do
    // not add it again.
    if (std::ranges::none_of(cameras, [&](const GestureRecognizer::PickCamera& pick) { return pick.camera == camera; }))
        m_recognizer->AddPickCamera(camera, false);
}

void InputManager::RemovePickCamera(const Ref<Camera>& camera) {
    if (m_recognizer)
        m_recognizer->RemovePickCamera(camera);
}

void InputManager::ClearCamera() {
    if (m_recognizer)
        m_recognizer->ClearPickCameras();
}

std::shared_ptr<Joystick> InputManager::GetMainJoyStick() const {
    // The main joystick is kept by name and looked up at each use. Since the name starts as
    // "main", a joystick registered under it counts as the main one even without setAsMain.
    return mJoysticks.GetOrDefault(mMainSticks);
}

void InputManager::SetJoyStickVisibleByName(const std::string& name, bool visible) {
    mHideNames.insert_or_assign(name, visible);
    // InputMod checks this flag before it starts or steers a move, so hiding takes effect there
    // even when no main joystick exists.
    NeedHideJoyStick = !visible;
    SetMainJoyStickVisible(visible);
    SetMainJoyStickEnable(visible);
}

void InputManager::SetMainJoyStickVisible(bool visible) {
    if (const auto main = GetMainJoyStick())
        main->SetVisible(visible);
}

void InputManager::SetMainJoyStickEnable(bool enable) {
    if (const auto main = GetMainJoyStick())
        main->SetEnable(enable);
}

bool InputManager::GetMainJoyStickVisible() const {
    const auto main = GetMainJoyStick();
    return main && main->Visible();
}

bool InputManager::GetMainJoyStickIsOnDrag() const {
    const auto main = GetMainJoyStick();
    return main && main->IsOnDrag();
}

void InputManager::ForceResetJoyStick() {
    if (const auto main = GetMainJoyStick())
        main->ForceResetJoyStick();
}

int InputManager::GetMainJoyStickTouchIndex() const {
    const auto main = GetMainJoyStick();
    return main ? main->TouchIndex() : -1;
}

}  // namespace velk::Utils
