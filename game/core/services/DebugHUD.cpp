/*
 * Collects read-outs, messages, world labels and world lines as they are posted and turns them
 * into overlay text and draw commands later in the frame. Update drops expired read-outs and stale
 * lines and posts the frame rate; LateUpdate then writes the texts, frees the label slots and ages
 * the messages, so an entry is drawn before it is aged. Lines take their own path: they wait in a
 * queue that RenderLines converts and empties. The flags in debugOptions gate each kind of output,
 * and dirty flags avoid rebuilding text that has not changed. StartService has to run first,
 * because it creates the objects the draw methods write to.
 */
#include "game/core/services/DebugHUD.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/core/services/DebugLines.h"
#include "game/core/system/BaseContext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace Tessarin::Corvantine::Core::Services {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using engine::render::TextAlign;
using engine::render::TextVAlign;

namespace {
constexpr std::string_view FpsKey = "FPS";
constexpr std::string_view WarningPrefix = "<color=yellow>WARN:</color> ";
constexpr std::string_view ErrorPrefix = "<color=red>ERROR:</color> ";
// The shadow is drawn in black: its prefixes carry no colour of their own.
constexpr std::string_view WarningShadowPrefix = "WARN: ";
constexpr std::string_view ErrorShadowPrefix = "ERROR: ";
constexpr float LabelHeight = 20;
constexpr float Margin = 10;
constexpr float StatsTop = 50;

// Info leaves the switch and shares the final return, which also covers a value outside the
// enumeration.
engine::LogLevel LevelOf(LogType type) {
    switch (type) {
        case LogType::Warning: return engine::LogLevel::Warning;
        case LogType::Error: return engine::LogLevel::Error;
        case LogType::Info: break;
    }
    return engine::LogLevel::Info;
}

// Fixed decimals, independent of the process locale.
char* AppendFixed(char* out, char* end, double value, int decimals) {
    // The result points just past the last character written and no terminator is added, so calls
    // can be chained and the caller must track the length.
    return std::to_chars(out, end, value, std::chars_format::fixed, decimals).ptr;
}
}  // namespace

// ---- service ----

void DebugHUD::StartService(System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    DBG::Dgb = this;
    membersD.clear();
    labelCount = 0;
    consoleLogs.clear();
    logsDirty = true;
    // Options authored as None would leave the debug key nothing to bring back, so the defaults
    // stand in for them.
    previousDebugOptions = debugOptions != DebugOptions::None ? debugOptions : DefaultDebugOptions;
    // A second start reuses the objects of the first instead of building another set.
    if (!overlay) BuildOverlay();
    ctx.Subscribe(System::EventHandler<System::InputKey>(this, &DebugHUD::OnToggleDebug));
    SetReady();
}

// The handler is built again from the same object and method, which is how it is matched with the
// one subscribed at start.
void DebugHUD::EndService() {
    // The log front keeps this overlay for the rest of the run.
    if (auto* ctx = Context()) ctx->Unsubscribe(System::EventHandler<System::InputKey>(this, &DebugHUD::OnToggleDebug));
}

void DebugHUD::OnToggleDebug(System::InputKey key) {
    if (key.Type != System::KeyType::ToggleDebug) return;
    // previousDebugOptions is set at start and not here, so options changed while running are not
    // what the key restores.
    debugOptions = debugOptions != DebugOptions::None ? DebugOptions::None : previousDebugOptions;
}

double DebugHUD::Now() const { return engine().Clock().time; }

// ---- messages and read-outs ----

void DebugHUD::ConsoleLog(const std::string& text, LogType type, const engine::Object*, float time) {
    // The two flags are independent: a message can reach the engine log, the screen, both or
    // neither.
    if (HasFlag(debugOptions, DebugOptions::ShowLogs)) engine::Log::Write(LevelOf(type), text);
    if (!HasFlag(debugOptions, DebugOptions::ShowOnScreenLogs)) return;
    // No time at all still shows the message for the frame it came in.
    if (time == 0) time = engine().Clock().deltaTime;
    consoleLogs.push_back({text, type, time});
    logsDirty = true;
}

