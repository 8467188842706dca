#include "camera/main_camera_flag.h"
#include "camera/zoe_camera.h"
#include "camera/zoe_camera_component.h"
#include "runtime/assets/built_in.h"
#include "runtime/camera_rig/camera_brain.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "runtime/system/screen.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/runtime_test.h"

namespace velk::ZoEngine {
namespace {

class MainCamera : public test::RuntimeTest {
protected:
    MainCamera() { Screen::Width = Screen::Height = 100; }

    /// A camera object, flagged or not, active or not.
    Ref<Camera> AddCamera(const std::string& name, bool flagged, bool active = true) {
        const Ref<SceneObject> object = SceneObject::Create(name);
        // Set before the components are added, so an inactive camera is inactive from their start.
        object->SetActive(active);
        const Ref<Camera> camera = object->AddComponent<Camera>();
        if (flagged)
            object->AddComponent<MainCameraFlag>();
        return camera;
    }

    test::ScriptedResources resources;
    std::shared_ptr<ZoECamera> component = std::make_shared<ZoECamera>();
};

TEST_F(MainCamera, EnterSetsUpTheFirstFlaggedCameraInactiveOnesIncluded) {
    AddCamera("Plain", false);
    // The unflagged camera is older and the other flagged one is active, so neither age alone nor
    // being active decides: the first one with the flag is taken.
    const Ref<Camera> hidden = AddCamera("Hidden", true, false);
    AddCamera("Second", true);
    std::vector<Ref<Camera>> heard;
    component->OnMainCameraReseted() += [&](const Ref<Camera>& camera) { heard.push_back(camera); };

    component->OnEnter();

    ASSERT_EQ(component->GetCamera(), hidden);
    EXPECT_EQ(component->ActCamera(), hidden);
    EXPECT_EQ(hidden->cullingMask, 0xFF7DF3DFu);
    // The component keeps the mask as a signed int with the same bits, hence the cast.
    EXPECT_EQ(component->m_DefaultLayer, static_cast<int>(0xFF7DF3DFu));
    EXPECT_FLOAT_EQ(hidden->depth, -1);
    const Ref<CameraBrain> brain = hidden->GetSceneObject()->GetComponent<CameraBrain>();
    ASSERT_TRUE(brain);
    EXPECT_TRUE(brain->defaultBlend.IsCut());
    ASSERT_EQ(resources.loads.size(), 1u);
    EXPECT_EQ(resources.loads.back().name, "MainCameraBlends.asset");
    EXPECT_EQ(resources.loads.back().priority, LoadPriority::Default);
    EXPECT_EQ(heard, std::vector<Ref<Camera>>{hidden});

    // Each entry sets the camera up again and is heard again; the old load is given back first.
    hidden->cullingMask = 1;
    component->OnEnter();
    EXPECT_EQ(hidden->cullingMask, 0xFF7DF3DFu);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(resources.loads.front().releases, 1);
}

TEST_F(MainCamera, TheBlendTableArrivesAsContentAndOnlyABlendTableCounts) {
    package.Write("builtin/resources/MainCameraBlends.asset", R"({"$type": "CameraBlends", "entries": [
        {"from": "A", "to": "B", "blend": {"style": "Linear", "time": 0.5}}]})");
    const Ref<Camera> camera = AddCamera("Main", true);
    component->OnEnter();
    const Ref<CameraBrain> brain = camera->GetSceneObject()->GetComponent<CameraBrain>();

    // An asset of another type under the right name must be ignored, and the brain stays without a
    // table.
    resources.Deliver("MainCameraBlends.asset", SceneObject::Create("Not a table"));
    EXPECT_FALSE(brain->customBlends);

    // Since the brain still has no table, entering again asks for it once more, and this request
    // gets the real one.
    component->OnEnter();
    const Ref<CameraBlends> table = BuiltIn::Load<CameraBlends>("MainCameraBlends");
    ASSERT_TRUE(table);
    resources.Deliver("MainCameraBlends.asset", table);
    ASSERT_EQ(brain->customBlends, table);
    EXPECT_FLOAT_EQ(brain->customBlends->Find("A", "B")->time, 0.5f);

