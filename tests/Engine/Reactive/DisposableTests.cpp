/*
 * Checks that a Disposable's release action runs once, and how a CompositeDisposable treats
 * members before and after it is disposed.
 */
#include "Engine/Reactive/Disposable.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Disposable, ReleasesOnceWhicheverCopyDisposes) {
    int releases = 0;
    Disposable first([&] { ++releases; });
    Disposable copy = first;
    copy.Dispose();
    first.Dispose();
    EXPECT_EQ(releases, 1);
    // Copies share one state, so disposing through the copy shows here as well.
    EXPECT_TRUE(first.IsDisposed());
}

TEST(CompositeDisposable, AddingAfterDisposeReleasesAtOnce) {
    CompositeDisposable subscriptions;
    subscriptions.Dispose();
    int releases = 0;
    Disposable([&] { ++releases; }).AddTo(subscriptions);
    EXPECT_EQ(releases, 1);
    // A disposed composite releases a newcomer instead of storing it.
    EXPECT_EQ(subscriptions.Count(), 0u);
}

TEST(CompositeDisposable, ClearReleasesMembersAndStaysUsable) {
    CompositeDisposable subscriptions;
    int releases = 0;
    Disposable([&] { ++releases; }).AddTo(subscriptions);
    subscriptions.Clear();
    Disposable([&] { ++releases; }).AddTo(subscriptions);
    // Clear ran the first action; the second waits for Dispose.
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(subscriptions.Count(), 1u);
    subscriptions.Dispose();
    EXPECT_EQ(releases, 2);
}
