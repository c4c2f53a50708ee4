#include "engine/render/GLProgramPool.h"
#include "engine/render/GLTexturePool.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshPool.h"
#include "devworld/MeshFixture.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Engine::MeshNode;
using Engine::MeshPool;
using Engine::PointerTo;
using Engine::WeakPointerTo;
namespace Fx = TestSupport::MeshFixture;

class MeshPoolTest : public testing::Test {
protected:
    void SetUp() override {
        m_pool.Create();
        ASSERT_TRUE(Fx::SaveMeshFile(m_dir.File("a.vym"), Fx::Node::Named("a")));
        PointerTo<Fx::Node> b = Fx::Node::Named("b");
        Fx::Node::Add(b, Fx::Node::Named("bc"));
        ASSERT_TRUE(Fx::SaveMeshFile(m_dir.File("b.vym"), b));
        m_a = m_dir.File("a.vym");
        m_b = m_dir.File("b.vym");
    }

    // A weak pool, as the resource manager leaves it.
    void Initialize() {
        PointerTo<Engine::GLTexturePool> textures;
        textures.Create();
        PointerTo<Engine::GLProgramPool> programs;
        programs.Create();
        m_pool->Initialize(textures, programs);
    }

    PointerTo<MeshNode> Get(const std::string& path, bool expectLoaded) {
        bool loaded = !expectLoaded;
        PointerTo<MeshNode> tree = m_pool->GetMesh(path, &loaded);
        EXPECT_EQ(loaded, expectLoaded) << path;
        return tree;
    }

    TestSupport::TempDir m_dir;
    PointerTo<MeshPool> m_pool;
    std::string m_a;
    std::string m_b;
};

TEST_F(MeshPoolTest, StartsStrongAndInitializeTurnsWeakCachingOn) {
    EXPECT_FALSE(m_pool->IsWeakCaching());
    Initialize();
    EXPECT_TRUE(m_pool->IsWeakCaching());
    EXPECT_TRUE(m_pool->GetTexturePool());
    EXPECT_TRUE(m_pool->GetProgramPool());
    m_pool->ReleasePools();
    EXPECT_FALSE(m_pool->GetTexturePool());
    EXPECT_FALSE(m_pool->GetProgramPool());
}

TEST_F(MeshPoolTest, WeakCachingSharesLiveTreesAndReloadsReleasedOnes) {
    Initialize();
    PointerTo<MeshNode> first = Get(m_a, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "a");
    PointerTo<MeshNode> second = Get(m_a, false);
    EXPECT_EQ(second.GetHeader(), first.GetHeader());

    WeakPointerTo<MeshNode> watch(first);
    first.Release();
    second.Release();
    EXPECT_FALSE(watch);
    PointerTo<MeshNode> again = Get(m_a, true);
    ASSERT_TRUE(again);
    EXPECT_EQ(m_pool->GetWeakCount(), 1u);
    EXPECT_EQ(m_pool->GetStrongCount(), 0u);
}

TEST_F(MeshPoolTest, FailuresAreRememberedUntilCleared) {
    for (bool weak : {false, true}) {
        m_pool->SetWeakCaching(weak, true);
        const std::string late = m_dir.File(weak ? "late-weak.vym" : "late-strong.vym");
        EXPECT_FALSE(Get(late, true));
        ASSERT_TRUE(Fx::SaveMeshFile(late, Fx::Node::Named("late")));
        // The file is there now, but the pool does not look again.
        EXPECT_FALSE(Get(late, false));
        m_pool->Clear();
        EXPECT_TRUE(Get(late, true));
    }
}

TEST_F(MeshPoolTest, TwoSpellingsAreTwoEntries) {
    Initialize();
    PointerTo<MeshNode> plain = Get(m_a, true);
    PointerTo<MeshNode> doubled = Get(m_dir.Path() + "//a.vym", true);
    ASSERT_TRUE(plain && doubled);
    EXPECT_NE(plain.Get(), doubled.Get());
    EXPECT_EQ(m_pool->GetWeakCount(), 2u);
}

TEST_F(MeshPoolTest, SwitchingPoliciesKeepsOnlyWhatOthersHold) {
    // Strong caching: the pool keeps both.
    PointerTo<MeshNode> held = Get(m_a, true);
    // Watched through its child: a weak reference to the root would count as a holder of it.
    WeakPointerTo<MeshNode> dropped(Get(m_b, true)->FindNode("bc"));
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(Get(m_dir.File("missing.vym"), true));
    EXPECT_EQ(m_pool->GetStrongCount(), 3u);

    // To weak: the tree only the pool held is destroyed now, the failure forgotten.
    m_pool->SetWeakCaching(true, false);
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(held);
    EXPECT_EQ(m_pool->GetStrongCount(), 0u);
    EXPECT_EQ(Get(m_a, false).GetHeader(), held.GetHeader());
    // Children hold their root weakly, so b's root counted two holders and went into the weak cache,
    // where it died with the pool's strong reference.
    const size_t weakEntries = m_pool->GetWeakCount();
    EXPECT_EQ(weakEntries, 2u);

    // The same policy again does nothing, even with clear.
    m_pool->SetWeakCaching(true, true);
    EXPECT_TRUE(held);
    EXPECT_EQ(m_pool->GetWeakCount(), weakEntries);

    // Back to strong: live trees and failures are kept, dead entries dropped.
    EXPECT_FALSE(Get(m_dir.File("missing.vym"), true));
    WeakPointerTo<MeshNode> gone(Get(m_b, true));
    EXPECT_FALSE(gone);
    m_pool->SetWeakCaching(false, false);
    EXPECT_EQ(m_pool->GetWeakCount(), 0u);
    EXPECT_EQ(m_pool->GetStrongCount(), 2u);
    EXPECT_EQ(Get(m_a, false).GetHeader(), held.GetHeader());
    EXPECT_FALSE(Get(m_dir.File("missing.vym"), false));

    // A switch with clear destroys everything, held or not.
    m_pool->SetWeakCaching(true, true);
    EXPECT_FALSE(held);
    EXPECT_EQ(m_pool->GetStrongCount() + m_pool->GetWeakCount(), 0u);
}

TEST_F(MeshPoolTest, ClearDestroysTreesOthersHold) {
    Initialize();
    PointerTo<MeshNode> weakCached = Get(m_a, true);
    PointerTo<MeshNode> child = weakCached; // any other holder
    m_pool->Clear();
    EXPECT_FALSE(weakCached);
    EXPECT_FALSE(child);
    EXPECT_EQ(m_pool->GetWeakCount(), 0u);
}

TEST_F(MeshPoolTest, InitializeLeavesTheStrongEntriesAside) {
    PointerTo<MeshNode> strong = Get(m_a, true);
    Initialize();
    EXPECT_EQ(m_pool->GetStrongCount(), 1u);
    // Lookups go to the weak cache, which does not know the file yet.
    PointerTo<MeshNode> weak = Get(m_a, true);
    EXPECT_NE(weak.Get(), strong.Get());
    // Already weak: nothing is carried over.
    m_pool->SetWeakCaching(true, false);
    EXPECT_EQ(m_pool->GetStrongCount(), 1u);
    // To strong: the existing strong entry stays.
    m_pool->SetWeakCaching(false, false);
    EXPECT_EQ(Get(m_a, false).Get(), strong.Get());
    // Destroying the pool destroys every tree it caches.
    m_pool.Release();
    EXPECT_FALSE(strong);
    // The weak cache was emptied by the switch: that tree is no longer the pool's.
    EXPECT_TRUE(weak);
}

} // namespace