    // A brain that has a table keeps it, and its default blend, and nothing is loaded.
    brain->defaultBlend = {CameraBlend::Style::Linear, 3, {}};
    const std::size_t loads = resources.loads.size();
    component->OnEnter();
    EXPECT_EQ(resources.loads.size(), loads);
    EXPECT_EQ(brain->customBlends, table);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 3);
}

TEST_F(MainCamera, LeavingGivesTheLoadBackAndALateTableIsNotTaken) {
    const Ref<Camera> camera = AddCamera("Main", true);
    component->OnEnter();
    component->OnLeave();
    EXPECT_EQ(resources.loads.back().releases, 1);
    // The answer comes after leaving. The brain still exists, but it must not take a table whose
    // load has already been released.
    resources.Deliver("MainCameraBlends.asset", MakeRef<CameraBlends>());
    EXPECT_FALSE(camera->GetSceneObject()->GetComponent<CameraBrain>()->customBlends);
    EXPECT_EQ(component->GetCamera(), camera) << "the camera stays";
    // Leaving and destroying both give the load back, so the second of them must find nothing left
    // to release; a double release would upset the count of other users.
    component->OnDestroy();
    EXPECT_EQ(resources.loads.back().releases, 1) << "released once only";
}

TEST_F(MainCamera, WithoutAFlaggedCameraNothingChanges) {
    int heard = 0;
    component->OnMainCameraReseted() += [&](const Ref<Camera>&) { ++heard; };
    AddCamera("Plain", false);
    component->OnEnter();
    EXPECT_FALSE(component->GetCamera());
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(resources.loads.empty());
    EXPECT_FALSE(component->IsInCameraView(Vector3(0, 0, 5)));
    // Starts away from zero, so the check shows that the call resets the result when there is no
    // camera.
    Vector2 seen(7, 7);
    component->GetInCameraViewPos(Vector3(0, 0, 5), seen);
    EXPECT_EQ(seen, Vector2());
    // Changing the mask without a camera is quietly ignored, and the stored mask keeps its initial
    // -1, which has each bit set.
    component->CullMaskAdd(3);
    component->CullMaskReset();
    EXPECT_EQ(component->m_DefaultLayer, -1);
    // The rotation has no sensible fallback, so both reading and writing it throw, unlike the view
    // tests above.
    EXPECT_THROW(component->Rotation(), NullReferenceException);
    EXPECT_THROW(component->SetRotation(Quaternion()), NullReferenceException);

    // The flagged camera of a later scene is taken.
    const Ref<Camera> later = AddCamera("Later", true);
    component->OnEnter();
    EXPECT_EQ(component->GetCamera(), later);
    EXPECT_EQ(heard, 1);
}

TEST_F(MainCamera, CullingMaskChangesFollowTheStoredMask) {
    const Ref<Camera> camera = AddCamera("Main", true);
    component->OnEnter();
    // In this mask bit 5 is clear while bits 0 and 2 are set, which is why the cases add layer 5
    // and delete layers 0 and 2.
    const std::uint32_t start = 0xFF7DF3DF;
    struct Case {
        const char* what;
        std::uint32_t cameraBefore;
        bool add;
        int layer;
        std::uint32_t cameraAfter;
    } cases[] = {
        {"adds a missing layer", start, true, 5, start | 1u << 5},
        {"a layer counts modulo 32", start, true, 37, start | 1u << 5},
        {"adding a stored layer does nothing, even when the camera lacks it", start & ~1u, true, 0, start & ~1u},
        {"deletes a stored layer", start, false, 0, start & ~1u},
        {"a delete hides a layer that someone else hid already", start & ~1u, false, 0, start & ~1u},
        {"deleting a layer that isn't stored does nothing", start | 1u << 5, false, 5, start | 1u << 5},
    };
    for (const Case& each : cases) {
        // Camera and stored mask start out equal in each case; cameraBefore then changes the
        // camera alone, as other code could do behind the component's back.
        camera->cullingMask = start;
        component->m_DefaultLayer = static_cast<int>(start);
        camera->cullingMask = each.cameraBefore;
        each.add ? component->CullMaskAdd(each.layer) : component->CullMaskDel(each.layer);
        EXPECT_EQ(camera->cullingMask, each.cameraAfter) << each.what;
    }
    camera->cullingMask = start;
    component->m_DefaultLayer = static_cast<int>(start);
    // The delete also goes into the stored mask. The reset therefore restores the start value
    // without layer 2, even after the camera's mask was wiped to 0.
    component->CullMaskDel(2);
    camera->cullingMask = 0;
    component->CullMaskReset();
    EXPECT_EQ(camera->cullingMask, start & ~(1u << 2));
}