// The pointer leads into the stats vector, so it must not be kept across a StatLog that adds a key
// or across the removal of expired ones.
DebugHUD::StatEntry* DebugHUD::Find(std::string_view key) {
    for (auto& e : stats)
        if (e.Key == key) return &e;
    return nullptr;
}

const DebugHUD::StatEntry* DebugHUD::Find(std::string_view key) const {
    for (const auto& e : stats)
        if (e.Key == key) return &e;
    return nullptr;
}

const DebugHUD::StatText* DebugHUD::FindStat(std::string_view key) const {
    const StatEntry* e = Find(key);
    return e ? &e->Stat : nullptr;
}

void DebugHUD::StatLog(std::string_view key, std::string_view content) {
    if (StatEntry* e = Find(key)) {
        // Posting the same text again still renews the lifetime below but does not force the whole
        // block to be rebuilt.
        if (e->Stat.Content != content) {
            e->Stat.Content.assign(content);
            statsDirty = true;
        }
        e->Stat.LastUpdate = Now();
        // Takes back a mark set by the last draw, so the key also starts clean for the next one.
        e->Deleting = false;
        return;
    }
    stats.push_back({std::string(key), StatText{Now(), std::string(content), 2}});
    statsDirty = true;
}

bool DebugHUD::IsExpired(std::string_view key) const {
    const StatEntry* e = Find(key);
    // A key that was never posted, or has been removed, counts as expired.
    if (!e) return true;
    // The limit is inclusive: a read-out posted at 10.0 with a lifetime of 2 is expired at exactly
    // 12.0.
    return e->Stat.Lifetime <= Now() - e->Stat.LastUpdate;
}

void DebugHUD::SetAppStats(Vec3 worldPoint, const std::string& content) {
    // Labels live one frame; while they are not shown there is nothing to keep.
    if (!HasFlag(debugOptions, DebugOptions::ShowDebugTexts)) return;
    const auto* camera = engine::render::Camera::Main(engine());
    if (!camera) return;
    const Vec2 p = camera->WorldToScreen(worldPoint);
    const Vec2 screen = engine::ui::Screen::Size(engine());
    // Slots are reused from frame to frame and the vector grows only when all are taken. With 3
    // slots and labelCount 3, a fourth is added; next frame labelCount starts at 0 and the same
    // four strings are filled again.
    if (labelCount == membersD.size()) membersD.emplace_back();
    DebugText& label = membersD[labelCount++];
    label.Position = {p.x, p.y, screen.x, LabelHeight};
    label.Content.assign(content);
}

// ---- world lines ----

void DebugHUD::DrawLine(Vec3 start, Vec3 end, engine::Color color) {
    if (!HasFlag(debugOptions, DebugOptions::ShowDebugGeometry)) return;
    // Only the first line of an empty queue sets the frame. Lines queued in frame 10 are still
    // kept by Update in frame 11 and dropped in frame 12 if nothing has rendered them by then.
    if (pendingLines.empty()) linesFrame = engine().Clock().frameCount;
    pendingLines.push_back({start, end, color});
}

void DebugHUD::DrawCircle(Vec3 center, float radius, engine::Color color, int segments) {
    // Also keeps the division below away from zero.
    if (segments <= 0) return;
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
    // Each chord ends at the angle where the next one begins. With 4 segments the step is a
    // quarter turn, so the chords meet at 0, 90, 180 and 270 degrees.
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i);
        const float a1 = step * static_cast<float>(i + 1);
        DrawLine(center + Vec3{std::cos(a0) * radius, std::sin(a0) * radius, 0},
                 center + Vec3{std::cos(a1) * radius, std::sin(a1) * radius, 0}, color);
    }
}

