/*
 * Turns gestures, touches, the on-screen joystick, the device's attitude and a debug keyboard into
 * the game's input events. InitInputMod sets up the joystick, the gesture routes and the
 * subscriptions. Gestures then come in from InputManager and go straight out through
 * Events::Input, while Update polls the other sources. A moving joystick only stores its
 * direction, which Update passes on while a hero exists. The creation and disposal of the hero
 * switch the module on and off, and Dispose drops the joystick so that the next set-up builds it
 * afresh.
 */
#include "input/input_mod.h"

#include "app/events/activities.h"
#include "app/events/actors.h"
#include "app/events/common.h"
#include "app/events/hero.h"
#include "app/events/input.h"
#include "app/events/scene.h"
#include "app/events/ui.h"
#include "app/modules/game_state.h"
#include "app/modules/main_hero_mod.h"
#include "app/support/d.h"
#include "camera/zoe_camera.h"
#include "config/param_utils.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/i_entity.h"
#include "engine/entity/i_zoe_actor_entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "features/home/grid_build_mgr.h"
#include "features/home/pieces/build_object_info.h"
#include "input/input_manager.h"
#include "input/joystick.h"
#include "input/pick_markers.h"
#include "input/vorn_joystick.h"
#include "runtime/assets/built_in.h"
#include "runtime/graphics/resources/sprite.h"
#include "runtime/input/input.h"
#include "runtime/joystick/device_attitude.h"
#include "runtime/system/screen.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/canvas/ui_rect.h"
#include "runtime/ui/events/event_system.h"
#include "runtime/ui/events/event_trigger.h"
#include "ui/controls/lazy_load_image.h"
#include "ui/root/zogui_tools.h"

