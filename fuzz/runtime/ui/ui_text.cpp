#include "fuzz/support/target.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/text/linked_text.h"

namespace velk {

VELK_FUZZ_TARGET(input) {
    static const Ref<LinkedText> text =
        SceneObject::Create()->AddComponent<Canvas>()->GetSceneObject()->AddComponent<LinkedText>();
    text->SetText(std::string(AsText(input)));
    Canvas::UpdateAll();
    for (const LinkedText::Link& link : text->Links())
        fuzz::Expect((link.firstCharacter + link.characterCount) * 4u <= text->GetMesh().vertices.size());
    fuzz::Expect(std::isfinite(text->PreferredHeight()));
}

}  // namespace velk