void DebugHUD::DrawSquare(Vec3 center, float side, engine::Color color) {
    const float h = side / 2;
    const Vec3 corners[4] = {
        {center.x - h, center.y, center.z - h},
        {center.x + h, center.y, center.z - h},
        {center.x + h, center.y, center.z + h},
        {center.x - h, center.y, center.z + h},
    };
    for (int i = 0; i < 4; ++i) DrawLine(corners[i], corners[(i + 1) % 4], color);
}

void DebugHUD::RenderLines(const engine::Affine2& worldToScreen, std::vector<engine::render::DrawCommand>& out) {
    if (HasFlag(debugOptions, DebugOptions::ShowDebugGeometry))
        for (const Line& line : pendingLines) AppendLine(worldToScreen, line, out);
    // Emptied even when geometry is hidden, so lines queued before the switch do not show up
    // later. A second call in the same frame gets only what was queued since the first.
    pendingLines.clear();
}

void DebugHUD::AppendLine(const engine::Affine2& worldToScreen, const Line& line,
                          std::vector<engine::render::DrawCommand>& out) const {
    const Vec2 from = worldToScreen.Apply(line.Start.xy());
    const Vec2 to = worldToScreen.Apply(line.End.xy());
    const Vec2 d = to - from;
    const float length = d.Magnitude();
    // A segment this short, in screen units, has no useful direction and would give an invisible
    // box.
    if (length < 1e-3f) return;
    // A thin box along the segment, centred on it across its width.
    engine::render::DrawCommand& c = out.emplace_back();
    c.kind = engine::render::ShapeKind::Rect;
    c.size = {length, lineWidth};
    c.color = line.Color;
    // Read from right to left: the box moves up by half its width, turns about its start, then
    // moves to the start point. From (100, 50) to (100, 80) with width 2, a 30 by 2 box is turned
    // by 90 degrees and covers x from 99 to 101.
    c.toScreen = engine::Affine2::Translate(from.x, from.y) * engine::Affine2::Rotate(std::atan2(d.y, d.x)) *
                 engine::Affine2::Translate(0, -lineWidth / 2);
}

// ---- frame hook ----

void DebugHUD::Update() {
    // Runs before the frame-rate post, so the marks left by the last draw are settled before this
    // hook posts anything.
    RemoveExpiredStats();
    // Nothing rendered the lines (no camera, or a headless run): they are a frame old, drop them.
    if (!pendingLines.empty() && linesFrame + 1 < engine().Clock().frameCount) pendingLines.clear();
    SampleFrameTime();
}

// Removal takes two steps: DrawStats marks a key it finds expired, and this erases it if it is
// still expired. Since only a draw sets the mark, keys stay in the list while the read-outs are
// hidden.
void DebugHUD::RemoveExpiredStats() {
    // A key posted again since the draw that found it expired stays.
    const auto removed = std::erase_if(
        stats, [this](const StatEntry& e) { return e.Deleting && e.Stat.Lifetime <= Now() - e.Stat.LastUpdate; });
    // Survivors lose their mark and must be found expired by another draw before they can go.
    for (auto& e : stats) e.Deleting = false;
    if (removed > 0) statsDirty = true;
}

// Needs a capacity of at least 1, because the new head is taken modulo it.
void DebugHUD::ResizeFrameTimes(size_t capacity) {
    // Keeps the newest samples, oldest first.
    std::vector<float> kept;
    kept.reserve(capacity);
    const size_t keep = std::min(frameSamples, capacity);
    const size_t oldCapacity = frameTimes.size();
    // Index i counts samples from the oldest. For a full ring of 4 with its head at 1, shrinking
    // to 2 gives i = 2 and 3, which read slots 3 and 0, the two newest in order. An empty ring has
    // no samples, so the loop does not run and the modulo by an old capacity of zero is not
    // reached.
    for (size_t i = frameSamples - keep; i < frameSamples; ++i)
        kept.push_back(frameTimes[(frameHead + oldCapacity - frameSamples + i) % oldCapacity]);
    // The padding zeros are not samples: frameSamples stays at the number kept, so they do not
    // pull the average down.
    kept.resize(capacity, 0);
    frameTimes = std::move(kept);
    frameSamples = keep;
    // The next write goes just after the kept samples, or to slot 0, the oldest, when they fill
    // the ring.
    frameHead = keep % capacity;
}

