// The stage-order editor: its rows follow the column, Up and Down stay inside the list, and an
// accepted order is the column of the next start.
#include <string>
#include <vector>

#include "ads/SDKs.h"
#include "content/Scenes.h"
#include "debug/DebugToolsGame.h"
#include "engine/Application.h"
#include "stages/Stage.h"

namespace tw::test {
namespace {

// Two orders are in play in these tests: the rows of the editor, read by Order(), and the column
// of the running game, read by ColumnName(). Moving rows changes the first at once and the second
// at the next start.
class ConsoleOrderSubjectsTest : public DebugToolsGame {
protected:
    void SetUp() override {
        BootIntoGame();
        Step();
    }
    static ConsoleOrderSubjects& Editor() { return Tool<ConsoleOrderSubjects>(); }
    // Lists the rows from top to bottom by EthalonNumberOfStage, which stays with a stage when its
    // row moves, so the result reads as a permutation of the stage numbers.
    static std::vector<int> Order() {
        std::vector<int> order;
        for (const auto& item : Editor().Items()) order.push_back(item.StageBox.EthalonNumberOfStage);
        return order;
    }
    // Asks the running StageManager, not the editor, so it still gives the old names after rows
    // were moved.
    static std::string ColumnName(int position) {
        return GameDirector::Instance()->StageManager()->GetStage(position)->StageBox().StageData.NameSubject;
    }
};

TEST_F(ConsoleOrderSubjectsTest, OpensFromTheConsoleWithARowPerStageInColumnOrder) {
    Tool<ConsoleManager>().OnOpenListSubject();
    ASSERT_TRUE(Editor().IsShown());
    ASSERT_EQ(static_cast<int>(Editor().Items().size()), StageCount());
    for (int p = 0; p < StageCount(); ++p) {
        EXPECT_EQ(Editor().Items()[p].UIItem.Value, ColumnName(p));
        // Before any move the place stored in a row equals its position in the list.
        EXPECT_EQ(Editor().Items()[p].StageBox.NumberOfStage, p);
    }
    Tool<ConsoleManager>().HideListSubjects();
    EXPECT_FALSE(Editor().IsShown());
}

TEST_F(ConsoleOrderSubjectsTest, OpenAcrossASceneReloadItListsTheColumnAgain) {
    Editor().ShowRoot();
    Tool<ConsoleManager>().Apply();
    // The reload has to take place within these two frames; the editor is then looked up afresh in
    // the new scene.
    StepFrames(2);
    ASSERT_TRUE(Editor().IsShown());
    // An exact count catches both an empty list and one where the old rows were kept and the
    // column added again.
    EXPECT_EQ(static_cast<int>(Editor().Items().size()), StageCount());
}

TEST_F(ConsoleOrderSubjectsTest, UpAndDownMoveOnePlaceInsideTheList) {
    Editor().ShowRoot();
    const int last = StageCount() - 1;
    // The comparisons below take the first four rows, so there have to be at least four stages.
    ASSERT_GE(last, 3);
    struct Case {
        bool up;
        int position;
        std::vector<int> head;  // the first four stages afterwards
    };
    // The moves build on one another, as all of them act on the same list: 0 1 2 3 stays, Up(2)
    // gives 0 2 1 3, Down(0) gives 2 0 1 3, and Down(3) exchanges stage 3 with stage 4 below it.
    const Case cases[] = {
        {true, 0, {0, 1, 2, 3}},  // not above the first place
        {true, 2, {0, 2, 1, 3}},
        {false, 0, {2, 0, 1, 3}},
        {false, 3, {2, 0, 1, 4}},
    };
    for (const Case& c : cases) {
        c.up ? Editor().Up(c.position) : Editor().Down(c.position);
        const auto order = Order();
        EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), c.head) << (c.up ? "up " : "down ") << c.position;
    }
    // Taken after the moves above, whichever stage is last by then.
    const int lastStage = Order().back();
    Editor().Down(last);  // not below the last place
    EXPECT_EQ(Order().back(), lastStage);
    EXPECT_EQ(static_cast<int>(Order().size()), StageCount());
}

TEST_F(ConsoleOrderSubjectsTest, AnAcceptedOrderIsTheColumnOfTheNextStart) {
    Editor().ShowRoot();
    // 0 1 2 becomes 0 2 1 with this move and 2 0 1 with the next.
    Editor().Up(2);  // the third stage on top
    Editor().Up(1);
    // The running column is still in its old order, so the names are picked by the old places 2, 0
    // and 1, in the order they should have after the restart.
    const std::string top = ColumnName(2), second = ColumnName(0), third = ColumnName(1);
    Editor().AcceptAndExit();
    EXPECT_FALSE(Editor().IsShown());
    ASSERT_TRUE(engine::Application::IsQuitRequested());

    // The quit path writes the save; the next start reads it.
    engine::World::Get().Shutdown();
    engine::World::Get().Reset();
    content::RegisterScenes();
    SDKs::Destroy();
    // Empties the memory before loading, so the order can come back from the saved file alone.
    GDAnts::SetData(GDContainer{});
    GDAnts::Load();
    BootIntoGame();
    Step();
    EXPECT_EQ(ColumnName(0), top);
    EXPECT_EQ(ColumnName(1), second);
    EXPECT_EQ(ColumnName(2), third);
    // The save maps a stage number to its place, not a place to a stage: stage 2 is at place 0.
    EXPECT_EQ(Info().GetOrderNumberOfStage(2), 0);
}

TEST_F(ConsoleOrderSubjectsTest, ASavedOrderShowsAsTheColumnStands) {
    // Rebuild on a save where the first two stages changed places.
    Info().SetOrderNumberOfStage(0, 1);
    // Both halves of the exchange are needed, or two stages would claim the same place.
    Info().SetOrderNumberOfStage(1, 0);
    GDAnts::Save();
    engine::World::Get().Reset();
    content::RegisterScenes();
    SDKs::Destroy();
    BootIntoGame();
    Step();
    Editor().ShowRoot();
    const auto order = Order();
    // The rows carry the stages' own numbers, so a column with the first two exchanged reads 1 0 2
    // and not 0 1 2.
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 3), (std::vector<int>{1, 0, 2}));
}

}  // namespace
}  // namespace tw::test
