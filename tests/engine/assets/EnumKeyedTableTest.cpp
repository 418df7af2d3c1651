// A content table keyed by an enumeration's names: the written entries win over and join what the
// table held; a key that names no value fails the field and leaves the table as it was.

#include "engine/assets/EnumKeyedTable.h"
#include "tests/engine/assets/LooseReadContext.h"

#include "engine/platform/Permissions.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Engine::AssetValue;
using Engine::PermissionState;

using Context = EngineTest::LooseReadContext;

void Read(const AssetValue& value, std::map<PermissionState, std::string>& table) {
    Context context;
    const Engine::AssetField field(value, context, "Owner.Table");
    Engine::ReadEnumKeyedTable(field, table, [](const Engine::AssetField& entry) { return entry.AsString(); });
}

TEST(EnumKeyedTableTest, WrittenEntriesJoinTheTableAndAnUnknownKeyChangesNothing) {
    std::map<PermissionState, std::string> table{{PermissionState::Denied, "old"}, {PermissionState::ToBeAsked, "kept"}};
    Read(AssetValue(AssetValue::Map{{"Denied", "no"}, {"Granted", "yes"}}), table);
    const std::map<PermissionState, std::string> joined{
        {PermissionState::Denied, "no"}, {PermissionState::Granted, "yes"}, {PermissionState::ToBeAsked, "kept"}};
    EXPECT_EQ(table, joined);

    try {
        Read(AssetValue(AssetValue::Map{{"Granted", "again"}, {"Maybe", "?"}}), table);
        FAIL() << "an unknown key was read";
    } catch (const vx::FormatException& e) {
        EXPECT_NE(e.Message().find("'Maybe' is not a key of this table"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(table, joined);
}

} // namespace
