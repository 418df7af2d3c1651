/*
 * Reads templates written as asset values in code and checks the objects TemplateReader::Read
 * builds from them, first for a sound tree and then for faulty ones. Block() writes the same tree
 * each time and leaves open just the link on the arm's hinge, so one shape serves the good read
 * and the table of bad links. Faults take two ways out: those that stop a read arrive as
 * vx::FormatException, while fields that nothing reads are collected in the fixture's context and
 * the template is still returned.
 */
#include "engine/assets/TemplateReader.h"
#include "tests/engine/assets/LooseReadContext.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Links to other assets are not part of these templates.
using Context = EngineTest::LooseReadContext;

AssetValue Node(AssetValue::Map fields) { return AssetValue(std::move(fields)); }

// A block with its body, a sprite child and an inactive arm hinged to the body.
AssetValue Block(AssetValue linkToBody) {
    // The sprite child carries a renderer and no body, and the failing cases count on that: one
    // link asks it for a Rigidbody2D it lacks, another offers its SpriteRenderer where a body is
    // wanted. Giving it a body would make the first of these links valid.
    return Node({
        {"name", "BB_7"},
        {"tag", "Block"},
        {"layer", 9},
        {"scale", AssetValue::List{2.0, 1.0, 1.0}},
        {"components",
         AssetValue::List{
             Node({{"type", "Rigidbody2D"}, {"bodyType", "Dynamic"}, {"mass", 3.5}}),
             Node({{"type", "BoxCollider2D"}, {"size", AssetValue::List{1.0, 0.5}}, {"enabled", false}}),
         }},
        {"children",
         AssetValue::List{
             Node({{"name", "Sprite"},
                   {"position", AssetValue::List{0.0, 0.25, -1.0}},
                   {"components", AssetValue::List{Node({{"type", "SpriteRenderer"}, {"color", "#FF000080"}, {"sortingOrder", 3}})}}}),
             Node({{"name", "Arm"},
                   {"rotation", 90},
                   {"active", false},
                   {"components",
                    AssetValue::List{Node({{"type", "Rigidbody2D"}}),
                                     Node({{"type", "HingeJoint2D"}, {"connectedBody", std::move(linkToBody)},
                                           {"limits", AssetValue::List{-30.0, 45.0}}, {"useLimits", true}})}}}),
         }},
    });
}

class TemplateReaderTest : public ::testing::Test {
protected:
    // As a member of the fixture the driver is made anew for each test and outlives the object
    // references held as locals in the test's body.
    HeadlessDriver driver;
    Context context;
};

TEST_F(TemplateReaderTest, ObjectsComponentsAndLinksComeOutAsWritten) {
    // An empty object name in the link stands for the template's root, so this one leads to the
    // Rigidbody2D of BB_7 itself. The name passed to Read gives way to the written "name" field,
    // as the check for BB_7 shows.
    const auto block = TemplateReader::Read(Block(ObjectLink{"", "Rigidbody2D"}), "ignored", context);
    ASSERT_TRUE(block);
    EXPECT_TRUE(block->isTemplate());
    EXPECT_EQ(block->name(), "BB_7");
    EXPECT_EQ(block->tag(), "Block");
    EXPECT_EQ(block->layer(), 9);
    EXPECT_EQ(block->transform().localScale().x, 2.0f);
    const auto body = block->GetComponent<Rigidbody2D>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->bodyType(), BodyType2D::Dynamic);
    EXPECT_EQ(body->mass(), 3.5f);
    const auto box = block->GetComponent<BoxCollider2DComponent>();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(box->size().y, 0.5f);

    const auto sprite = block->FindChild("Sprite");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->transform().localPosition().z, -1.0f);
    const auto renderer = sprite->GetComponent<SpriteRenderer>();
    // The last pair of digits in "#FF000080" is the alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(renderer->color().a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(renderer->sortingOrder(), 3);

    const auto arm = block->FindChild("Arm");
    ASSERT_TRUE(arm);
    EXPECT_FALSE(arm->activeSelf());
    // The rotation is written as a single number, 90, and comes out as degrees about the z axis.
    EXPECT_NEAR(arm->transform().localEulerAngles().z, 90.0f, 1e-3f);
    const auto hinge = arm->GetComponent<HingeJoint2DComponent>();
    ASSERT_TRUE(hinge);
    EXPECT_EQ(hinge->connectedBody(), body) << "the link leads to the root's body";
    EXPECT_TRUE(hinge->useLimits());
    EXPECT_EQ(hinge->limits().max, 45.0f);
    EXPECT_TRUE(context.problems.empty());

    // A copy keeps the link inside the copy.
    const auto copy = Instantiate(*block);
    // Both sides are looked up from the copy. A hinge that still held the template's body would
    // differ from the copy's own body and fail here.
    EXPECT_EQ(copy->FindChild("Arm")->GetComponent<HingeJoint2DComponent>()->connectedBody(),
              copy->GetComponent<Rigidbody2D>());
}

TEST_F(TemplateReaderTest, BrokenTemplatesAreRefusedAndFieldsNothingReadsAreReported) {
    // Each case puts a different link into the same Block, so whatever is refused is refused for
    // the link. The message is a fragment to be found in the exception's text; the last one also
    // shows how a place is spelt: object path, '#', component type, '.' and field.
    const struct {
        const char* name;
        AssetValue link;
        const char* message;
    } cases[] = {
        {"object that is not there", ObjectLink{"Leg", "Rigidbody2D"}, "'Leg' is not in the template"},
        {"component that is not there", ObjectLink{"Sprite", "Rigidbody2D"}, "'Sprite' has no Rigidbody2D component"},
        {"object of another class", ObjectLink{"Sprite", "SpriteRenderer"}, "does not lead to a Rigidbody2D"},
        {"value that is no link", AssetValue("Body"), "Field 'BB_7/Arm#HingeJoint2D.connectedBody': Expected an object link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            TemplateReader::Read(Block(c.link), "BB_7", context);
            // Reaching this line means the broken template was accepted. ADD_FAILURE records that
            // and lets the loop go on to the remaining cases.
            ADD_FAILURE() << "read";
        } catch (const vx::FormatException& e) {
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
        }
    }

    // An item of a record's list is named after the record, the field and its place.
    try {
        // The first component is sound and the second is an empty record, so the place in the
        // message, components[1], counts from zero.
        TemplateReader::Read(Node({{"name", "Plank"}, {"components", AssetValue::List{Node({{"type", "Rigidbody2D"}}), Node({})}}}),
                             "Plank", context);
        ADD_FAILURE() << "read";
    } catch (const vx::FormatException& e) {
        EXPECT_EQ(e.Message(), "Field 'Plank.components[1]': a component of 'Plank' has no type");
    }

    // Two unknown fields at different levels: "colour" on the object and "mas" on its body.
    // Neither stops the read.
    AssetValue misspelt = Node({{"name", "Plank"},
                                {"colour", "#FFFFFF"},
                                {"components", AssetValue::List{Node({{"type", "Rigidbody2D"}, {"mas", 2.0}})}}});
    EXPECT_TRUE(TemplateReader::Read(misspelt, "Plank", context));
    // The whole list is compared, so the order counts: the component's field is reported before
    // the object's, although "colour" is written first. It also means that the refused reads
    // above, which share this context, must have reported nothing.
    EXPECT_EQ(context.problems, (std::vector<std::string>{"'Plank#Rigidbody2D' has a field 'mas' that nothing reads",
                                                          "'Plank' has a field 'colour' that nothing reads"}));
}

} // namespace
} // namespace Engine
