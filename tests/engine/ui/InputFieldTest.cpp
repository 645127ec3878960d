// Text fields: focus by tap, typed text through the frame's input, limits, filters and editing.
#include "engine/ui/InputField.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::ui {
namespace {

using testing_support::TestEngine;

constexpr Vec2 Nowhere{5, 5};  // screen pixels: no UI there

// Builds a canvas with one field in its upper half and records every notification, so tests can
// check how many came, with which text and in which order. Helpers that send input also run a
// frame, because the field takes its text during the frame and not at the call.
struct InputFieldFixture : ::testing::Test {
    TestEngine eng;
    GameObject* root = nullptr;
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes, endEdits, submits;
    std::vector<std::string> order;  // end edit and submit, as they came

    void SetUp() override {
        root = &eng->CreateObject("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        field = &MakeField("Field", {0, 300});
        label = field->textComponent.Get();
        hint = field->placeholder.Get();
        field->onValueChanged.push_back([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.push_back([this](const std::string& t) {
            endEdits.push_back(t);
            order.push_back("end");
        });
        field->onSubmit.push_back([this](const std::string& t) {
            submits.push_back(t);
            order.push_back("submit");
        });
        // The first frame runs before any test body, so taps meet a canvas that has already been
        // through an update.
        eng.Frames(1);
    }

    // The position is an offset from the centre of the parent, so 300 and -300 keep two controls
    // well apart.
    GameObject& Box(const char* name, GameObject& parent, Vec2 pos, Vec2 size) {
        GameObject& o = eng->CreateObject(name, &parent);
        o.AddComponent<RectTransform>().Anchor({0.5f, 0.5f}, pos, size);
        return o;
    }
    // The shown text and the placeholder live on child objects, and the field is pointed at both
    // before a frame runs. A test that adds a second field has to run that frame itself.
    InputField& MakeField(const char* name, Vec2 pos) {
        GameObject& o = Box(name, *root, pos, {600, 120});
        o.AddComponent<Image>();
        auto& f = o.AddComponent<InputField>();
        GameObject& text = Box("Text", o, {0, 0}, {600, 120});
        f.textComponent = &text.AddComponent<Text>();
        GameObject& place = Box("Placeholder", o, {0, 0}, {600, 120});
        auto& p = place.AddComponent<Text>();
        p.text = "Your name";
        f.placeholder = &p;
        return f;
    }
    // A failed ASSERT returns from this helper only; the calling test carries on after it.
    void Tap(const char* name) { ASSERT_TRUE(eng.TapObject(name)) << name; }
    // Everything passed in one call arrives in a single frame, so it causes at most one change
    // notification.
    void Type(const std::string& s) {
        eng->Input().TypeText(s);
        eng.Frames(1);
    }
    void Backspace() {
        eng->Input().PressBackspace();
        eng.Frames(1);
    }
    void Enter() {
        eng->Input().PressEnter();
        eng.Frames(1);
    }
    void FocusAndType(const std::string& s) {
        Tap("Field");
        ASSERT_TRUE(field->IsFocused());
        Type(s);
    }
};

TEST_F(InputFieldFixture, TapFocusesAndTypedTextArrivesWithTheCaret) {
    // This must be dropped, not kept for later: after the tap the label holds only the caret.
    eng->Input().TypeText("lost");  // nothing has focus yet
    eng.Frames(1);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->enabled());

    Tap("Field");
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(eng->UIEvents().FocusedField(), field);
    EXPECT_EQ(label->text, "|");

    Type("An");
    Type("a");
    EXPECT_EQ(field->text(), "Ana");
    // Two entries for three letters: the field notifies once for each frame's text, not for each
    // character.
    EXPECT_EQ(changes, (std::vector<std::string>{"An", "Ana"}));
    EXPECT_EQ(label->text, "Ana|") << "the caret shows right after typing";
    EXPECT_FALSE(hint->enabled());
    EXPECT_TRUE(endEdits.empty());
}

TEST_F(InputFieldFixture, CaretBlinksEveryHalfSecondOnlyWhileFocused) {
    FocusAndType("Bo");
    // Typing restarts the blink with the caret shown. It is hidden from 0.5 s to 1 s and then
    // shown again, and the samples at about 0.55 s and 1.05 s sit just past the switches so that
    // frame rounding cannot upset them.
    eng.Seconds(0.55f);
    EXPECT_EQ(label->text, "Bo");
    eng.Seconds(0.5f);
    EXPECT_EQ(label->text, "Bo|");
    field->DeactivateInputField();
    // No frame runs in between, so losing focus has to redraw the label at once.
    EXPECT_EQ(label->text, "Bo");
    eng.Seconds(1.2f);
    EXPECT_EQ(label->text, "Bo");
}

struct LimitCase {
    const char* name;
    int limit;
    // Each string is typed in a frame of its own, so a case can fill the field in stages.
    std::vector<std::string> typed;
    std::string expected;
};

class CharacterLimitTest : public InputFieldFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(CharacterLimitTest, CountsCharactersNotBytes) {
    const auto& c = GetParam();
    field->characterLimit = c.limit;
    Tap("Field");
    for (const auto& t : c.typed) Type(t);
    EXPECT_EQ(field->text(), c.expected);
    EXPECT_EQ(InputField::CharacterCount(field->text()), InputField::CharacterCount(c.expected));
}

// In the multi-byte case the first chunk uses two of four places, so the second may add only the
// euro sign and the emoji. The result is four characters but ten bytes, and a limit on bytes would
// cut it short.
INSTANTIATE_TEST_SUITE_P(
    Limits, CharacterLimitTest,
    ::testing::Values(LimitCase{"CutInsideOneChunk", 5, {"abcdefgh"}, "abcde"},
                      LimitCase{"MultiByteCountsOnce", 4, {"ép", "€😀xyz"}, "ép€😀"},
                      LimitCase{"FullFieldTakesNoMore", 2, {"ab", "c", "d"}, "ab"},
                      LimitCase{"ZeroMeansNoLimit", 0, {"abcdefghijklmnopqrstuvwxyz"}, "abcdefghijklmnopqrstuvwxyz"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFieldFixture, LimitAppliesToSetTextAndKeepsCharactersWhole) {
    field->characterLimit = 3;
    field->SetText("ééééé");
    EXPECT_EQ(field->text(), "ééé");
    Tap("Field");
    Backspace();
    // The cut left three characters and Backspace freed one place. The emoji takes it whole with
    // its four bytes, and the exclamation mark no longer fits.
    Type("😀!");
    EXPECT_EQ(field->text(), "éé😀");
}

struct FilterCase {
    const char* name;
    InputField::ContentType type;
    std::string typed;
    std::string expected;
};

class ContentTypeTest : public InputFieldFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ContentTypeTest, KeepsOnlyAllowedCharacters) {
    const auto& c = GetParam();
    field->contentType = c.type;
    FocusAndType(c.typed);
    EXPECT_EQ(field->text(), c.expected);
}

using CT = InputField::ContentType;
// The malformed case mixes a byte that UTF-8 never uses, a lead byte without its continuation, an
// encoded surrogate and a sequence cut off at the end. Only the bad bytes go, so the bracket after
// the broken lead byte stays. Its literal is split because a hex escape would swallow a following
// b or c as another digit. In the last case, the multiplication and division signs sit among the
// accented Latin letters in Unicode, so accepting that whole range as letters would let them
// through.
INSTANTIATE_TEST_SUITE_P(
    Types, ContentTypeTest,
    ::testing::Values(FilterCase{"StandardDropsControls", CT::Standard, "a1 -'!é\n\t\x7f<b>", "a1 -'!é<b>"},
                      FilterCase{"StandardDropsMalformedUtf8", CT::Standard,
                                 "a\xff"
                                 "b\xc3(\xed\xa0\x80"
                                 "c\xe2\x82",
                                 "ab(c"},
                      FilterCase{"AlphanumericIsAsciiLettersAndDigits", CT::Alphanumeric, "a1 -'!éZ9_", "a1Z9"},
                      FilterCase{"NameKeepsLettersSpacesHyphensApostrophes", CT::Name, "Jean-Luc O'Neil 3rd!",
                                 "Jean-Luc O'Neil rd"},
                      FilterCase{"NameTakesAccentsGreekCyrillicAndCurlyApostrophe", CT::Name, "Zoë D’Arcy Σοφία Юля",
                                 "Zoë D’Arcy Σοφία Юля"},
                      FilterCase{"NameRefusesSymbolsAndEmoji", CT::Name, "A×B÷C😀@#_.", "ABC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFieldFixture, BackspaceRemovesOneWholeCharacter) {
    FocusAndType("aé€😀");
    // One, two, three and four bytes: every UTF-8 length is present, so removing a single byte
    // would fail at the first Backspace.
    ASSERT_EQ(field->text().size(), 1u + 2 + 3 + 4);
    const std::vector<std::string> expected{"aé€", "aé", "a", ""};
    for (const auto& e : expected) {
        Backspace();
        EXPECT_EQ(field->text(), e);
    }
    const size_t heard = changes.size();
    Backspace();
    EXPECT_EQ(changes.size(), heard) << "nothing to remove, nothing changed";
    EXPECT_TRUE(hint->enabled());
}

TEST_F(InputFieldFixture, EnterEndsEditingOnceThenSubmits) {
    FocusAndType("Mia");
    Enter();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(eng->UIEvents().FocusedField(), nullptr);
    EXPECT_EQ(endEdits, std::vector<std::string>{"Mia"});
    EXPECT_EQ(submits, std::vector<std::string>{"Mia"});
    EXPECT_EQ(order, (std::vector<std::string>{"end", "submit"}));
    EXPECT_EQ(label->text, "Mia");

    // Focus went with the first Enter, so none of these keys may reach the field or raise a second
    // end or submit.
    Enter();
    Type("x");
    Backspace();
    EXPECT_EQ(field->text(), "Mia");
    EXPECT_EQ(endEdits.size(), 1u);
    EXPECT_EQ(submits.size(), 1u);
}

TEST_F(InputFieldFixture, PressElsewhereEndsEditingAndTheOtherControlStillWorks) {
    int clicks = 0;
    GameObject& other = Box("Other", *root, {0, -300}, {300, 150});
    other.AddComponent<Image>();
    other.AddComponent<Button>().AddListener([&clicks] { ++clicks; });

    FocusAndType("Li");
    Tap("Field");  // on itself: still editing
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(endEdits.empty());

    // Leaving the field raises end edit but no submit, which is left to Enter.
    eng.TapScreen(Nowhere);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(endEdits, std::vector<std::string>{"Li"});

    Tap("Field");
    // One tap has to do both jobs: end the editing and still click the button.
    Tap("Other");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(clicks, 1);
    // The second session ended without any typing and is reported all the same.
    EXPECT_EQ(endEdits.size(), 2u);
    EXPECT_TRUE(submits.empty());
}

TEST_F(InputFieldFixture, FocusingAnotherFieldEndsTheFirst) {
    InputField& second = MakeField("Second", {0, -300});
    eng.Frames(1);
    FocusAndType("a");
    Tap("Second");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(second.IsFocused());
    EXPECT_EQ(endEdits, std::vector<std::string>{"a"});
    // The keyboard follows the focus, so this goes to the second field only.
    Type("b");
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(second.text(), "b");
}

TEST_F(InputFieldFixture, NotInteractableIgnoresTapsAndEndsEditing) {
    field->interactable = false;
    Tap("Field");
    // Focusing from code must respect the flag just as a tap does.
    field->ActivateInputField();
    EXPECT_FALSE(field->IsFocused());

    field->interactable = true;
    auto& group = field->gameObject().AddComponent<CanvasGroup>();
    // The field's own flag is on again here, so the group alone has to block the tap.
    group.interactable = false;
    Tap("Field");
    EXPECT_FALSE(field->IsFocused());

    group.interactable = true;
    FocusAndType("Al");
    // Switching the flag off during editing is noticed in the next frame and ends the session with
    // the usual notification, keeping the text typed so far.
    field->interactable = false;
    eng.Frames(1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(endEdits, std::vector<std::string>{"Al"});
    Type("x");
    EXPECT_EQ(field->text(), "Al");
}

TEST_F(InputFieldFixture, ReadOnlyFocusesButDoesNotEdit) {
    // Set without notifying, so any entry in changes at the end could come only from the refused
    // keys.
    field->SetTextWithoutNotify("Fixed");
    field->readOnly = true;
    Tap("Field");
    EXPECT_TRUE(field->IsFocused());
    Type("x");
    Backspace();
    EXPECT_EQ(field->text(), "Fixed");
    EXPECT_EQ(label->text, "Fixed") << "no caret where nothing can be typed";
    EXPECT_TRUE(changes.empty());
}

TEST_F(InputFieldFixture, DeactivatedObjectLetsGoOfTheKeyboardQuietly) {
    FocusAndType("Jo");
    // Takes effect at once, with no frame in between, and raises no end edit. That differs from
    // losing interactable, which does.
    field->gameObject().SetActive(false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(eng->UIEvents().FocusedField(), nullptr);
    EXPECT_TRUE(endEdits.empty());
    Type("x");
    EXPECT_EQ(field->text(), "Jo");

    // The object is really gone after this frame. The event system must not keep a pointer to the
    // field, as the input that follows would make it use one.
    eng->Destroy(field->gameObject());
    eng.Frames(1);
    eng->Input().TypeText("y");
    eng->Input().PressEnter();
    eng.TapScreen(Nowhere);  // nothing focused, nothing dangling
}

TEST_F(InputFieldFixture, SetTextNotifiesOnlyOnChange) {
    field->SetTextWithoutNotify("Kai");
    EXPECT_EQ(field->text(), "Kai");
    EXPECT_EQ(label->text, "Kai");
    EXPECT_FALSE(hint->enabled());
    EXPECT_TRUE(changes.empty());

    field->SetText("Kai");
    EXPECT_TRUE(changes.empty());
    // The newline is filtered out before the text is compared and reported, so listeners hear
    // "Kim".
    field->SetText("Kim\n");
    EXPECT_EQ(changes, std::vector<std::string>{"Kim"});
    field->SetTextWithoutNotify("");
    // Emptying the field brings the placeholder back even when no listener is told.
    EXPECT_TRUE(hint->enabled());
    EXPECT_EQ(changes.size(), 1u);
}

TEST(InputFieldText, CountsCharactersAndUtf16Units) {
    EXPECT_EQ(InputField::CharacterCount("aé€😀"), 4);
    // The emoji lies above U+FFFF and takes a surrogate pair in UTF-16, so the units are 1 + 1 + 1
    // + 2 = 5 for four characters.
    EXPECT_EQ(InputField::Utf16Length("aé€😀"), 5);
    EXPECT_EQ(InputField::Utf16Length(""), 0);
    // A malformed byte does not count as a character, matching the filter that drops it from typed
    // text.
    EXPECT_EQ(InputField::CharacterCount("a\xff"), 1);
}

}  // namespace
}  // namespace engine::ui