void DebugHUD::SampleFrameTime() {
    // An authored value of zero or less becomes a ring of one; a negative number cast directly
    // would turn into a huge size.
    const auto capacity = static_cast<size_t>(std::max(1, rollingSamples));
    if (frameTimes.size() != capacity) ResizeFrameTimes(capacity);
    // Unscaled time, so slowing or pausing the game does not change the measured frame rate.
    frameTimes[frameHead] = engine().Clock().unscaledDeltaTime * 1000.0f;
    frameHead = (frameHead + 1) % capacity;
    frameSamples = std::min(frameSamples + 1, capacity);

    // With the value 10, the tenth sample posts and the count starts over. Values of 1 or less
    // post every frame.
    if (++framesSinceUpdate < std::max(1, updateEveryNFrames)) return;
    framesSinceUpdate = 0;
    double sum = 0;
    // Until the ring is full its samples fill the slots from 0 upwards, and afterwards every slot
    // is in use, so the first frameSamples slots are the right ones whatever the head is. Their
    // order does not matter to a sum.
    for (size_t i = 0; i < frameSamples; ++i) sum += frameTimes[i];
    const double average = frameSamples > 0 ? sum / static_cast<double>(frameSamples) : 0;
    // Near-zero averages give 0 instead of a division by zero or an absurd rate.
    const double fps = average > 0.0001 ? 1000.0 / average : 0;
    char text[64];
    char* end = text + sizeof text;
    char* p = AppendFixed(text, end, fps, 1);
    p = std::copy_n(" (", 2, p);
    // Four characters are held back for the closing text. An average of 16.667 ms gives "60.0
    // (16.67 ms)".
    p = AppendFixed(p, end - 4, average, 2);
    p = std::copy_n(" ms)", 4, p);
    StatLog(FpsKey, std::string_view(text, static_cast<size_t>(p - text)));
}

// ---- draw hook ----

void DebugHUD::LateUpdate() {
    ApplyVisibility();
    if (debugOptions != DebugOptions::None && canvas) {
        const Vec2 screen = engine::ui::Screen::Size(engine());
        const Rect safe = engine::ui::Screen::SafeArea(engine());
        const float factor = canvas->ScaleFactor();
        // The scale is a divisor in Place, so a canvas that reports zero falls back to 1.
        const float scale = factor > 0 ? factor : 1;
        // The draw methods are called even for a hidden kind, because they are what blanks the
        // text still on screen. With all options off they are skipped, since the whole overlay
        // object is inactive.
        DrawLabels(HasFlag(debugOptions, DebugOptions::ShowDebugTexts), scale);
        DrawStats(HasFlag(debugOptions, DebugOptions::ShowStats), safe, screen, scale);
        DrawLogs(HasFlag(debugOptions, DebugOptions::ShowOnScreenLogs) && !consoleLogs.empty(), safe, screen, scale);
    }
    // What was drawn this frame has had its frame.
    labelCount = 0;
    // Runs after drawing, so a new message gets its frame first, and also runs while the overlay
    // is hidden, so old messages do not wait to reappear.
    AgeOnScreenLogs();
}

void DebugHUD::ApplyVisibility() {
    engine::GameObject* root = overlay.Get();
    const bool visible = debugOptions != DebugOptions::None;
    // Sets the state only when it differs, so an ordinary frame leaves the object alone.
    if (root && root->activeSelf() != visible) root->SetActive(visible);
}

