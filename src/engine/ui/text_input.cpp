/*
 * Edits a line of text at a caret while the field has focus. OnSelect and OnDeselect open and
 * close an edit, and OnKeyboard turns the frame's keys into deletions, caret moves and typing.
 * Each edit decodes text_ to UTF-32, changes it and hands it to Replace, which stores it,
 * refreshes the label and notifies. caret_ must not exceed the text's length, and it is moved
 * before Replace so that listeners see it up to date. LateUpdate blinks and places the caret.
 */
#include "engine/ui/text_input.h"

#include <cmath>

#include "engine/assets/component_fields.h"
#include "engine/input/input.h"
#include "engine/render/utf8.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Vantoro::Engine {
namespace {

constexpr float CARET_WIDTH = 3.0f;

}  // namespace

void TextInput::DeclareFields(FieldList<TextInput>& f) {
    f.Include(&Selectable::DeclareFields);
    f.Field("textComponent", &TextInput::textComponent_, "The label that shows the typed text");
    f.Field("placeholder", &TextInput::placeholder_, "Shown while the field is empty");
    f.Field("characterLimit", &TextInput::characterLimit_, "Most characters it takes; 0 for no limit",
            FieldRange{0.0f, FIELD_MAX});
    // Loaded straight into text_, past the filter and the limit; Awake then puts the caret at its
    // end and shows it.
    f.Field("text", &TextInput::text_, "Text it starts with");
}

void TextInput::Awake() {
    Selectable::Awake();
    SceneObject& caretObject = engine().CreateChild("Caret", transform());
    RectTransform& caretRect = RectTransform::Ensure(caretObject);
    // Anchored to the centre, the caret's position is an offset from the middle of the field,
    // which is what PlaceCaret computes.
    caretRect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    auto* image = caretObject.AddComponent<Image>();
    image->SetRaycastTarget(false);
    caretImage_ = image;
    caretObject.SetActive(false);
    caret_ = DecodeUtf8(text_).size();
    ShowText();
}

void TextInput::OnDisable() {
    Selectable::OnDisable();
    // Closes the edit so onEndEdit still fires; a later OnDeselect finds focused_ false and does
    // nothing.
    if (focused_) OnDeselect();
}

void TextInput::SetTextComponent(Text* text) {
    textComponent_ = text;
    ShowText();
}

void TextInput::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    ShowText();
}

void TextInput::SetText(const std::string& text) {
    std::u32string characters = DecodeUtf8(text);
    if (characterLimit_ > 0 && characters.size() > static_cast<std::size_t>(characterLimit_))
        characters.resize(static_cast<std::size_t>(characterLimit_));
    // With a limit of 5, "abcdefg" becomes "abcde" and the caret lands at 5.
    caret_ = characters.size();
    Replace(std::move(characters));
}

void TextInput::OnSelect() {
    if (!IsInteractable()) return;
    focused_ = true;
    blinkClock_ = 0.0f;
    caret_ = DecodeUtf8(text_).size();
}

void TextInput::OnDeselect() {
    if (!focused_) return;
    focused_ = false;
    if (Image* image = caretImage_.get()) image->sceneObject().SetActive(false);
    onEndEdit_.Invoke(text_);
}

void TextInput::OnKeyboard(const Input& input) {
    if (!focused_) return;
    if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(KEY_BACK)) {
        EventSystem::Of(engine()).SetSelected(nullptr);
        // Leaving here drops any other keys and typed text of the same frame.
        return;
    }
    if (input.GetKeyDown(Key::Backspace)) DeleteBefore();
    if (input.GetKeyDown(Key::Delete)) DeleteAfter();
    // Measured after the deletions, so moving to or past the end stays inside the text.
    const std::size_t length = DecodeUtf8(text_).size();
    if (input.GetKeyDown(Key::Left) && caret_ > 0) --caret_;
    if (input.GetKeyDown(Key::Right) && caret_ < length) ++caret_;
    if (input.GetKeyDown(Key::Home)) caret_ = 0;
    if (input.GetKeyDown(Key::End)) caret_ = length;
    // Typing comes last, so text arriving in the same frame as Home goes in at the start.
    if (!input.textThisFrame().empty()) Type(input.textThisFrame());
}

