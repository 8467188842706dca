#include "runtime/animation/state_machine_behaviour.h"

#include <atomic>

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(StateMachineBehaviour, "StateMachineBehaviour");

namespace {

std::atomic<int> s_lastInstanceId = 0;

}  // namespace

StateMachineBehaviour::StateMachineBehaviour() : m_instanceId(++s_lastInstanceId) {}

void StateMachineBehaviour::Describe(TypeBuilder<StateMachineBehaviour>& type) {
    type.Base<Asset>();
}

}  // namespace velk