namespace velk::ZoEGame {
namespace {

using Utils::InputManager;
using ZoEngine::ZoERoot;

// The mask keeps the shift between 0 and 31, where it is defined for a 32-bit value: layer 8 gives
// 0x100, and layer 32 wraps round to bit 0.
constexpr std::uint32_t Bit(int layer) {
    return 1u << (static_cast<unsigned>(layer) & 31u);
}

/// The id of the actor that the gesture picked; 0 for none.
std::int64_t PickedActorId(const Gesture& gesture) {
    if (!gesture.pickedObject)
        return 0;
    const Ref<ActorObjectID> actor = gesture.pickedObject->GetComponent<ActorObjectID>();
    return actor ? actor->ID : 0;
}

// Drops the height and scales the rest to length one, so only the heading remains: (3, 7, 4)
// becomes (0.6, 0.8).
Vector2 Ground(Vector3 direction) {
    return Vector2{direction.x, direction.z}.Normalized();
}

// Without a scene the answer is false, so a caller treats that case as not loading.
bool IsLoadingScene() {
    const auto scene = ZoERoot::SceneImp();
    return scene && scene->IsLoadingScene();
}

bool HasHero() {
    const auto scene = ZoERoot::SceneImp();
    return scene && scene->Hero();
}

/// The UI raycast results that `IsScreenPositionOverUI` reuses.
std::vector<RaycastResult>& OverUiResults() {
    static auto* const results = new std::vector<RaycastResult>();
    return *results;
}

}  // namespace

InputMod& InputMod::Inst() {
    static InputMod* const instance = new InputMod();
    return *instance;
}

// Set-up -----------------------------------------------------------------------------------------------------------

std::shared_ptr<Utils::Joystick> InputMod::InitInputMod(const Ref<SceneObject>& root) {
    // Can come before the facade is initialised, because registering a joystick needs no
    // recogniser.
    InitJoystick(root);
    InitInput();
    // Callbacks added before this point are dropped, so global clicks have to be subscribed to
    // after the set-up.
    ForgetGlobalClickCallbacks();
    if (mDebugInputEnabled) {
        // A pressed flag left over from before would keep the next held key from starting a move.
        mDJoystickDir = Vector2::Zero();
        mDJoystickPressed = false;
    }
    JoyStickRegEvent();
    Events::Hero::OnHeroCreated += {this, &InputMod::OnHeroCreated};
    Events::Hero::OnHeroDisposed += {this, &InputMod::OnHeroDisposed};
    Events::Scene::OnLeaveScene += {this, &InputMod::OnLeaveScene};
    // Begins in the state without a hero. This also takes off the mount handler that
    // JoyStickRegEvent has just added, which OnHeroCreated adds again, so it has to follow that
    // call. The id is not used.
    OnHeroDisposed(0);
    return stick;
}

void InputMod::InitInput() {
    InputManager& facade = InputManager::Inst();
    facade.Initialize();
    // Replaces the whole mask with layers 8, 26 and 27, which is 0x0C000100; earlier changes to
    // single layers are lost.
    facade.SetPickableLayers(Bit(26) | Bit(27) | Bit(8));
    // A key left in the set would keep multi-touch off after every later lock has been released.
    mMultiTouchLocks.clear();
    Input::multiTouchEnabled = true;
    AttachFacade(true);
    if (const auto camera = ZoERoot::ZoECameraImp())
        camera->OnMainCameraReseted() += {this, &InputMod::ResetMainCamera};
}

// Attaching and detaching share one table, so that a route added to it is covered both ways. With
// false the handlers are only taken off.
void InputMod::AttachFacade(bool attach) {
    InputManager& facade = InputManager::Inst();
    using Handler = void (InputMod::*)(const Gesture&);
    const std::pair<Utils::FacadeEvent<void(const Gesture&)>*, Handler> routes[] = {
        {&facade.OnTouchStart, &InputMod::OnTouchStart},    {&facade.OnTouchDown, &InputMod::OnTouchDown},
        {&facade.OnTouchUp, &InputMod::OnTouchUp},          {&facade.OnSimpleTap, &InputMod::OnSimpleTap},
        {&facade.OnPinchIn, &InputMod::OnPinchIn},          {&facade.OnPinchOut, &InputMod::OnPinchOut},
        {&facade.OnTwistEnd, &InputMod::OnTwistEnd},        {&facade.OnTouchUI, &InputMod::OnTouchUI},
        {&facade.OnDoubleTap, &InputMod::OnIgnoredGesture}, {&facade.OnDragStart, &InputMod::OnIgnoredGesture},
        {&facade.OnDrag, &InputMod::OnIgnoredGesture},      {&facade.OnDragEnd, &InputMod::OnIgnoredGesture}};
    // The facade's events are multicast: a handler is taken off first, so that a second set-up adds none twice.
    for (const auto& [event, handler] : routes) {
        *event -= Utils::TouchEventHandler{this, handler};
        if (attach)
            *event += Utils::TouchEventHandler{this, handler};
    }
    facade.OnCustomGetPickedObj -= {this, &InputMod::OnCustomGetPickedObj};
    if (attach)
        facade.OnCustomGetPickedObj += {this, &InputMod::OnCustomGetPickedObj};
}

void InputMod::SetPickableLayers(int layer, bool able) {
    InputManager& facade = InputManager::Inst();
    const std::uint32_t mask = facade.PickableLayers();
    // Other layers keep their state: taking layer 8 out of 0x0C000100 leaves 0x0C000000.
    facade.SetPickableLayers(able ? mask | Bit(layer) : mask & ~Bit(layer));
}

void InputMod::ResetMainCamera(const Ref<Camera>& camera) {
    InputManager::Inst().SetPickCamera(camera);
}

// Chooses by kind before order: first any actor, then a building piece if CheckClick agrees, then
// a mount, for which its owner's object is returned. Within a kind the first hit wins, so a piece
// followed by an actor gives the actor. No match gives an empty reference.
Ref<SceneObject> InputMod::OnCustomGetPickedObj(std::span<const Ref<SceneObject>> objects) {
    for (const Ref<SceneObject>& object : objects)
        if (object && object->GetComponent<ActorObjectID>())
            return object;
    if (ZoEGame::GridBuildMgr::Inst().CheckClick())
        for (const Ref<SceneObject>& object : objects)
            if (object && object->GetComponent<BuildObjectInfo>())
                return object;
    for (const Ref<SceneObject>& object : objects) {
        const Ref<MountObjectID> mount = object ? object->GetComponent<MountObjectID>() : Ref<MountObjectID>();
        if (!mount)
            continue;
        const auto owner = Functions::Actors::GetZoeEntity.SafeInvoke(mount->OwnerID);
        // A cast from null gives null, so a mount whose owner is not found or is no entity is
        // passed over and the next hit is tried.
        if (const auto* entity = dynamic_cast<const ZoEngine::IEntity*>(owner.get()))
            return entity->GameObject();
    }
    return {};
}

// Multi-touch and global clicks ------------------------------------------------------------------------------------

void InputMod::LockMultiTouch(const std::string& key) {
    // A key counts once however often it is locked, so one unlock releases it. An empty key is
    // ignored.
    if (key.empty() || !mMultiTouchLocks.insert(key))
        return;
    Input::multiTouchEnabled = false;
}

void InputMod::UnlockMultiTouch(const std::string& key) {
    if (!mMultiTouchLocks.erase(key))
        return;
    // Multi-touch comes back only with the last key: with "a" and "b" locked, releasing "a" leaves
    // it off.
    Input::multiTouchEnabled = mMultiTouchLocks.empty();
}

void InputMod::AddGlobalClickCallback(const ClickCallback& callback, bool /*EndCallBack*/) {
    // Taken off first, so that a callback registered twice is still called once for each click.
    mGlobalClickCallback -= callback;
    mGlobalClickCallback += callback;
    needCheckGlobalClick = true;
}

void InputMod::AddGlobalClickCallbackEnd(const ClickCallback& callback, bool /*EndCallBack*/) {
    mGlobalClickCallbackEnd -= callback;
    mGlobalClickCallbackEnd += callback;
    needCheckGlobalClick = true;
}

void InputMod::RemoveGlobalClickCallback(const ClickCallback& callback) {
    mGlobalClickCallback -= callback;
    // Both lists are asked, because Update skips the check altogether when the flag is false;
    // removing the last start callback must not silence the end callbacks.
    needCheckGlobalClick = mGlobalClickCallback || mGlobalClickCallbackEnd;
}

void InputMod::RemoveGlobalClickCallbackEnd(const ClickCallback& callback) {
    mGlobalClickCallbackEnd -= callback;
    needCheckGlobalClick = mGlobalClickCallback || mGlobalClickCallbackEnd;
}

void InputMod::ForgetGlobalClickCallbacks() {
    mGlobalClickCallback = nullptr;
    mGlobalClickCallbackEnd = nullptr;
    needCheckGlobalClick = false;
}

void InputMod::CheckGlobalClick() {
    const Ref<EventSystem> events = EventSystem::Current();
    const std::span<const Touch> touches = Input::Touches();
    if (!events || touches.empty())
        return;
    const Ref<SceneObject> selected = events->Selected();
    // Only the first touch counts. The callbacks get whatever the event system has selected at
    // this moment, not the object under the finger.
    if (touches.front().phase == TouchPhase::Began)
        Utils::EventExtension::SafeInvoke(mGlobalClickCallback, selected);
    if (touches.front().phase == TouchPhase::Ended)
        Utils::EventExtension::SafeInvoke(mGlobalClickCallbackEnd, selected);
}

// Counts any touch at all; whether it lies on the UI is not asked here.
bool InputMod::IsClickScene() const {
    return !Input::Touches().empty();
}

// Holds only while the first touch is in its Began phase, so a finger that slides into the
// rectangle later does not count.
bool InputMod::TouchInRect(const Ref<UiRect>& rect) const {
    const std::span<const Touch> touches = Input::Touches();
    if (!rect || touches.empty() || touches.front().phase != TouchPhase::Began)
        return false;
    return rect->ContainsScreenPoint(touches.front().position, canvas ? canvas->worldCamera : Ref<Camera>());
}

bool InputMod::IsScreenPositionOverUI(float x, float y) {
    if (!EventSystem::Current())
        return false;
    std::vector<RaycastResult>& results = OverUiResults();
    results = EventSystem::RaycastAll({x, y});
    return !results.empty();
}

// Gestures ---------------------------------------------------------------------------------------------------------

void InputMod::OnTouchStart(const Gesture& gesture) {
    Events::Input::OnTouchStart.SafeInvoke(gesture);
}

void InputMod::OnTouchDown(const Gesture& gesture) {
    // OnTouchUI raises OnTouch as well but not OnTouchMove, so the two events reach their
    // subscribers for different sets of gestures.
    Events::Input::OnTouchMove.SafeInvoke(gesture);
    Events::Input::OnTouch.SafeInvoke(gesture);
}

void InputMod::OnTouchUp(const Gesture& gesture) {
    Events::Input::OnTouchUp.SafeInvoke(gesture);
    // Goes out with id 0 when no actor was hit, so subscribers have to expect that value.
    Events::Input::OnTouchClick.SafeInvoke(PickedActorId(gesture), gesture.startPosition, gesture.position);
}

void InputMod::OnSimpleTap(const Gesture& gesture) {
    // Selecting a piece comes on top of the click event below, not in its place: tapping a piece
    // that is no actor raises both, the second with id 0.
    if (gesture.pickedObject && ZoEGame::GridBuildMgr::Inst().CheckClick())
        if (const Ref<BuildObjectInfo> piece = gesture.pickedObject->GetComponent<BuildObjectInfo>())
            Events::Build::OnSelectBuildingTarget.SafeInvoke(piece->ID, gesture.position.x, gesture.position.y);
    Events::Input::OnTouchClickInScene.SafeInvoke(PickedActorId(gesture), gesture.position.x, gesture.position.y);
}

void InputMod::OnPinchIn(const Gesture& gesture) {
    Events::Input::OnPinchInScene.SafeInvoke(gesture);
}

void InputMod::OnPinchOut(const Gesture& gesture) {
    Events::Input::OnPinchOutScene.SafeInvoke(gesture);
}

void InputMod::OnTwistEnd(const Gesture& gesture) {
    Events::Input::OnPinchEnd.SafeInvoke(gesture);
}

void InputMod::OnTouchUI(const Gesture& gesture) {
    Events::Input::OnTouch.SafeInvoke(gesture);
}

// Life cycle -------------------------------------------------------------------------------------------------------

void InputMod::Start() {
    ZoEModule::Start();
    // Off until there is a hero to move; OnHeroCreated switches it on.
    SetEnable(false);
}

void InputMod::Update() {
    // Read before the movement checks, so that a key pressed in this update already counts when
    // the direction is sent.
    if (mDebugInputEnabled)
        CheckDebugInput();
    if (needCheckGlobalClick)
        CheckGlobalClick();
    CheckIfNeedJoystickMove();
    CheckIfNeedGyroMove();
}

void InputMod::Dispose() {
    InputManager::Inst().Destroy();
    ForgetGlobalClickCallbacks();
    JoyStickUnRegEvent();
    Events::Hero::OnHeroCreated -= {this, &InputMod::OnHeroCreated};
    Events::Hero::OnHeroDisposed -= {this, &InputMod::OnHeroDisposed};
    Events::Scene::OnLeaveScene -= {this, &InputMod::OnLeaveScene};
    Events::Ride::OnHeroMountStateChange -= {this, &InputMod::OnHeroMountStateChange};
    UnRegisteDirBtnEvent();
    stick = nullptr;
    // Lets the next InitJoystick build the joystick again; with the flag still set it would skip
    // that and stick would stay null.
    mJoystickInited = false;
}

void InputMod::Clear() {
    ZoEModule::Clear();
    InputType = InputMoveType::Normal;
}

void InputMod::OnHeroCreated() {
    // Asked directly, because the handler for changes is attached only afterwards and would have
    // missed an earlier one.
    IsLandMount = Functions::Hero::IsMountReady.SafeInvoke();
    Events::Ride::OnHeroMountStateChange += {this, &InputMod::OnHeroMountStateChange};
    SetEnable(true);
    ShowJoystic(true);
    RegisteDirBtnEvent();
}

void InputMod::OnHeroDisposed(std::int64_t /*id*/) {
    Events::Ride::OnHeroMountStateChange -= {this, &InputMod::OnHeroMountStateChange};
    SetEnable(false);
    ShowJoystic(false);
    UnRegisteDirBtnEvent();
}

void InputMod::OnLeaveScene() {
    // Drops the pick cameras of the scene being left; ResetMainCamera registers the next one when
    // the camera is reset.
    InputManager::Inst().ClearCamera();
    InputType = InputMoveType::Normal;
}

// The joystick -----------------------------------------------------------------------------------------------------

void InputMod::InitJoystick(const Ref<SceneObject>& root) {
    // Done once until Dispose clears the flag. A further call keeps the joystick it has, even for
    // another root, and only resets the state flags at the end.
    if (!mJoystickInited) {
        mJoystickInited = true;
        InputManager& facade = InputManager::Inst();
        // Needs an existing root and a free name, since CreateJoystick otherwise returns null and
        // the result is used at once. InputManager's Destroy frees the name on dispose.
        stick = facade.CreateJoystick(JOYSTICK_NAME, root, true);
        canvas = root->GetComponentInChildren<Canvas>(Include::Inactive);
        canvas->worldCamera = ZoGUI::ZoGUITools::UICamera;
        canvas->planeDistance = 2500;
        stick->SetDynamicArea(0);
        stick->SetDynamicKeepShow(true);
        stick->OnJoystickMoveStart += {this, &InputMod::OnJoystickMoveStart};
        stick->OnJoystickMove += {this, &InputMod::OnJoystickMove};
        stick->OnJoystickMoveEnd += {this, &InputMod::OnJoystickMoveEnd};
        stick->OnJoystickTouchStart += {this, &InputMod::OnJoystickTouchDown};
        stick->OnJoystickTouchUp += {this, &InputMod::OnJoystickTouchUp};
        const Ref<VornJoystick>& control = stick->Control();
        const Ref<Transform>& own = control->GetTransform();
        imgJoystick = control->GetSceneObject()->GetComponent<ZoGUI::LazyLoadImage>();
        // The images are found by their place in the hierarchy: the thumb is the control's first
        // child and the ride image the thumb's first child. Reordering those children changes what
        // is picked up here.
        const Ref<Transform> thumb = At(std::span(own->Children()), 0);
        imgThumb = thumb->GetSceneObject()->GetComponent<ZoGUI::LazyLoadImage>();
        imgRide = At(std::span(thumb->Children()), 0)->GetSceneObject()->GetComponent<ZoGUI::LazyLoadImage>();
        joystick = control->cachedRectTransform;
        const Ref<Transform> area = Require(own->Parent(), "The joystick's parent").Find("JoystickArea");
        const Ref<EventTrigger> trigger =
            Require(area, "JoystickArea").GetSceneObject()->GetOrAddComponent<EventTrigger>();
        // The same tree may come back after a dispose; its entries of this module are made afresh.
        std::erase_if(trigger->triggers, [this](const EventTrigger::Entry& entry) {
            return entry.callback == Action<PointerEventData&>{this, &InputMod::JoyAreaPointerDown} ||
                   entry.callback == Action<PointerEventData&>{this, &InputMod::JoyAreaOnDrag} ||
                   entry.callback == Action<PointerEventData&>{this, &InputMod::JoyAreaOnEndDrag};
        });
        AddJoyAreaListtener(trigger, EventTriggerType::PointerDown, {this, &InputMod::JoyAreaPointerDown});
        AddJoyAreaListtener(trigger, EventTriggerType::Drag, {this, &InputMod::JoyAreaOnDrag});
        AddJoyAreaListtener(trigger, EventTriggerType::EndDrag, {this, &InputMod::JoyAreaOnEndDrag});
        // An EndDrag comes only after a drag, so a press without movement needs these two to put
        // the joystick back. One gesture may therefore reset it more than once.
        AddJoyAreaListtener(trigger, EventTriggerType::PointerUp, {this, &InputMod::JoyAreaOnEndDrag});
        AddJoyAreaListtener(trigger, EventTriggerType::PointerClick, {this, &InputMod::JoyAreaOnEndDrag});
    }
    // Outside the block above, so each set-up starts from cleared flags; OnHeroCreated then asks
    // for the mount state again.
    IsJoystickMove = IsCantDismount = IsRideFuncOpen = IsCanRideLand = IsLandMount = IsPressDown = false;
}

void InputMod::AddJoyAreaListtener(const Ref<EventTrigger>& trigger, EventTriggerType type,
                                   const Action<PointerEventData&>& callback) {
    trigger->triggers.push_back({type, callback});
}

void InputMod::JoyAreaPointerDown(PointerEventData& data) {
    if (!stick)
        return;
    // A fixed joystick stays put and its stick is moved towards the press, using a position local
    // to the joystick. Otherwise the joystick itself is moved to the finger.
    if (isFixJoy) {
        PointerEventData local = data;
        if (const auto point = joystick->ScreenToLocalPoint(data.position, ZoGUI::ZoGUITools::UICamera))
            local.position = *point;
        stick->Control()->OnDrag(local, Vector2::Zero());
    } else {
        joystick->SetAnchoredPosition(GetCurScreenPos(canvas, data.position.x, data.position.y));
    }
}

void InputMod::JoyAreaOnDrag(PointerEventData& data) {
    if (!stick)
        return;
    // A copy: the event system goes on with the pointer's own position.
    PointerEventData moved = data;
    if (isFixJoy) {
        if (const auto point = joystick->ScreenToLocalPoint(data.position, ZoGUI::ZoGUITools::UICamera))
            moved.position = *point;
    } else {
        // The joystick was placed at the press point, so the distance from there is what moves the
        // stick: pressed at x 400 and now at 460, the offset is 60 before scaling.
        const Vector2 offset = data.position - data.pressPosition;
        moved.position = GetCurScreenPos(canvas, offset.x, offset.y);
    }
    stick->Control()->OnDrag(moved, Vector2::Zero());
}

void InputMod::JoyAreaOnEndDrag(PointerEventData& /*data*/) {
    if (stick)
        stick->Control()->ResetPosition(true);
}

Vector2 InputMod::GetCurScreenPos(const Ref<Canvas>& on, float x, float y) const {
    if (!canvas || !on)
        return Vector2::Zero();
    const Rect rect = UiRect::Of(on->GetSceneObject())->GetRect();
    // Scales screen pixels to the canvas's size: on a screen 1920 wide with a canvas 1280 wide, an
    // x of 960 becomes 640. The casts keep the division from being done in integers.
    return {x * rect.width / static_cast<float>(Screen::Width), y * rect.height / static_cast<float>(Screen::Height)};
}

void InputMod::JoyStickRegEvent() {
    Events::Ride::OnHeroMountStateChange += {this, &InputMod::OnHeroMountStateChange};
    Events::Ride::OnHeroRideFuncOpen += {this, &InputMod::OnHeroRideFuncOpen};
    Events::Ride::OnHeroCanRideLand += {this, &InputMod::OnHeroCanRideLand};
    Events::Ride::OnHeroCantDismount += {this, &InputMod::OnHeroCantDismount};
    Events::Common::OnApplicationPause += {this, &InputMod::OnApplicationPause};
    Events::Common::OnApplicationFocus += {this, &InputMod::OnApplicationFocus};
    Events::Common::OnPreloadEnd += {this, &InputMod::OnPreloadEnd};
}

// Mirrors JoyStickRegEvent entry by entry; a handler added there and left out here would still be
// called after Dispose.
void InputMod::JoyStickUnRegEvent() {
    Events::Ride::OnHeroMountStateChange -= {this, &InputMod::OnHeroMountStateChange};
    Events::Ride::OnHeroRideFuncOpen -= {this, &InputMod::OnHeroRideFuncOpen};
    Events::Ride::OnHeroCanRideLand -= {this, &InputMod::OnHeroCanRideLand};
    Events::Ride::OnHeroCantDismount -= {this, &InputMod::OnHeroCantDismount};
    Events::Common::OnApplicationPause -= {this, &InputMod::OnApplicationPause};
    Events::Common::OnApplicationFocus -= {this, &InputMod::OnApplicationFocus};
    Events::Common::OnPreloadEnd -= {this, &InputMod::OnPreloadEnd};
}

void InputMod::OnApplicationPause(bool paused) {
    // The finger may be lifted while the application is paused without a report of it, so the
    // joystick is let go now instead of staying in its move.
    if (paused)
        InputManager::Inst().ForceResetJoyStick();
}

void InputMod::OnApplicationFocus(bool focused) {
    if (!focused)
        InputManager::Inst().ForceResetJoyStick();
}

void InputMod::OnPreloadEnd() {
    const auto main = InputManager::Inst().GetMainJoyStick();
    if (!main)
        return;
    // The parameter must hold at least two numbers, x and then y; further ones are not read.
    const ParamUtils::Array<float> offset = ParamUtils::FloatArrayParse("JOYSTICK_ANCHOR_OFFSET");
    const std::vector<float>& numbers = Require(offset, "JOYSTICK_ANCHOR_OFFSET");
    main->SetAnchorOffset({At(numbers, 0), At(numbers, 1)});
}

void InputMod::RegisteDirBtnEvent() {
    Events::Input::DirectionBtnEvent += {this, &InputMod::OnDirectionBtnEvent};
}

void InputMod::UnRegisteDirBtnEvent() {
    Events::Input::DirectionBtnEvent -= {this, &InputMod::OnDirectionBtnEvent};
}

void InputMod::OnDirectionBtnEvent(int index, bool pressed) {
    // Other numbers, negative ones included, are dropped before the cast to an unsigned index.
    if (index != 0 && index != 1)
        return;
    Dir& dir = _dirs[static_cast<std::size_t>(index)];
    if (pressed)
        ChangeDir(dir);
    else
        DirEnd(dir);
}

void InputMod::ChangeDir(Dir& dir) {
    dir.enable = true;
    // Remembers the button pressed before, so that releasing the newer one falls back to it: with
    // 0 held, pressing 1 steers by 1, and letting go of 1 steers by 0 again.
    _last = _cur;
    _cur = &dir;
}

void InputMod::DirEnd(Dir& dir) {
    dir.enable = false;
    // The button returned to may have been released in the meantime; CheckIfNeedJoystickMove
    // therefore tests enable before it uses the direction.
    if (_cur == &dir)
        _cur = _last;
}

void InputMod::OnJoystickTouchDown() {
    if (InputManager::Inst().NeedHideJoyStick)
        return;
    IsPressDown = true;
    if (imgJoystick)
        Events::UI::OnClick.SafeInvoke(imgJoystick->GetSceneObject());
}

void InputMod::OnJoystickTouchUp(bool /*inThumb*/, bool /*isHandUp*/) {
    IsPressDown = false;
}

void InputMod::OnJoystickMoveStart() {
    if (InputManager::Inst().NeedHideJoyStick)
        return;
    IsPressDown = false;
    IsJoystickMove = true;
    Events::Input::OnInputMoveStart.SafeInvoke();
}

void InputMod::OnJoystickMove(Vector2 axis) {
    if (InputManager::Inst().NeedHideJoyStick || IsLoadingScene())
        return;
    // The axis has its x negated and its y turned into depth before the camera's rotation is
    // applied. With an unrotated camera the axis (1, 0) gives the direction (-1, 0).
    mDirection = Ground(CameraRotation() * Vector3{-axis.x, 0, axis.y});
}

void InputMod::OnJoystickMoveEnd() {
    // Sends the end event once for each move, however often this is called; CheckDebugInput calls
    // it on every update while IsInputing is set. Hiding is not tested, so a move under way can
    // still end after the joystick has been hidden.
    if (!IsJoystickMove)
        return;
    mDirection = Vector2::Zero();
    IsJoystickMove = false;
    Events::Input::OnInputMoveEnd.SafeInvoke();
}

Quaternion InputMod::CameraRotation() {
    const auto camera = ZoERoot::ZoECameraImp();
    return Require(camera, "The main camera").Rotation();
}

void InputMod::CheckIfNeedJoystickMove() {
    if (!HasHero())
        return;
    if (InputType == InputMoveType::RideRace) {
        if (!EnableJoyStick)
            return;
        // The z part is sent on every update, and a held button adds only the sideways part. A
        // larger z makes the turn gentler: with an unrotated camera and x at 1, a z of 1 turns by
        // 45 degrees and a z of 3 by about 18.
        const float x = _cur && _cur->enable ? static_cast<float>(_cur->dirValue) : 0.0f;
        const float z = ParamUtils::FloatParse("RIDECONTEST_SWERVE_SCALE");
        Events::Input::OnJoystickMove.SafeInvoke(Ground(CameraRotation() * Vector3{x, 0, z}));
        return;
    }
    const MainHeroMod& hero = MainHeroMod::Inst();
    // The stored direction is sent again on each update, not only when the stick moves. A
    // passenger's stick can move, but sends nothing from here.
    if (EnableJoyStick && IsJoystickMove && !hero.IsRidePaassenger && !hero.IsVehiclePassenger())
        Events::Input::OnJoystickMove.SafeInvoke(mDirection);
}

void InputMod::CheckIfNeedGyroMove() {
    // The joystick and the gyroscope exclude each other: this sends nothing with EnableJoyStick
    // set, and CheckIfNeedJoystickMove sends nothing without it.
    if (EnableJoyStick || !m_enableGyro)
        return;
    const std::optional<Quaternion> attitude = DeviceAttitude::Current().Attitude();
    if (!attitude)
        return;
    // Quaternion products do not commute, so the two factors have to stay on their sides of the
    // attitude.
    const Vector3 euler = (_base * *attitude * _rotate).EulerAngles();
    const float a = AxisValue(euler.z), b = AxisValue(euler.x);
    Vector3 v{-a, 0, b};
    // A dead zone against small tilts. Near level AxisValue gives twice the angle divided by 90,
    // so 0.1 stands for 4.5 degrees, and the 0.3 below for 13.5.
    if (std::abs(a) < 0.1f)
        v.x = 0;
    if (InputType == InputMoveType::Normal && std::abs(b) < 0.3f)
        v.z = 0;
    // Forward is fixed in this mode whatever the tilt, so the branch for a level device below is
    // not reached.
    if (InputType == InputMoveType::RideRace)
        v.z = 1;
    // Raised on each update in which the device is level, so subscribers may hear the end several
    // times in a row.
    if (v.x == 0 && v.z == 0) {
        Events::Input::OnInputMoveEnd.SafeInvoke();
        return;
    }
    // Scaled to length one, so a stronger tilt can change the heading but not the length of the
    // vector.
    mDirection = Ground(CameraRotation() * v);
    Events::Input::OnGyroMove.SafeInvoke(mDirection);
}

// Maps an angle from 0 to 360 to a wave at double slope, cut off at -1 and 1: 22.5 gives 0.5, 45
// to 135 give 1, 180 gives 0, 270 gives -1 and 337.5 gives -0.5. Angles just under 360 thus count
// as small negative tilts.
float InputMod::AxisValue(float angle) {
    const float t = angle / 90;
    if (t <= 1)
        return std::min(2 * t, 1.0f);
    if (t <= 2)
        return std::min(2 * (2 - t), 1.0f);
    if (t <= 3)
        return std::max(2 * (2 - t), -1.0f);
    return std::max(2 * (t - 4), -1.0f);
}

void InputMod::SetEnableGyro(bool enable) {
    DeviceAttitude& device = DeviceAttitude::Current();
    // Without a gyroscope the request is turned into false, and the device is given that same
    // result, so the flag and the device agree.
    m_enableGyro = enable && device.HasGyroscope();
    device.SetEnabled(m_enableGyro);
}

void InputMod::ShowJoystic(bool shown) {
    Color color = mJoystickColor;
    // Hiding changes only the alpha of the images. A request to show them outside the NORMAL state
    // also gives 0.
    color.a = shown && GameState::IsState(States::NORMAL) ? 1.0f : 0.0f;
    for (const Ref<ZoGUI::LazyLoadImage>& image : {imgJoystick, imgThumb, imgRide})
        if (image)
            image->SetColor(color);
}

void InputMod::SetJoyStickEffect(const std::string& name, bool shown) {
    InputManager::Inst().SetJoyStickVisibleByName(name, shown);
}

Ref<Sprite> InputMod::LoadThumbSprite(const std::string& name) {
    const Ref<Sprite> sprite = BuiltIn::Load<Sprite>(name);
    // A failed load is logged and still returned as an empty reference, so the caller has to test
    // it.
    if (!sprite)
        D::error("sp == null {0}", name);
    return sprite;
}

// The developer's keyboard -----------------------------------------------------------------------------------------

void InputMod::CheckDebugInput() {
    if (!EnableJoyStick)
        return;
    // Ends a move in progress and then reads no keys, so letters typed meanwhile do not steer.
    if (IsInputing) {
        OnJoystickMoveEnd();
        return;
    }
    Vector2 axis = Vector2::Zero();
    const auto held = [](Key key) { return Input::Of(key).held; };
    if (held(Key::W))
        axis += {0, 1};
    if (held(Key::S))
        axis += {0, -1};
    // Left is +1 and right is -1 here, because OnJoystickMove negates x.
    if (held(Key::A))
        axis += {1, 0};
    if (held(Key::D))
        axis += {-1, 0};
    // The same two keys also act as direction buttons 0 and 1. Presses and releases are passed on,
    // not the held state, because ChangeDir relies on the order of presses.
    for (const auto& [key, button] : {std::pair(Key::A, 0), std::pair(Key::D, 1)}) {
        if (Input::Of(key).wentDown)
            OnDirectionBtnEvent(button, true);
        if (Input::Of(key).wentUp)
            OnDirectionBtnEvent(button, false);
    }
    // Taken from the keys and not from the axis: W and S together add up to (0, 0), yet the move
    // must last until both are released.
    const bool anyHeld = held(Key::W) || held(Key::S) || held(Key::A) || held(Key::D);
    mDJoystickDir = axis;
    if (anyHeld) {
        // Still holds the state of the previous update, so the start is announced only when the
        // first key goes down; it is overwritten at the end for the next comparison.
        if (!mDJoystickPressed)
            OnJoystickMoveStart();
        OnJoystickMove(axis);
    } else if (mDJoystickPressed) {
        OnJoystickMoveEnd();
    }
    mDJoystickPressed = anyHeld;
}

}  // namespace velk::ZoEGame