TEST_F(MainCamera, ViewTestsUseTheSixPlanesInOrder) {
    const Ref<Camera> camera = AddCamera("Main", true);
    // The camera looks along +z from z = -10, so the origin lies 10 units ahead of it in the
    // middle of the view.
    camera->GetTransform()->SetPosition(Vector3(0, 0, -10));
    component->OnEnter();

    EXPECT_TRUE(component->IsInCameraView(Vector3(0, 0, 0)));
    EXPECT_FALSE(component->IsInCameraView(Vector3(100, 0, 0)));
    EXPECT_FALSE(component->IsInCameraView(Vector3(0, 0, 2000))) << "beyond the far plane";

    const std::array<Plane, 6> planes = camera->GetFrustum().planes;
    Plane failed;
    // A marker value: if it is still there after the call, the plane wasn't written.
    failed.distance = 123;
    EXPECT_TRUE(component->IsInCameraView(Vector3(0, 0, 0), failed));
    EXPECT_FLOAT_EQ(failed.distance, 123) << "untouched when no plane fails";
    // A point straight behind the camera is outside the side planes as well as the near one. The
    // planes are tested to the end and the last failure is kept, so index 4 is reported; far
    // ahead, just index 5 fails.
    EXPECT_FALSE(component->IsInCameraView(Vector3(0, 0, -20), failed));
    EXPECT_EQ(failed.normal, planes[4].normal) << "behind the camera the near plane is the last that fails";
    EXPECT_FALSE(component->IsInCameraView(Vector3(0, 0, 2000), failed));
    EXPECT_EQ(failed.normal, planes[5].normal);

    Vector2 seen;
    component->GetInCameraViewPos(Vector3(0, 0, 0), seen);
    // View positions run from 0 to 1 across the screen, so the middle is 0.5.
    EXPECT_NEAR(seen.x, 0.5f, 1e-5);
    EXPECT_NEAR(seen.y, 0.5f, 1e-5);

    // Turned by 90 degrees the camera looks along +x and the origin is off to its side.
    const Quaternion turned = Quaternion::Euler({0, 90, 0});
    component->SetRotation(turned);
    EXPECT_EQ(camera->GetTransform()->Rotation(), turned);
    EXPECT_EQ(component->Rotation(), turned);
    EXPECT_FALSE(component->IsInCameraView(Vector3(0, 0, 0)));
}

TEST_F(MainCamera, ASlotSetWholeReplacesTheListeners) {
    AddCamera("Main", true);
    int first = 0, second = 0;
    component->OnMainCameraReseted() += [&](const Ref<Camera>&) { ++first; };
    // Assigning a whole action drops the listeners added before, where += would have kept them.
    component->SetOnMainCameraReseted(SafeAction<const Ref<Camera>&>([&](const Ref<Camera>&) { ++second; }));
    component->OnEnter();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(MainCamera, ItsPartsFindIt) {
    // Adding a part through the component links it to its owner; a part made on its own has none
    // and answers null.
    const auto part = component->AddComponent<Implement::ZoECameraComponent>();
    EXPECT_EQ(part->ZoECamera(), component.get());
    EXPECT_EQ(Implement::ZoECameraComponent().ZoECamera(), nullptr);
}

}  // namespace
}  // namespace velk::ZoEngine