// Gathers the whole batch and calls Replace once, so listeners hear one change however many
// characters arrive. With a limit of 5 and "abcd" present, typing "xyz" inserts only x.
void TextInput::Type(std::string_view utf8) {
    std::u32string characters = DecodeUtf8(text_);
    for (char32_t typed : DecodeUtf8(utf8)) {
        if (characterLimit_ > 0 && characters.size() >= static_cast<std::size_t>(characterLimit_)) break;
        // Control characters never belong in a one-line field.
        if (typed < U' ' || typed == U'\x7f') continue;
        // The filter sees the characters already accepted from this batch, not just the stored
        // text.
        const char32_t accepted = filter_ ? filter_(EncodeUtf8(characters), caret_, typed) : typed;
        if (accepted == 0) continue;
        characters.insert(characters.begin() + static_cast<std::ptrdiff_t>(caret_), accepted);
        ++caret_;
    }
    Replace(std::move(characters));
}

void TextInput::DeleteBefore() {
    if (caret_ == 0) return;
    std::u32string characters = DecodeUtf8(text_);
    characters.erase(caret_ - 1, 1);
    --caret_;
    Replace(std::move(characters));
}

void TextInput::DeleteAfter() {
    std::u32string characters = DecodeUtf8(text_);
    if (caret_ >= characters.size()) return;
    characters.erase(caret_, 1);
    Replace(std::move(characters));
}

void TextInput::Replace(std::u32string characters) {
    std::string next = EncodeUtf8(characters);
    // Restarted before the comparison, so typing that is refused still brings the caret back into
    // view.
    blinkClock_ = 0.0f;
    if (next == text_) return;
    text_ = std::move(next);
    ShowText();
    // Listeners receive a reference to text_, so if one calls SetText, those after it see the
    // newer text.
    onValueChanged_.Invoke(text_);
}

void TextInput::ShowText() {
    if (Text* label = textComponent_.get()) label->SetText(text_);
    if (Graphic* placeholder = placeholder_.get()) placeholder->SetEnabled(text_.empty());
}

void TextInput::LateUpdate() {
    Selectable::LateUpdate();
    Image* image = caretImage_.get();
    if (!image) return;
    blinkClock_ += engine().time().unscaledDeltaTime();
    // With a period of 1 second, a clock of 2.3 leaves 0.3 and shows the caret; 2.7 leaves 0.7 and
    // hides it.
    const bool visible = focused_ && std::fmod(blinkClock_, CARET_BLINK_PERIOD) < CARET_BLINK_PERIOD * 0.5f;
    image->sceneObject().SetActive(visible);
    if (visible) PlaceCaret();
}

void TextInput::PlaceCaret() {
    Text* label = textComponent_.get();
    Image* image = caretImage_.get();
    if (!label || !image || !label->font()) return;
    const float size = label->fontSize();
    const std::u32string characters = DecodeUtf8(text_);
    const float before = label->font()->MeasureText(EncodeUtf8(characters.substr(0, caret_)), size).x;
    const float whole = label->font()->MeasureText(text_, size).x;
    const Rect box = label->rectTransform().rect();
    float start = box.min.x;
    // In a box from 0 to 200 with text 80 wide, centred text starts at 100 - 40 = 60 and
    // right-aligned text at 120; the width before the caret is then added.
    if (label->horizontalAlignment() == TextAlignH::Center) start = box.center().x - whole * 0.5f;
    if (label->horizontalAlignment() == TextAlignH::Right) start = box.max().x - whole;
    // From the label's space to this field's, through the screen, so any nesting works.
    const Vec2 screen = label->rectTransform().LocalToScreen(Vec2(start + before, box.center().y));
    RectTransform& own = RectTransform::Ensure(sceneObject());
    RectTransform& caretRect = image->rectTransform();
    const Vec2 local = own.ScreenToLocal(screen) - own.rect().center();
    caretRect.SetSizeDelta(Vec2(CARET_WIDTH, size * 1.1f));
    caretRect.SetAnchoredPosition(local);
    image->SetColor(label->color());
}

}  // namespace Vantoro::Engine
