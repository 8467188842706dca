#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "base/containers/ordered_map.h"
#include "base/delegate.h"
#include "runtime/gestures/gesture.h"
#include "runtime/scene/ref.h"

namespace velk {

class Camera;
class GestureRecognizer;
class SceneObject;

namespace Utils {

class Joystick;

/// A multicast event whose handlers may be added and removed from any thread; adding a handler twice calls it
/// twice. It is raised on the main thread.
template <class Signature>
class FacadeEvent {
public:
    FacadeEvent& operator+=(const Delegate<Signature>& handler) {
        const std::lock_guard lock(m_mutex);
        m_handlers += handler;
        return *this;
    }
    FacadeEvent& operator-=(const Delegate<Signature>& handler) {
        const std::lock_guard lock(m_mutex);
        m_handlers -= handler;
        return *this;
    }
    /// The handlers as they are now. A delegate may be copied while another thread assigns to it, so the read
    /// needs no lock; the lock keeps two changes from losing one another.
    Delegate<Signature> Handlers() const { return m_handlers; }

private:
    std::mutex m_mutex;
    Delegate<Signature> m_handlers;
};

using TouchEventHandler = Action<const Gesture&>;
using CustomGetPickedObj = Delegate<Ref<SceneObject>(std::span<const Ref<SceneObject>>)>;

/// The client's one meeting point with the gesture recogniser: its events as events of this instance, its pick mask
/// and pick cameras, one pick filter, and the on-screen joysticks by name with one of them the main joystick.
/// Main thread only, except that handlers may be added and removed anywhere.
class InputManager {
public:
    static InputManager& Inst();

    /// Once: the recogniser on an object of its own, kept across scenes, picking under each touch.
    void Initialize();
    /// Undoes `Initialize` and drops every joystick.
    void Destroy();
    bool IsInitialized() const { return mInitialized; }

    std::uint32_t PickableLayers() const;
    void SetPickableLayers(std::uint32_t mask);
    const OrderedMap<std::string, std::shared_ptr<Joystick>>& Joysticks() const { return mJoysticks; }
    /// Throws `InvalidOperationException` without a name; none for a name that exists or a missing root.
    std::shared_ptr<Joystick> CreateJoystick(const std::string& name, const Ref<SceneObject>& root, bool setAsMain);
    /// Once per camera, as a camera of the scene.
    void SetPickCamera(const Ref<Camera>& camera);
    void RemovePickCamera(const Ref<Camera>& camera);
    void ClearCamera();
    std::shared_ptr<Joystick> GetMainJoyStick() const;
    /// The latest request decides, whatever name it came under.
    void SetJoyStickVisibleByName(const std::string& name, bool visible);
    void ClearJoyStickVisibleByName() { mHideNames.clear(); }
    void SetMainJoyStickVisible(bool visible);
    void SetMainJoyStickEnable(bool enable);
    bool GetMainJoyStickVisible() const;
    bool GetMainJoyStickIsOnDrag() const;
    void ForceResetJoyStick();
    /// -1 without a main joystick.
    int GetMainJoyStickTouchIndex() const;
    /// The recogniser; empty unless initialised.
    const Ref<GestureRecognizer>& Recognizer() const { return m_recognizer; }

    FacadeEvent<void(const Gesture&)> OnSimpleTap, OnDoubleTap, OnLongTap, OnLongTapStart, OnLongTapEnd, OnDragStart,
        OnDrag, OnDragEnd, OnSwipeStart, OnSwipe, OnSwipeEnd, OnTwist, OnPinchIn, OnPinchOut, OnPinchEnd, OnTwistEnd,
        OnTouchDown, OnTouchUp, OnTouchStart, OnTouchUI;
    FacadeEvent<Ref<SceneObject>(std::span<const Ref<SceneObject>>)> OnCustomGetPickedObj;

    /// The last visibility request hid the joystick.
    bool NeedHideJoyStick = false;

private:
    InputManager() = default;

    Ref<SceneObject> PickFilter(std::span<const Ref<SceneObject>> hits) const;

    Ref<SceneObject> m_libraryObject;
    Ref<GestureRecognizer> m_recognizer;
    bool mInitialized = false;
    std::uint32_t m_pickMask = ~0u;
    OrderedMap<std::string, std::shared_ptr<Joystick>> mJoysticks;
    std::string mMainSticks = "main";
    OrderedMap<std::string, bool> mHideNames;
    /// What `Initialize` attached to the recogniser's events, to be taken off again.
    std::vector<std::pair<TouchEventHandler*, TouchEventHandler>> m_attached;
};

}  // namespace Utils
}  // namespace velk