void DebugHUD::DrawLabels(bool show, float scale) {
    const size_t count = show ? labelCount : 0;
    for (size_t i = 0; i < count; ++i) {
        // Text objects are made on demand, one for each slot index, and kept for later frames.
        if (i == labelTexts.size()) {
            labelTexts.emplace_back(
                &AddText(*labelRoot, "Debug Label", textStyle, textStyle.color, TextAlign::Left, TextVAlign::Top));
            labelTexts.back()->wrap = false;
        }
        engine::ui::Text* text = labelTexts[i].Get();
        if (!text) continue;
        text->text.assign(membersD[i].Content);
        Place(*text, membersD[i].Position, scale);
    }
    // Blanks only the texts left over from the last draw: after 5 labels, a frame with 3 clears
    // indices 3 and 4.
    for (size_t i = count; i < labelsShown && i < labelTexts.size(); ++i)
        if (auto* text = labelTexts[i].Get()) text->text.clear();
    labelsShown = count;
}

void DebugHUD::DrawStats(bool show, Rect safe, Vec2 screen, float scale) {
    auto* text = statsText.text.Get();
    auto* shadow = statsText.shadow.Get();
    if (!text || !shadow) return;
    if (!show) {
        // The texts are cleared once, on the change to hidden; later hidden frames do nothing.
        if (statsShown) {
            text->text.clear();
            shadow->text.clear();
            statsShown = false;
        }
        return;
    }
    // Expired keys are still drawn this time and go in the next frame hook.
    for (auto& e : stats)
        if (e.Stat.Lifetime <= Now() - e.Stat.LastUpdate) e.Deleting = true;
    // Coming back from hidden also needs a rebuild, because hiding emptied the texts without
    // setting statsDirty.
    if (statsDirty || !statsShown) {
        statContent.clear();
        for (const auto& e : stats) {
            if (!statContent.empty()) statContent += '\n';
            statContent.append(e.Key).append(" : ").append(e.Stat.Content);
        }
        text->text.assign(statContent);
        shadow->text.assign(statContent);
        statsDirty = false;
        statsShown = true;
    }
    // Placed on every draw, even with unchanged text, so a new screen size, safe area or canvas
    // scale takes effect at once.
    LabelWithShadow(statsText, {Margin, safe.y + StatsTop, screen.x - 2 * Margin, screen.y - 2 * Margin}, scale);
}

void DebugHUD::DrawLogs(bool show, Rect safe, Vec2 screen, float scale) {
    auto* text = logsText.text.Get();
    auto* shadow = logsText.shadow.Get();
    if (!text || !shadow) return;
    if (!show) {
        if (logsShown) {
            text->text.clear();
            shadow->text.clear();
            logsShown = false;
        }
        return;
    }
    if (logsDirty || !logsShown) {
        // This scratch string is shared with DrawStats, so it must be cleared before use and
        // copied out before the next draw method runs.
        statContent.clear();
        shadowContent.clear();
        for (const auto& entry : consoleLogs) {
            if (!statContent.empty()) {
                statContent += '\n';
                shadowContent += '\n';
            }
            // Both strings get the same visible characters, which keeps the shadow lined up with
            // the text; only the colour tags differ.
            if (entry.Type == LogType::Warning) {
                statContent += WarningPrefix;
                shadowContent += WarningShadowPrefix;
            } else if (entry.Type == LogType::Error) {
                statContent += ErrorPrefix;
                shadowContent += ErrorShadowPrefix;
            }
            statContent += entry.Content;
            shadowContent += entry.Content;
        }
        text->text.assign(statContent);
        shadow->text.assign(shadowContent);
        logsDirty = false;
        logsShown = true;
    }
    // The newest line sits at the bottom of the safe area, clear of the stats at the top.
    LabelWithShadow(logsText, {Margin, Margin, screen.x - 2 * Margin, safe.y + safe.h - Margin}, scale);
}

void DebugHUD::LabelWithShadow(ShadowedText& label, Rect pixels, float scale) {
    // The shadow lies one screen pixel to the right and down; the offset is added before scaling,
    // so it stays a pixel at any canvas scale.
    if (auto* shadow = label.shadow.Get()) Place(*shadow, {pixels.x + 1, pixels.y + 1, pixels.w, pixels.h}, scale);
    if (auto* text = label.text.Get()) Place(*text, pixels, scale);
}

