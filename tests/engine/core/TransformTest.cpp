/*
 * Checks that a transform gives the same world position and rotation, to the bit, whether they are
 * read directly or after its matrix was built. Two equal chains of objects are read in opposite
 * orders, then their roots are moved and the reading is repeated. The cases cover turns, mirrored
 * parents, scales and negative zeros.
 */
#include "engine/core/Transform.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

// Compares memory because == on vectors allows a small tolerance and also takes 0.0 and -0.0 as
// equal, which would hide the differences looked for here.
bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Local {
    Vector3 position;
    Vector3 eulerAngles;
    Vector3 scale;
};

// A chain of objects, root first, with the given local values.
std::vector<vx::ObjectRef<SceneObject>> Chain(const std::vector<Local>& locals) {
    std::vector<vx::ObjectRef<SceneObject>> chain;
    for (const Local& local : locals) {
        // The first link has no parent and becomes the root; each later one hangs under the link
        // before it, so its values are local to that one.
        chain.push_back(SceneObject::Create("Link", chain.empty() ? nullptr : chain.back().get()));
        Engine::Transform& t = chain.back()->transform();
        t.SetLocalPosition(local.position);
        t.SetLocalEulerAngles(local.eulerAngles);
        t.SetLocalScale(local.scale);
    }
    return chain;
}

// The world position and rotation are kept apart from the matrix and read without building it; the
// physics compares them bit for bit with what it saw before, so either way of reading must give the
// same bits, before and after the chain moves.
TEST(TransformTest, TheWorldPoseReadOnItsOwnHasTheMatrixsBits) {
    Engine::HeadlessDriver driver;
    struct Case {
        const char* what;
        std::vector<Local> chain;
    };
    const std::vector<Case> cases = {
        {"a root", {{{1.5f, -2.25f, 3.0f}, {0, 0, 33.3f}, {1, 1, 1}}}},
        {"a root at the origin with negative zeros", {{{-0.0f, 0.0f, -0.0f}, {0, 0, 0}, {1, 1, 1}}}},
        {"a child of a turned parent",
         {{{5, 1, 0}, {0, 0, 17.0f}, {1, 1, 1}}, {{0.3f, -7.1f, 0.2f}, {0, 0, 251.7f}, {1, 1, 1}}}},
        {"a child of a mirrored, scaled parent",
         {{{5, 0, 0}, {0, 0, 0}, {-1, 1, 1}}, {{2.1f, 3.7f, 0}, {0, 0, 42.0f}, {1, 1, 1}}}},
        {"a grandchild under a mirror and a 3D turn",
         {{{-3, 2, 1}, {10, 20, 30}, {-1.5f, 0.75f, 1}}, {{0.1f, 0.2f, 0.3f}, {0, 0, 95.0f}, {2, -1, 1}},
          {{-0.0f, 0.7f, -0.0f}, {0, 0, 300.0f}, {1, 1, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto poseFirst = Chain(c.chain);
        // A second chain with the same values is needed because reading a matrix may change what a
        // later read of the same chain uses.
        const auto matrixFirst = Chain(c.chain);
        for (int round = 0; round < 2; ++round) {
            const Engine::Transform& a = poseFirst.back()->transform();
            const Engine::Transform& b = matrixFirst.back()->transform();
            // The pose is read before this chain's matrix is asked for; on the other chain the
            // matrix comes first.
            const Vector3 position = a.position();
            const Quaternion rotation = a.rotation();
            const Vector3 matrixPosition = b.localToWorldMatrix().GetPosition();
            EXPECT_TRUE(SameBits(position, matrixPosition)) << "round " << round;
            EXPECT_TRUE(SameBits(rotation, b.rotation())) << "round " << round;
            EXPECT_TRUE(SameBits(position, b.position())) << "round " << round;
            // Now the matrix of the first chain is read after its pose, and must still agree with
            // it.
            EXPECT_TRUE(SameBits(a.localToWorldMatrix().GetPosition(), position)) << "round " << round;

            // Moving the root reaches both through the chain.
            for (const auto* chain : {&poseFirst, &matrixFirst}) {
                // Only the root is changed, while the reads look at the last link. The second
                // round thus fails if a link keeps a pose or matrix from before its ancestor
                // moved.
                Engine::Transform& root = chain->front()->transform();
                root.SetLocalPositionAndRotation(root.localPosition() + Vector3(0.37f, -1.1f, 0.0f),
                                                 root.localRotation() * Quaternion::Euler(0, 0, 12.5f));
            }
        }
        // Compares with a new chain that was never moved. Without this, the second round could
        // pass simply because the moves had no effect.
        EXPECT_FALSE(SameBits(poseFirst.back()->transform().position(), Chain(c.chain).back()->transform().position()))
            << "the chain moved";
    }
}

} // namespace
