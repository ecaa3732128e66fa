#pragma once
// A one-line text field. Pressing it takes the keyboard (through the event system); typed
// characters pass the character filter and the length limit and go in at the caret. Enter, the
// back key or a press elsewhere ends the edit. The placeholder shows while the field is empty.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/ref.h"
#include "engine/ui/focus_handler.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class Image;
class Text;

class TextInput : public Selectable, public FocusHandler {
public:
    // Given the text so far, the caret (in characters) and a typed character: the character to
    // insert, or 0 to refuse it.
    using CharacterFilter = std::function<char32_t(const std::string& text, std::size_t caret, char32_t typed)>;

    static constexpr float CARET_BLINK_PERIOD = 1.0f;  // seconds; the caret shows for the first half

    std::string_view TypeName() const override { return "TextInput"; }
    static void DeclareFields(FieldList<TextInput>& f);

    const std::string& text() const { return text_; }
    // Sets the text as is (only the length limit applies) and notifies onValueChanged on a change.
    void SetText(const std::string& text);
    void SetCharacterFilter(CharacterFilter filter) { filter_ = std::move(filter); }
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit; }
    void SetTextComponent(Text* text);
    void SetPlaceholder(Graphic* placeholder);

    bool isFocused() const { return focused_; }
    std::size_t caret() const { return caret_; }
    UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnKeyboard(const Input& input) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Type(std::string_view utf8);
    void DeleteBefore();
    void DeleteAfter();
    void Replace(std::u32string characters);
    void ShowText();
    void PlaceCaret();

    std::string text_;
    std::size_t caret_ = 0;  // in characters, not bytes
    int characterLimit_ = 0; // 0: no limit
    bool focused_ = false;
    float blinkClock_ = 0.0f;
    CharacterFilter filter_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<Image> caretImage_;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
};

}  // namespace Vantoro::Engine
