// The store's commit path that leaves the disk to a thread of its own: the log is checkpointed
// by that thread so it stays short, and what was committed is all there after a close and after a
// reopen. (The kill tests in tests/storage cover SIGKILL at any moment, checkpoints included.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "storage/Storage_Support.h"

using engine::PreferenceStore;

namespace {
std::uintmax_t log_size(const std::filesystem::path& dir) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(dir / (std::string(PreferenceStore::kFileName) + "-wal"), ec);
    return ec ? 0 : n;
}
}  // namespace

TEST(StoreCommitPath, TheSyncersCheckpointsKeepTheLogShortAndLoseNothing) {
    storage_test::TempDir dir;
    constexpr int kWrites = 400;
    constexpr std::uint64_t kEvery = 50;
    {
        PreferenceStore store(dir.path());
        ASSERT_TRUE(store.persistent());
        ASSERT_TRUE(store.syncs_off_thread());
        store.set_checkpoint_every(kEvery);
        std::uintmax_t largest = 0;
        for (int i = 0; i < kWrites; ++i) {
            ASSERT_TRUE(store.set_int("k" + std::to_string(i % 37), i));
            if (i % 10 == 9) {
                store.wait_until_on_disk();
                largest = std::max(largest, log_size(dir.path()));
            }
        }
        // A frame of the log is a page and its header; a checkpoint may trail by the commits made
        // while it runs.
        EXPECT_LE(largest, 2 * kEvery * (4096 + 24) + 32) << "the log grew past its checkpoints";
        EXPECT_GT(largest, 0u);
        EXPECT_EQ(store.commits(), static_cast<std::uint64_t>(kWrites));
    }
    EXPECT_EQ(log_size(dir.path()), 0u) << "the close checkpoints the log";
    PreferenceStore again(dir.path());
    for (int k = 0; k < 37; ++k) {
        // The last write of key k was the largest i below kWrites with i % 37 == k.
        const int last = (kWrites - 1) - ((kWrites - 1 - k) % 37);
        EXPECT_EQ(again.get_int("k" + std::to_string(k), -1), last) << k;
    }
}
