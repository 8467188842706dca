#pragma once

#include "runtime/scene/component.h"

namespace velk {
class InputField;
class Slider;
class Text;
namespace ZoGUI {
class LazyLoadButton;
}
}  // namespace velk

namespace velk::UIDebug {

/// A control that the UI debug panels copy into their detail zone. It sits on an inactive object of the panel's
/// layout, with its parts set there.
class UIDebugTemplate : public Component {
public:
    static void Describe(TypeBuilder<UIDebugTemplate>& type);

    /// Says what the control is for.
    Ref<Text> desc;
};

class ButtonTemplate final : public UIDebugTemplate {
public:
    static void Describe(TypeBuilder<ButtonTemplate>& type);

    /// The caption.
    Ref<Text> text;
    /// Only its click is listened to.
    Ref<ZoGUI::LazyLoadButton> btn;
};

class InputFieldTemplate final : public UIDebugTemplate {
public:
    static void Describe(TypeBuilder<InputFieldTemplate>& type);

    Ref<InputField> input;
};

class SliderTemplate final : public UIDebugTemplate {
public:
    static void Describe(TypeBuilder<SliderTemplate>& type);

    /// From 0 to 1.
    Ref<Slider> slider;
    /// Shows the value.
    Ref<Text> text;
};

}  // namespace velk::UIDebug
