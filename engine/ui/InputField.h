#pragma once
// A one-line text field. A tap focuses it; typed text, Backspace and Enter then reach it through
// the event system. A press anywhere else, Enter, or DeactivateInputField ends the editing.
// Text is UTF-8 throughout and always kept valid: malformed bytes and control characters are
// dropped wherever text comes in.
#include "engine/ui/Selectable.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class Text;

// The phone's on-screen keyboard. Desktop has none, so its settings are only kept.
struct TouchScreenKeyboard {
    static inline bool hideInput = false;  // hide the keyboard's own line of typed text
};

class InputField : public Selectable {
public:
    enum class ContentType {
        Standard,      // any printable character
        Alphanumeric,  // A-Z, a-z, 0-9
        Name,          // letters, spaces, hyphens and apostrophes
    };

    Ref<Text> textComponent;  // shows the text, and the caret while focused
    Ref<Text> placeholder;    // shown while the text is empty; optional
    int characterLimit = 0;   // in characters (code points); 0: no limit
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;  // can be focused, cannot be edited
    static constexpr float caretBlinkSeconds = 0.5f;

    // Listeners get the text as it stands; they run in the order added, and an exception in one
    // is logged and the next runs.
    std::vector<std::function<void(const std::string&)>> onValueChanged;  // every change
    std::vector<std::function<void(const std::string&)>> onEndEdit;       // editing ended, any way
    std::vector<std::function<void(const std::string&)>> onSubmit;        // Enter, after onEndEdit

    const std::string& text() const { return current; }
    // Cleaned and cut to the limit (not filtered by content type: code sets what it means).
    // Notifies only when the text changes.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);

    bool IsFocused() const { return focused; }
    // Focus for typing; ignored when not interactable or inactive.
    void ActivateInputField();
    // Ends editing (onEndEdit) when focused.
    void DeactivateInputField();

    // UI input, from the event system while focused.
    void OnPointerUp(Vec2 screenPoint, bool over) override;
    void OnTextInput(std::string_view typed);
    void OnBackspace();
    void OnEnter();

    // Characters (code points) in valid UTF-8.
    static int CharacterCount(std::string_view utf8);
    // Length in 16-bit units, as platforms that keep text in UTF-16 count it.
    static int Utf16Length(std::string_view utf8);
    // Whether a typed character is allowed in a field of this type.
    static bool Accepts(ContentType type, char32_t c);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Apply(std::string value, bool notify);
    void Notify(const std::vector<std::function<void(const std::string&)>>& listeners, const char* what);
    void ShowCaret(bool shown);
    void RefreshDisplay();
    void ReleaseFocus();

    std::string current;
    bool focused = false;
    bool caretShown = false;
    float caretClock = 0;
};

}  // namespace engine::ui
