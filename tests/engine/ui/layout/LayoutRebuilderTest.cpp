/*
 * Checks that layout groups and fitters place and size their children on the next frames, and that
 * a settled layout is left alone. Tests create elements, run frames through the driver, and
 * compare edges and sizes with sums worked out from padding, spacing and preferred sizes. Most of
 * the arithmetic rests on the column built in SetUp, so a change to its numbers shifts the
 * expected values in several tests. The rebuild counter is read as a difference between two
 * moments, never as an absolute number.
 */
#include "engine/ui/layout/LayoutRebuilder.h"

#include "engine/ui/RichText.h"
#include "engine/ui/layout/AspectRatioFitter.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"

#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A 200-wide column at the top of the canvas holding rows; rows are children of `column`.
class LayoutRebuilderTest : public UiTest::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        column = Element("Column", nullptr, {200, 300});
        group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        // The rows start 10 from the left and 5 from the top, and 10 is kept free on the right and
        // 5 at the bottom.
        group->SetPadding({10, 10, 5, 5});
        group->SetSpacing(4);
        // The expected offsets count on rows that keep their preferred heights and are not
        // stretched to fill the column's 300.
        group->SetChildForceExpandHeight(false);
    }
    // The 50 by 10 given here is only a starting size; the group replaces it with the padded width
    // and the preferred height.
    vx::ObjectRef<RectTransform> Row(const std::string& name, float preferredHeight) {
        auto row = Element(name, column->gameObjectPtr(), {50, 10});
        auto element = row->gameObject()->AddComponent<LayoutElement>();
        element->SetPreferredHeight(preferredHeight);
        return row;
    }
    // The row's top edge below the column's top edge, and its left edge right of the column's.
    Vector2 Inset(const RectTransform& row) {
        // Corner 1 is the top left one. World y grows upwards, so the row's y is taken from the
        // column's to give a positive distance down.
        auto corners = row.GetWorldCorners();
        auto top = column->GetWorldCorners();
        return {corners[1].x - top[1].x, top[1].y - corners[1].y};
    }

    vx::ObjectRef<RectTransform> column;
    vx::ObjectRef<VerticalLayoutGroup> group;
};

TEST_F(LayoutRebuilderTest, ColumnStacksItsRowsWithPaddingAndSpacingOnTheNextFrame) {
    auto a = Row("A", 30), b = Row("B", 50), c = Row("C", 20);
    driver.RunFrame();
    EXPECT_EQ(Inset(*a), Vector2(10, 5));
    // 5 of padding, 30 for the first row and 4 of spacing make 39; adding 50 and 4 puts the third
    // row at 93.
    EXPECT_EQ(Inset(*b), Vector2(10, 39));
    EXPECT_EQ(Inset(*c), Vector2(10, 93));
    // The group sets the rows' sizes: the width fills the padded column, the height is preferred.
    EXPECT_EQ(a->rect().size(), Vector2(180, 30));
    EXPECT_EQ(b->rect().size(), Vector2(180, 50));
    // The preferred height counts padding at both ends but spacing only between rows, 118 in all.
    // It does not depend on the 300 the column really has.
    EXPECT_FLOAT_EQ(group->preferredHeight(), 5 + 30 + 4 + 50 + 4 + 20 + 5);
}

TEST_F(LayoutRebuilderTest, UnchangedLayoutIsNotWorkedOutAgainAndEachKindOfChangeIs) {
    auto a = Row("A", 30), b = Row("B", 50);
    driver.RunFrame();
    // Taken after the first frame has done its work, so anything added to it later is a needless
    // rebuild.
    auto settled = LayoutRebuilder::rebuildCount();
    driver.RunFrames(5);
    EXPECT_EQ(LayoutRebuilder::rebuildCount(), settled) << "frames without changes rebuild nothing";

    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void()> check;
    };
    // Filled by the first case and read by its check, so it has to live outside the table.
    vx::ObjectRef<RectTransform> added;
    // The cases build on each other and must run in this order. The new row of 10 stays to the
    // end. With B moved first, A lies at 5 + 50 + 4 = 59; when B then grows to 60, A moves to 69;
    // and once B is destroyed, A is back at the padding, 5.
    const Case cases[] = {
        {"a row added", [&] { added = Row("New", 10); }, [&] { EXPECT_EQ(Inset(*added), Vector2(10, 93)); }},
        {"a row switched off", [&] { a->gameObject()->SetActive(false); }, [&] { EXPECT_EQ(Inset(*b), Vector2(10, 5)); }},
        {"a row switched on again", [&] { a->gameObject()->SetActive(true); }, [&] { EXPECT_EQ(Inset(*b), Vector2(10, 39)); }},
        {"rows reordered", [&] { b->gameObject()->SetAsFirstSibling(); }, [&] { EXPECT_EQ(Inset(*a), Vector2(10, 59)); }},
        {"a preferred size changed",
         [&] { b->gameObject()->GetComponent<LayoutElement>()->SetPreferredHeight(60); },
         [&] { EXPECT_EQ(Inset(*a), Vector2(10, 69)); }},
        {"the group resized", [&] { column->SetSizeDelta({300, 300}); }, [&] { EXPECT_EQ(a->rect().width, 280); }},
        {"a row destroyed", [&] { Destroy(b->gameObject()); }, [&] { EXPECT_EQ(Inset(*a), Vector2(10, 5)); }},
    };
    for (const Case& c : cases) {
        // Names the case in any failure below, including one raised inside its check.
        SCOPED_TRACE(c.name);
        auto before = LayoutRebuilder::rebuildCount();
        c.change();
        driver.RunFrames(2);
        // At least one rebuild is asked for, not exactly one, since a change may take more than
        // one pass to settle.
        EXPECT_GE(LayoutRebuilder::rebuildCount(), before + 1);
        c.check();
        // Read anew after the change has settled, so the three idle frames are measured on their
        // own.
        before = LayoutRebuilder::rebuildCount();
        driver.RunFrames(3);
        EXPECT_EQ(LayoutRebuilder::rebuildCount(), before) << "settles again";
    }
}

