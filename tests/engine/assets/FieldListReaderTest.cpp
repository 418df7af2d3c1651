// A dictionary written in a template as a list of records, each with a link into the same template
// and a value: read by the component's field list, every record holds its own object once the
// template is built, in the written order.

#include "engine/assets/AssetTypes.h"
#include "tests/engine/assets/LooseReadContext.h"
#include "engine/assets/TemplateReader.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A legend: how much each of its marked objects weighs.
class Legend final : public Engine::ComponentBase<Legend> {
public:
    struct Entry {
        vx::ObjectRef<Engine::SceneObject> Target;
        float Weight = 0.0f;
        template <class V>
        static void Fields(V& v) {
            v.Link("Target", &Entry::Target);
            v.Value("Weight", &Entry::Weight);
        }
    };
    std::vector<Entry> entries;
    template <class V>
    static void Fields(V& v) {
        v.Link("Entries", &Legend::entries);
    }
};

using Context = EngineTest::LooseReadContext;

using Engine::AssetValue;

AssetValue Node(AssetValue::Map fields) { return AssetValue(std::move(fields)); }

TEST(FieldListReaderTest, ARecordListReadsEachRecordWithItsLinkResolvedInTheTemplate) {
    Engine::HeadlessDriver driver;
    Engine::AssetTypes::RegisterComponent<Legend>("Legend");
    AssetValue::List entries;
    for (const auto& [name, weight] : {std::pair{"Heavy", 3.0}, std::pair{"Light", 0.5}})
        entries.push_back(Node({{"Target", Engine::ObjectLink{name, ""}}, {"Weight", weight}}));
    const AssetValue root = Node({
        {"name", "Scale"},
        {"components", AssetValue::List{Node({{"type", "Legend"}, {"Entries", std::move(entries)}})}},
        {"children", AssetValue::List{Node({{"name", "Light"}}), Node({{"name", "Heavy"}})}},
    });
    Context context;
    const auto scale = Engine::TemplateReader::Read(root, "scale", context);
    ASSERT_TRUE(scale);
    EXPECT_TRUE(context.problems.empty()) << context.problems.front();
    const auto legend = scale->GetComponent<Legend>();
    ASSERT_TRUE(legend.alive());
    ASSERT_EQ(legend->entries.size(), 2u);
    EXPECT_EQ(legend->entries[0].Target.get(), scale->children()[1].get());
    EXPECT_EQ(legend->entries[0].Weight, 3.0f);
    EXPECT_EQ(legend->entries[1].Target.get(), scale->children()[0].get());
    EXPECT_EQ(legend->entries[1].Weight, 0.5f);
}

} // namespace

VX_COMPONENT_FIELDS(Legend);
