// Layout groups place the active children of an element in rows, columns and grids, and a
// content size fitter sizes the element to them. Offsets are checked from the group's
// top-left corner, running right and down.
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine::ui {
namespace {

using testing_support::TestEngine;

// A 400 x 300 group at the top-left corner of a canvas on the 540 x 960 test screen.
struct LayoutGroupTest : ::testing::Test {
    TestEngine eng;
    GameObject* canvasObject = nullptr;
    GameObject* group = nullptr;

    // The group's anchor and pivot both sit at the top-left corner, so that corner stays on the
    // canvas corner when a test changes the group's size. Sizes here are canvas units, of which
    // the scaler fits 1080 x 1920 on the test screen.
    void SetUp() override {
        canvasObject = &eng->CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        group = &eng->CreateObject("Group", canvasObject);
        group->AddComponent<RectTransform>().Anchor({0, 1}, {0, 0}, {400, 300}, {0, 1});
    }
    // Cells start centred in the middle of the group, so a cell the group did not place shows.
    GameObject& Cell(const std::string& name, Vec2 size, GameObject* parent = nullptr) {
        // A null parent means the group, so cells become its children in the order the test
        // creates them.
        GameObject& o = eng->CreateObject(name, parent ? parent : group);
        o.AddComponent<RectTransform>().Anchor({0.5f, 0.5f}, {0, 0}, size);
        return o;
    }
    // Dereferences the component without a check, so the object must already have a RectTransform,
    // as those made by Cell() do.
    static RectTransform& Rt(GameObject& o) { return *o.GetComponent<RectTransform>(); }
    // The cell's top-left corner inside its parent, from what the group wrote.
    static Vec2 Offset(GameObject& o) {
        const RectTransform& rt = Rt(o);
        // The sum below holds only while both anchors sit on the parent's top-left corner, since
        // anchoredPosition is then measured from there. These are EXPECTs because a function that
        // returns a value cannot use ASSERT.
        EXPECT_EQ(rt.anchorMin, (Vec2{0, 1})) << o.name();
        EXPECT_EQ(rt.anchorMax, (Vec2{0, 1})) << o.name();
        // anchoredPosition locates the pivot with y up, while the offset runs down, so y is
        // negated. A 100 x 50 cell with a centred pivot at (60, -55) gives x = 60 - 100 * 0.5 = 10
        // and y = 55 - 50 * 0.5 = 30.
        return {rt.anchoredPosition.x - rt.sizeDelta.x * rt.pivot.x,
                -rt.anchoredPosition.y - rt.sizeDelta.y * (1 - rt.pivot.y)};
    }
};

// Compares with the small tolerance of EXPECT_FLOAT_EQ, since offsets come out of float sums. The
// text tells apart several calls in one test.
void ExpectVec(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
}

// ---- rows and columns

struct ListCase {
    const char* name;
    bool vertical;
    TextAnchor alignment;
    Vec2 first, second;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
};

// The shared fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class LayoutGroupListTest : public LayoutGroupTest, public ::testing::WithParamInterface<ListCase> {};

// Padding 10 left, 20 right, 30 top, 40 bottom leaves 370 x 230 inside; spacing 5.
// Cells 100 x 50 and 80 x 40, an inactive 500 x 500 cell between them.
TEST_P(LayoutGroupListTest, PlacesActiveChildrenWithPaddingSpacingAndAlignment) {
    const auto& c = GetParam();
    HorizontalOrVerticalLayoutGroup* list = nullptr;
    // Both kinds convert to the same base pointer, so the settings below are written once for rows
    // and columns.
    if (c.vertical) list = &group->AddComponent<VerticalLayoutGroup>();
    else list = &group->AddComponent<HorizontalLayoutGroup>();
    list->padding = {10, 20, 30, 40};
    list->spacing = 5;
    list->childAlignment = c.alignment;
    GameObject& a = Cell("A", {100, 50});
    // If the hidden cell took a slot, B would start 505 further along than the upper-left cases
    // expect: 500 for the cell and 5 for one more gap.
    Cell("Hidden", {500, 500}).SetActive(false);
    GameObject& b = Cell("B", {80, 40});

    // Nothing here calls ForceRebuild(), so the frame itself has to notice the new group and lay
    // it out.
    eng.Frames(1);
    ExpectVec(Offset(a), c.first, std::string(c.name) + " first");
    ExpectVec(Offset(b), c.second, std::string(c.name) + " second");
    // Sizes the group does not control stay as they were.
    EXPECT_EQ(Rt(a).sizeDelta, (Vec2{100, 50}));
    EXPECT_EQ(Rt(b).sizeDelta, (Vec2{80, 40}));
}

// VerticalMiddleCenter: the cells need 50 + 5 + 40 = 95 of 230, so half of the spare 135 goes
// above them and A starts at 30 + 67.5 = 97.5. Across, each cell is centred by itself: 10 + (370 -
// 100) / 2 = 145 and 10 + (370 - 80) / 2 = 155. HorizontalLowerRight: 185 of 370 is spare, so A
// starts at 10 + 185 = 195, and its bottom rests on the padding at 30 + 230 - 50 = 210.
INSTANTIATE_TEST_SUITE_P(
    LayoutGroupLists, LayoutGroupListTest,
    ::testing::Values(ListCase{"VerticalUpperLeft", true, TextAnchor::UpperLeft, {10, 30}, {10, 85}},
                      ListCase{"VerticalMiddleCenter", true, TextAnchor::MiddleCenter, {145, 97.5f}, {155, 152.5f}},
                      ListCase{"VerticalLowerRight", true, TextAnchor::LowerRight, {280, 165}, {300, 220}},
                      ListCase{"HorizontalUpperLeft", false, TextAnchor::UpperLeft, {10, 30}, {115, 30}},
                      ListCase{"HorizontalMiddleCenter", false, TextAnchor::MiddleCenter, {102.5f, 120}, {207.5f, 125}},
                      ListCase{"HorizontalLowerRight", false, TextAnchor::LowerRight, {195, 210}, {300, 220}}),
    [](const auto& info) { return std::string(info.param.name); });

// Offset() reads back what the group wrote; this test goes through UILayout instead, so the two
// must agree about anchors, pivot and the direction of y.
TEST_F(LayoutGroupTest, CellsLandWhereTheCanvasDrawsThem) {
    auto& list = group->AddComponent<VerticalLayoutGroup>();
    list.padding = {10, 20, 30, 40};
    GameObject& a = Cell("A", {100, 50});
    list.ForceRebuild();
    // Top-left (10, 30) in the group at the canvas's top-left: centre (60, 1865) in canvas
    // units, half that on the 540 x 960 screen from its top-left.
    Vec2 centre;
    // An ASSERT, because the comparison below means nothing if no centre was found.
    ASSERT_TRUE(UILayout::ScreenCenter(a, centre));
    ExpectVec(centre, {30, 27.5f}, "screen centre");
}

TEST_F(LayoutGroupTest, ControlledChildrenTakeTheirPreferredSizeAndShareTheSpareRoom) {
    auto& row = group->AddComponent<HorizontalLayoutGroup>();
    row.padding = {10, 20, 30, 40};
    row.spacing = 5;
    row.childControlWidth = row.childControlHeight = true;
    row.childForceExpandWidth = true;
    // The cells start at 1 x 1 so that a size taken from the RectTransform cannot pass for a
    // preferred size.
    GameObject& a = Cell("A", {1, 1});
    GameObject& b = Cell("B", {1, 1});
    auto& ea = a.AddComponent<LayoutElement>();
    ea.preferredWidth = 100;
    ea.preferredHeight = 50;
    auto& eb = b.AddComponent<LayoutElement>();
    eb.preferredWidth = 60;
    eb.minHeight = 300;  // more than the 230 inside: min wins over the room

    row.ForceRebuild();
    // 370 - (100 + 5 + 60) = 205 spare, half to each.
    EXPECT_EQ(Rt(a).sizeDelta, (Vec2{202.5f, 50}));
    EXPECT_EQ(Rt(b).sizeDelta, (Vec2{162.5f, 300}));
    ExpectVec(Offset(a), {10, 30}, "a");
    // B follows A's widened slot: 10 + 202.5 + 5 = 217.5. It is taller than the room, yet it still
    // starts at the top padding and runs over the bottom.
    ExpectVec(Offset(b), {217.5f, 30}, "b");

    // A second pass measures preferences, not the sizes the first pass gave: no creep.
    row.ForceRebuild();
    EXPECT_EQ(Rt(a).sizeDelta, (Vec2{202.5f, 50}));

    // Until now A kept its preferred height of 50. Expanding gives it the whole 230 inside the
    // padding, while B stays at its minimum of 300.
    row.childForceExpandHeight = true;
    row.ForceRebuild();
    EXPECT_EQ(Rt(a).sizeDelta.y, 230);
    EXPECT_EQ(Rt(b).sizeDelta.y, 300);
}

TEST_F(LayoutGroupTest, ForceExpandWithoutControlSpreadsTheSlotsNotTheCells) {
    auto& column = group->AddComponent<VerticalLayoutGroup>();
    // Height control is left off, so the spare room may move the cells but must not resize them.
    column.childForceExpandHeight = true;
    column.childAlignment = TextAnchor::MiddleCenter;
    GameObject& a = Cell("A", {100, 50});
    GameObject& b = Cell("B", {100, 50});
    column.ForceRebuild();
    // 300 high, 200 spare: slots of 150, each cell centred in its own.
    EXPECT_EQ(Rt(a).sizeDelta, (Vec2{100, 50}));
    // Down, A sits at (150 - 50) / 2 = 50 in the first slot and B at 150 + 50 = 200 in the second.
    // Across, both are centred at (400 - 100) / 2 = 150.
    ExpectVec(Offset(a), {150, 50}, "a");
    ExpectVec(Offset(b), {150, 200}, "b");
}

// ---- grid

struct GridCase {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    // Group width, which decides the column count in the flexible cases. The other cases keep the
    // fixture's 400.
    float width;
    std::vector<Vec2> expected;  // offsets of children 0..4
    friend void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }
};

class LayoutGroupGridTest : public LayoutGroupTest, public ::testing::WithParamInterface<GridCase> {};

// Cells 100 x 50, spacing 10 x 5, padding 10 left and 20 top; steps of 110 across, 55 down.
TEST_P(LayoutGroupGridTest, FillsFromItsStartCornerAlongItsStartAxis) {
    const auto& c = GetParam();
    // Height stays 300. The width is set before the grid exists, so its first layout already sees
    // it.
    Rt(*group).sizeDelta.x = c.width;
    auto& grid = group->AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    grid.padding = {10, 0, 20, 0};
    grid.startCorner = c.corner;
    grid.startAxis = c.axis;
    grid.constraint = c.constraint;
    // The flexible cases also get a count of 3, yet one of them expects four columns, so a count
    // that leaked into flexible mode would show.
    grid.constraintCount = c.constraint == GridLayoutGroup::Constraint::FixedRowCount ? 2 : 3;
    std::vector<GameObject*> cells;
    // The odd 7 x 7 start shows that the grid imposes cellSize whatever size a cell had.
    for (int i = 0; i < 6; ++i) cells.push_back(&Cell("C" + std::to_string(i), {7, 7}));
    cells[2]->SetActive(false);
    // Dropping the inactive cell keeps index i in step with expected[i]. Were it given a slot, the
    // next cell in a three-column grid would land at (10, 75) instead of (230, 20).
    cells.erase(cells.begin() + 2);

    eng.Frames(1);
    for (size_t i = 0; i < cells.size(); ++i) {
        ExpectVec(Offset(*cells[i]), c.expected[i], std::string(c.name) + " cell " + std::to_string(i));
        EXPECT_EQ(Rt(*cells[i]).sizeDelta, (Vec2{100, 50}));
    }
}

using G = GridLayoutGroup;
// Five cells in three columns fill two rows, at x = 10, 120, 230 and y = 20, 75. The start corner
// reverses the order inside that block without moving it: from the upper right the first cell is
// at 230, from the lower left the first row is at 75. Filling down first puts two cells in a
// column, leaving one for the third. Two fixed rows need five halves rounded up, again three
// columns.
INSTANTIATE_TEST_SUITE_P(LayoutGroupGrids, LayoutGroupGridTest,
                         ::testing::Values(GridCase{"ThreeColumnsFromUpperLeft",
                                                    G::Corner::UpperLeft,
                                                    G::Axis::Horizontal,
                                                    G::Constraint::FixedColumnCount,
                                                    400,
                                                    {{10, 20}, {120, 20}, {230, 20}, {10, 75}, {120, 75}}},
                                           GridCase{"ThreeColumnsFromUpperRight",
                                                    G::Corner::UpperRight,
                                                    G::Axis::Horizontal,
                                                    G::Constraint::FixedColumnCount,
                                                    400,
                                                    {{230, 20}, {120, 20}, {10, 20}, {230, 75}, {120, 75}}},
                                           GridCase{"ThreeColumnsFromLowerLeft",
                                                    G::Corner::LowerLeft,
                                                    G::Axis::Horizontal,
                                                    G::Constraint::FixedColumnCount,
                                                    400,
                                                    {{10, 75}, {120, 75}, {230, 75}, {10, 20}, {120, 20}}},
                                           GridCase{"ThreeColumnsDownFirst",
                                                    G::Corner::UpperLeft,
                                                    G::Axis::Vertical,
                                                    G::Constraint::FixedColumnCount,
                                                    400,
                                                    {{10, 20}, {10, 75}, {120, 20}, {120, 75}, {230, 20}}},
                                           GridCase{"TwoRows",
                                                    G::Corner::UpperLeft,
                                                    G::Axis::Horizontal,
                                                    G::Constraint::FixedRowCount,
                                                    400,
                                                    {{10, 20}, {120, 20}, {230, 20}, {10, 75}, {120, 75}}},
                                           // 10 + 4 x 100 + 3 x 10 = 440: exactly four fit.
                                           GridCase{"FlexibleExactFit",
                                                    G::Corner::UpperLeft,
                                                    G::Axis::Horizontal,
                                                    G::Constraint::Flexible,
                                                    440,
                                                    {{10, 20}, {120, 20}, {230, 20}, {340, 20}, {10, 75}}},
                                           GridCase{"FlexibleOneShort",
                                                    G::Corner::UpperLeft,
                                                    G::Axis::Horizontal,
                                                    G::Constraint::Flexible,
                                                    439,
                                                    {{10, 20}, {120, 20}, {230, 20}, {10, 75}, {120, 75}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutGroupTest, GridAlignsTheBlockOfCellsItFills) {
    auto& grid = group->AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.childAlignment = TextAnchor::LowerRight;
    GameObject& a = Cell("A", {1, 1});
    GameObject& b = Cell("B", {1, 1});
    grid.ForceRebuild();
    // Two cells make a 200 x 50 block, not the 300 wide three columns would.
    ExpectVec(Offset(a), {200, 250}, "a");
    // The block ends at the group's lower-right corner: it starts at 400 - 200 = 200 across and
    // 300 - 50 = 250 down, with B one cell further on. A block three columns wide would have put A
    // at 100.
    ExpectVec(Offset(b), {300, 250}, "b");
}

// ---- content size fitter

// Scroll content: stretched across a 1080-wide canvas, pivot at its top.
struct LayoutGroupFitterTest : LayoutGroupTest {
    RectTransform* content = nullptr;
    ContentSizeFitter* fitter = nullptr;
    void SetUp() override {
        // Runs first because it creates the canvas and the group that the lines below change.
        LayoutGroupTest::SetUp();
        content = &Rt(*group);
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        // Across, where the anchors are stretched, a zero delta means the full canvas width. Down,
        // the anchors coincide, so the delta is the height itself and starts at nothing until the
        // fitter sets it.
        content->sizeDelta = {0, 0};
        fitter = &group->AddComponent<ContentSizeFitter>();
        fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    // Reads the size from a walk of the canvas rather than from sizeDelta, which on a stretched
    // axis is a difference from the parent and not a size. The result is in canvas units, hence
    // 1080 and not the screen's 540.
    Vec2 DrawnSize() {
        Vec2 size;
        UILayout::Walk(*canvasObject->GetComponent<Canvas>(), [&](const ElementInfo& e) {
            if (e.object == group) size = {e.rect.w, e.rect.h};
            return true;
        });
        return size;
    }
};

TEST_F(LayoutGroupFitterTest, ListContentGrowsWithItsActiveCells) {
    auto& list = group->AddComponent<VerticalLayoutGroup>();
    list.padding = {0, 0, 30, 40};
    list.spacing = 5;
    Cell("A", {100, 50});
    GameObject& hidden = Cell("B", {100, 50});
    hidden.SetActive(false);
    Cell("C", {100, 50});
    eng.Frames(1);
    // Padding 30 + 40, two cells of 50 and a single gap: the hidden cell adds neither height nor
    // spacing.
    ExpectVec(DrawnSize(), {1080, 70 + 100 + 5}, "two cells");

    hidden.SetActive(true);
    // Showing one cell and adding another fall in the same frame, and that one frame must account
    // for both. Four cells have three gaps, so 15 of spacing.
    Cell("D", {100, 50});
    eng.Frames(1);
    ExpectVec(DrawnSize(), {1080, 70 + 200 + 15}, "four cells");
    EXPECT_EQ(content->sizeDelta.x, 0);  // the unfitted axis is left alone
}

TEST_F(LayoutGroupFitterTest, RowContentFitsBothAxes) {
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto& row = group->AddComponent<HorizontalLayoutGroup>();
    row.padding = {10, 20, 0, 0};
    row.spacing = 5;
    Cell("A", {100, 50});
    Cell("B", {80, 70});
    row.ForceRebuild();
    ExpectVec(DrawnSize(), {10 + 100 + 5 + 80 + 20, 70}, "row");
    // The preferred size includes the padding. Along the row it is the sum of the cells and gaps,
    // across it the tallest cell, here 70.
    ExpectVec(row.PreferredSize(), {215, 70}, "preferred");
}

TEST_F(LayoutGroupFitterTest, GridContentHasAsManyRowsAsItsCellsFill) {
    auto& grid = group->AddComponent<GridLayoutGroup>();
    grid.cellSize = {300, 100};
    grid.spacing = {10, 20};
    grid.padding = {0, 0, 5, 5};
    // 1080 wide holds three 300-wide columns; seven cells make three rows.
    for (int i = 0; i < 7; ++i) Cell("C" + std::to_string(i), {1, 1});
    eng.Frames(1);
    // Three columns need 3 * 300 + 2 * 10 = 920 and a fourth would need 1230. Three rows then give
    // 10 + 300 + 40 = 350.
    ExpectVec(DrawnSize(), {1080, 10 + 3 * 100 + 2 * 20}, "flexible");

    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    eng.Frames(1);
    // Seven cells in two columns make four rows, the last half empty, so 470. The changed
    // constraint alone has to bring on this layout; no cell was touched.
    EXPECT_FLOAT_EQ(DrawnSize().y, 10 + 4 * 100 + 3 * 20) << "two columns";
}

TEST_F(LayoutGroupTest, NestedRowsAreSizedBeforeTheListPlacesThem) {
    auto& column = group->AddComponent<VerticalLayoutGroup>();
    column.spacing = 10;
    std::vector<GameObject*> rows;
    for (int r = 0; r < 2; ++r) {
        // The rows start with no size, so a list that placed them before they were fitted would
        // put the second row at 10, just the spacing.
        GameObject& row = Cell("Row" + std::to_string(r), {0, 0});
        row.AddComponent<HorizontalLayoutGroup>();
        auto& fit = row.AddComponent<ContentSizeFitter>();
        fit.horizontalFit = fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        Cell("Card", {50, 40.0f + 20 * r}, &row);
        rows.push_back(&row);
    }
    // Called on the outer list alone: it has to bring the nested rows up to date before it reads
    // their sizes.
    column.ForceRebuild();
    EXPECT_EQ(Rt(*rows[0]).sizeDelta, (Vec2{50, 40}));
    // The first row is 40 high, as its card is, and the spacing adds 10.
    ExpectVec(Offset(*rows[1]), {0, 50}, "second row below the first");
}

// ---- when layout runs

TEST_F(LayoutGroupTest, QuietFramesDoNoLayout) {
    auto& list = group->AddComponent<VerticalLayoutGroup>();
    GameObject& a = Cell("A", {100, 50});
    GameObject& b = Cell("B", {100, 50});
    eng.Frames(1);
    const int first = list.RebuildCount();
    // Exactly one: adding the group and two cells before the frame must not cost a pass for each
    // change.
    EXPECT_EQ(first, 1);
    eng.Frames(10);
    EXPECT_EQ(list.RebuildCount(), first);

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps run in order on the same group and their effects add up: A must be shown again
    // before the final check, and B must not be used once it is destroyed.
    const std::vector<Step> changes{
        {"cell resized", [&] { Rt(a).sizeDelta.y = 80; }},
        {"cell hidden", [&] { a.SetActive(false); }},
        {"cell shown", [&] { a.SetActive(true); }},
        {"cell added",
         [&] {
             Cell("C", {10, 10});
         }},
        {"cell destroyed", [&] { eng->Destroy(b); }},
        {"setting changed", [&] { list.spacing = 12; }},
        {"group resized", [&] { Rt(*group).sizeDelta.x = 500; }},
        {"marked dirty", [&] { list.SetDirty(); }},
    };
    int expected = first;
    for (const auto& step : changes) {
        step.change();
        eng.Frames(1);
        // A change may take more than one pass, so this is a lower bound. The count is then read
        // again, and the five quiet frames must leave it exactly there.
        EXPECT_GE(list.RebuildCount(), expected + 1) << step.what;
        expected = list.RebuildCount();
        eng.Frames(5);
        EXPECT_EQ(list.RebuildCount(), expected) << step.what << ", then quiet";
    }
    // A is still the first active child, so neither the new spacing nor the wider group moves it
    // from the corner.
    ExpectVec(Offset(a), {0, 0}, "a after the changes");
}

TEST_F(LayoutGroupTest, ForceRebuildPlacesCellsWithoutAFrame) {
    auto& list = group->AddComponent<HorizontalLayoutGroup>();
    list.spacing = 4;
    GameObject& a = Cell("A", {100, 50});
    GameObject& b = Cell("B", {100, 50});
    list.ForceRebuild();
    EXPECT_EQ(list.RebuildCount(), 1);
    ExpectVec(Offset(a), {0, 0}, "a");
    ExpectVec(Offset(b), {104, 0}, "b");
    // Nothing changed since: the frame after does not lay out again.
    eng.Frames(1);
    // The forced pass has to count as the layout of the current state, or the frame would find the
    // same changes again and reach 2.
    EXPECT_EQ(list.RebuildCount(), 1);
}

TEST_F(LayoutGroupTest, IgnoredAndRectlessChildrenAreLeftAlone) {
    auto& list = group->AddComponent<VerticalLayoutGroup>();
    GameObject& ignored = Cell("Ignored", {100, 500});
    ignored.AddComponent<LayoutElement>().ignoreLayout = true;
    // This child has no RectTransform, so the group must pass over it without trying to place it.
    eng->CreateObject("Plain", group);
    GameObject& a = Cell("A", {100, 50});
    list.ForceRebuild();
    EXPECT_EQ(Rt(ignored).anchorMin, (Vec2{0.5f, 0.5f}));
    // A starts at the top although two children come before it. Had the ignored cell kept a slot,
    // A would be at 500 or lower.
    ExpectVec(Offset(a), {0, 0}, "a");
}

}  // namespace
}  // namespace engine::ui
