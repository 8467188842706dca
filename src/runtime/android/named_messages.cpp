/*
 * Carries a text message from any thread to methods of a scene object found by name. Send only
 * queues the message, and Deliver later looks up the object and its methods in the frame loop, so
 * the receiver need not exist yet when the message is sent.
 */
#include "runtime/android/named_messages.h"

#include "base/reflection/type.h"
#include "base/text/format.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

const MethodInfo* TextMethodOf(const ObjectView& component, std::string_view name) {
    const Type* type = component ? Type::Find(*component.type) : nullptr;
    const MethodInfo* method = type ? type->FindMethod(name, 1) : nullptr;
    // A method of the right name whose single parameter is not text counts as no receiver.
    return method && method->parameters.front()->Kind() == TypeKind::Text ? method : nullptr;
}

void Deliver(const std::string& objectName, const std::string& methodName, const Value& text) {
    const Ref<SceneObject> object = Scene::FindObject(objectName);
    bool received = false;
    // A missing object gives an empty list and so ends in the same error as one without a fitting
    // method.
    for (const Ref<Component>& component : object ? object->Components() : std::vector<Ref<Component>>()) {
        const ObjectView target = component.BoxedTarget();
        if (const MethodInfo* method = TextMethodOf(target, methodName)) {
            received = true;
            // Guarded for each component, so one that throws does not keep the message from the
            // next.
            Log::Guard([&] { method->Invoke(target, {&text, 1}); });
        }
    }
    if (!received)
        Log::Error(Format("The message '{0}' to '{1}' has no receiver.", methodName, objectName));
}

}  // namespace

void NamedMessages::Send(std::string objectName, std::string method, std::string text) {
    FrameLoop::Post([objectName = std::move(objectName), method = std::move(method), text = Value(std::move(text))] {
        Deliver(objectName, method, text);
    });
}

}  // namespace velk
