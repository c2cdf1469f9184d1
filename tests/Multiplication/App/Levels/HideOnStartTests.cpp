/*
 * Checks that the component clears a sprite's alpha once, on the first frame, and leaves the other
 * channels, later changes and objects without a sprite alone.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Multiplication/App/Levels/HideOnStart.h"

#include <gtest/gtest.h>

using namespace Engine;
using Hollowpine::Multiplication::App::Levels::HideOnStart;

TEST(HideOnStartTest, ClearsOnlyTheAlphaOfTheSpriteOnTheFirstFrame) {
    Application app;
    auto& koala = CreateObject("Koala");
    auto& sprite = koala.AddComponent<SpriteRenderer>();
    // Four different values, so that a cleared or swapped channel would show.
    sprite.color = Color(0.2f, 0.4f, 0.6f, 0.8f);
    koala.AddComponent<HideOnStart>();
    EXPECT_FLOAT_EQ(sprite.color.a, 0.8f) << "nothing happens before the first frame";
    app.RunFrame();
    EXPECT_FLOAT_EQ(sprite.color.a, 0.0f);
    EXPECT_FLOAT_EQ(sprite.color.r, 0.2f);
    EXPECT_FLOAT_EQ(sprite.color.g, 0.4f);
    EXPECT_FLOAT_EQ(sprite.color.b, 0.6f);
    sprite.color.a = 1.0f; // a fade-in later on is not undone
    app.RunFrames(3);
    EXPECT_FLOAT_EQ(sprite.color.a, 1.0f);
}

TEST(HideOnStartTest, AnObjectWithoutASpriteIsLeftAlone) {
    Application app;
    auto& marker = CreateObject("Marker");
    marker.AddComponent<HideOnStart>();
    app.RunFrame();
    // A missing renderer is neither added nor treated as an error, and the object stays active.
    EXPECT_EQ(marker.GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_TRUE(marker.ActiveSelf());
}