// Relies on the top-left anchor and pivot that AddText sets. At scale 2, a pixel position of (10,
// 50) becomes (5, -25), since canvas y grows upwards, and a width of 1900 becomes 950.
void DebugHUD::Place(engine::ui::Text& text, Rect pixels, float scale) {
    auto* rect = text.gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    // Pixels from the top left become canvas units from the canvas's top-left corner.
    rect->anchoredPosition = {pixels.x / scale, -pixels.y / scale};
    rect->sizeDelta = {pixels.w / scale, pixels.h / scale};
}

void DebugHUD::AgeOnScreenLogs() {
    if (consoleLogs.empty()) return;
    const float dt = engine().Clock().deltaTime;
    for (auto& entry : consoleLogs) entry.Time -= dt;
    // An entry whose time is used up has had its last frame; repeated float steps leave crumbs
    // far below a frame, which must not buy an extra one.
    constexpr float Crumb = 1e-4f;
    // A message posted with time 0 in a frame of 0.02 s is stored with 0.02, drawn, reduced to 0
    // here and erased.
    if (std::erase_if(consoleLogs, [](const OnScreenDebug& e) { return e.Time <= Crumb; }) > 0) logsDirty = true;
}

const engine::ui::Text* DebugHUD::WorldLabel(size_t index) const {
    // Counts the text objects made so far, so an index past the current labels can return a blank
    // one.
    return index < labelTexts.size() ? labelTexts[index].Get() : nullptr;
}

// ---- overlay objects ----

void DebugHUD::BuildOverlay() {
    engine::GameObject& root = engine().CreateObject("Debug Overlay", &gameObject());
    auto& overlayCanvas = root.AddComponent<engine::ui::Canvas>();
    overlayCanvas.sortingOrder = SortingOrder;
    // Read-outs only: taps go through to the game.
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    group.blocksRaycasts = false;
    group.interactable = false;
    overlay = &root;
    canvas = &overlayCanvas;

    engine::GameObject& labels = engine().CreateObject("Debug Labels", &root);
    labels.AddComponent<engine::ui::RectTransform>().Stretch();
    labelRoot = &labels;
    statsText = AddShadowedText(root, "Debug Stats", statStyle, TextVAlign::Top);
    logsText = AddShadowedText(root, "Debug Logs", logStyle, TextVAlign::Bottom);

    // Its parent is the service's own object, not the overlay root, so hiding the overlay does not
    // switch it off; RenderLines checks the options itself.
    engine::GameObject& world = engine().CreateObject("Debug Lines", &gameObject());
    auto& lines = world.AddComponent<DebugLines>();
    lines.hud = this;
    lines.sortingOrder = SortingOrder;
    // Options authored as None hide the new overlay right away instead of at the first LateUpdate.
    ApplyVisibility();
}

engine::ui::Text& DebugHUD::AddText(engine::GameObject& parent, const char* name, const TextStyle& style,
                                    engine::Color color, TextAlign align, TextVAlign valign) {
    engine::GameObject& object = engine().CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    // Fixes the text to the parent's top-left corner, so position and size can be given directly
    // in canvas units.
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.pivot = {0, 1};
    auto& text = object.AddComponent<engine::ui::Text>();
    text.fontSize = style.fontSize;
    text.color = color;
    text.align = align;
    text.valign = valign;
    text.raycastTarget = false;
    return text;
}

DebugHUD::ShadowedText DebugHUD::AddShadowedText(engine::GameObject& parent, const char* name, const TextStyle& style,
                                                 TextVAlign valign) {
    ShadowedText label;
    const std::string shadowName = std::string(name) + " Shadow";
    label.shadow = &AddText(parent, shadowName.c_str(), style, engine::Color::Black(), TextAlign::Left, valign);
    label.text = &AddText(parent, name, style, style.color, TextAlign::Left, valign);
    return label;
}

}  // namespace Tessarin::Corvantine::Core::Services