TEST_F(LayoutRebuilderTest, FlexibleRowsShareTheSpareRoomAndFittersSizeToTheirContent) {
    group->SetChildForceExpandHeight(false);
    auto fixed = Row("Fixed", 40);
    auto flexible = Row("Flexible", 20);
    // A flexible height lets this row grow past its preferred 20, while the fixed row stays at 40.
    flexible->gameObject()->GetComponent<LayoutElement>()->SetFlexibleHeight(1);
    driver.RunFrame();
    // 300 - 10 padding - 4 spacing - 40 = 246 for the flexible row.
    EXPECT_FLOAT_EQ(flexible->rect().height, 246);

    // A list whose content grows with its rows.
    auto list = Element("List", nullptr, {200, 10});
    // With the pivot on the top edge, a change of height moves the bottom edge and leaves the top
    // in place.
    list->SetPivot({0.5f, 1});
    list->gameObject()->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
    list->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i)
        Element("Item", list->gameObjectPtr())->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(25);
    driver.RunFrame();
    // Three rows of 25, with neither padding nor spacing set on this group.
    EXPECT_FLOAT_EQ(list->rect().height, 75);

    // A label sized to its text, in a row sized to the label.
    auto row = Element("Row", nullptr, {10, 10});
    auto rowGroup = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The row's width has to come from the label alone, since the fitter takes the group's
    // preferred width.
    rowGroup->SetChildForceExpandWidth(false);
    row->gameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto label = Element("Label", row->gameObjectPtr())->gameObject()->AddComponent<RichText>();
    label->SetFontSize(20);
    label->SetText("Short");
    driver.RunFrame();
    // Text widths depend on the font, so the test compares two captions with each other and does
    // not name an exact width.
    float shortWidth = row->rect().width;
    EXPECT_GT(shortWidth, 20);
    label->SetText("A much longer caption");
    driver.RunFrame();
    // The new width has to pass from the text through the group to the fitter within a single
    // frame.
    EXPECT_GT(row->rect().width, shortWidth * 2);
}

TEST_F(LayoutRebuilderTest, GridFillsRowsOfCellsAndTheAspectFitterFollowsTheWidth) {
    auto grid = Element("Grid", nullptr, {250, 200});
    auto cells = grid->gameObject()->AddComponent<GridLayoutGroup>();
    cells->SetCellSize({50, 30});
    cells->SetSpacing({10, 5});
    std::vector<vx::ObjectRef<RectTransform>> items;
    for (int i = 0; i < 5; ++i) items.push_back(Element("Cell", grid->gameObjectPtr()));
    driver.RunFrame();
    // Four columns of 50 + 10 fit in 250; the fifth cell starts the second row.
    auto origin = grid->GetWorldCorners()[1];
    // Gives a cell's top left corner as its distance right of and below the grid's own.
    auto at = [&](int i) {
        auto corner = items[static_cast<std::size_t>(i)]->GetWorldCorners()[1];
        return Vector2(corner.x - origin.x, origin.y - corner.y);
    };
    EXPECT_EQ(at(0), Vector2(0, 0));
    // The fourth cell starts after three steps of 50 + 10.
    EXPECT_EQ(at(3), Vector2(180, 0));
    // The second row starts one cell height and one vertical gap down, 30 + 5.
    EXPECT_EQ(at(4), Vector2(0, 35));
    EXPECT_EQ(items[4]->rect().size(), Vector2(50, 30));

    auto picture = Element("Picture", nullptr, {120, 10});
    auto fitter = picture->gameObject()->AddComponent<AspectRatioFitter>();
    fitter->SetAspectMode(AspectRatioFitter::AspectMode::WidthControlsHeight);
    fitter->SetAspectRatio(2);
    driver.RunFrame();
    // The width leads: 120 divided by the ratio 2 gives 60, whatever height the element was
    // created with.
    EXPECT_FLOAT_EQ(picture->rect().height, 60);
    // Only the width is changed here. The height is passed back as it was, so the new 100 can come
    // only from the fitter.
    picture->SetSizeDelta({200, picture->sizeDelta().y});
    driver.RunFrame();
    EXPECT_FLOAT_EQ(picture->rect().height, 100);
}

} // namespace
} // namespace Engine
