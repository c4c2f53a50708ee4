/*
 * An image pool must not own what it lists: dropping the last outside reference destroys an image,
 * while Clear destroys even one that is still held.
 */
#include "engine/render/ImagePool.h"

#include <gtest/gtest.h>

namespace {

TEST(ImagePoolTest, HoldsImagesWeaklyAndClearDestroysThem) {
    Engine::ImagePool pool;
    Engine::PointerTo<Engine::Image> held;
    held.Create()->Allocate(2, 2, 4, 1);
    Engine::PointerTo<Engine::Image> dropped;
    dropped.Create();
    Engine::WeakPointerTo<Engine::Image> watch(dropped);
    pool.Add("held.png", held);
    pool.Add("dropped.png", dropped);
    dropped.Release();
    EXPECT_FALSE(watch); // the pool kept nothing alive
    // A dead image's entry still counts.
    EXPECT_EQ(pool.GetCount(), 2u);

    pool.Clear();
    EXPECT_FALSE(held);
    EXPECT_EQ(pool.GetCount(), 0u);
}

} // namespace
