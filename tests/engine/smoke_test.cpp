/*
 * Three frames of an empty engine must leave the scene empty.
 */
#include <gtest/gtest.h>
#include "engine/runtime/Engine.h"
TEST(Smoke, Runs) { engine::Engine e; e.run_frames(3); EXPECT_EQ(e.scene().object_count(), 0u); }
