/*
 * Covers the rules of a Subject, which calls its current subscribers from inside OnNext and,
 * unlike a property, keeps no value for latecomers. Once it has completed or failed, a late
 * subscriber is told that ending at once; after completion its subscribers are released and
 * further values are ignored. Other tests deal with errors nobody handles, the handler overloads
 * of Subscribe, and subscriptions ended through a CompositeDisposable or an owner.
 */
#include "Engine/Reactive/Subject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;

namespace {

// Records everything a stream says, as text.
struct Recorder {
    std::vector<std::string> log;
    // The observer's callbacks point back to this recorder, so it has to stay in place for as long
    // as values can arrive.
    Observer<int> AsObserver() {
        return Observer<int>([this](int value) { log.push_back(std::to_string(value)); },
                             [this](std::exception_ptr) { log.push_back("error"); },
                             [this] { log.push_back("completed"); });
    }
};

} // namespace

TEST(Subject, NotifiesEverySubscriberInSubscriptionOrder) {
    Subject<int> subject;
    std::vector<std::string> log;
    subject.Subscribe([&](int value) { log.push_back("a" + std::to_string(value)); });
    subject.Subscribe([&](int value) { log.push_back("b" + std::to_string(value)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_THAT(log, ElementsAre("a1", "b1", "a2", "b2"));
}

TEST(Subject, SubscriberAddedDuringNotificationMissesThatNotification) {
    Subject<int> subject;
    std::vector<int> late;
    bool added = false;
    subject.Subscribe([&](int) {
        // Without this guard OnNext(2) would subscribe a second late handler.
        if (added) return;
        added = true;
        // Joins while 1 is being delivered, so its first value is 2.
        subject.Subscribe([&](int value) { late.push_back(value); });
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_THAT(late, ElementsAre(2));
}

TEST(Subject, CompletionEndsEverySubscriptionAndLaterValuesAreIgnored) {
    Subject<int> subject;
    Recorder recorder;
    subject.Subscribe(recorder.AsObserver());
    subject.OnNext(1);
    subject.OnCompleted();
    // This call and the next come after the end and leave no trace, so the log holds a single
    // "completed".
    subject.OnNext(2);
    subject.OnCompleted();
    EXPECT_THAT(recorder.log, ElementsAre("1", "completed"));
    EXPECT_TRUE(subject.IsStopped());
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Subject, LateSubscriberOfAStoppedSubjectIsToldTheEndAtOnce) {
    struct Case {
        const char* name;
        bool fail;
        const char* expected;
    };
    for (const Case& c : {Case{"completed", false, "completed"}, Case{"errored", true, "error"}}) {
        SCOPED_TRACE(c.name);
        Subject<int> subject;
        if (c.fail)
            subject.OnError(std::make_exception_ptr(std::runtime_error("x")));
        else
            subject.OnCompleted();
        // Created after the ending, so what it logs can only come from the Subscribe call.
        Recorder recorder;
        subject.Subscribe(recorder.AsObserver());
        EXPECT_THAT(recorder.log, ElementsAre(c.expected));
    }
}

TEST(Subject, ErrorWithoutAnErrorHandlerIsRethrownToTheSender) {
    Subject<int> subject;
    subject.Subscribe([](int) {});
    // The exception surfaces from OnError itself, so an error the subscriber does not handle is
    // not lost silently.
    EXPECT_THROW(subject.OnError(std::make_exception_ptr(std::runtime_error("lost"))), std::runtime_error);
}

TEST(Subject, ErrorReachesTheErrorHandler) {
    Subject<int> subject;
    std::string message;
    subject.Subscribe([](int) {},
                      [&](std::exception_ptr error) {
                          try {
                              // An exception_ptr gives no direct access to its exception, so it is
                              // rethrown here to read the message.
                              std::rethrow_exception(error);
                          } catch (const std::runtime_error& e) {
                              message = e.what();
                          }
                      });
    subject.OnError(std::make_exception_ptr(std::runtime_error("broken")));
    EXPECT_EQ(message, "broken");
}

TEST(Subject, OnCompletedHandlerOverloadIsCalled) {
    Subject<int> subject;
    bool completed = false;
    // A second handler without parameters is taken as the completion handler, one that takes an
    // exception_ptr as the error handler.
    subject.Subscribe([](int) {}, [&] { completed = true; });
    subject.OnCompleted();
    EXPECT_TRUE(completed);
}

TEST(Subject, UnitStreamTakesHandlersWithoutArguments) {
    Subject<Unit> clicks;
    int count = 0;
    clicks.Subscribe([&] { ++count; });
    clicks.OnNext();
    clicks.OnNext();
    EXPECT_EQ(count, 2);
}

TEST(Subject, DisposingAfterTheSubjectIsGoneIsHarmless) {
    Disposable subscription;
    {
        Subject<int> subject;
        subscription = subject.Subscribe([](int) {});
    }
    EXPECT_NO_THROW(subscription.Dispose());
}

TEST(Subject, SubscriptionAddedToCompositeEndsWithIt) {
    Subject<int> subject;
    CompositeDisposable subscriptions;
    int calls = 0;
    subject.Subscribe([&](int) { ++calls; }).AddTo(subscriptions);
    subject.OnNext(1);
    subscriptions.Dispose();
    subject.OnNext(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Subject, SubscriptionAddedToAnOwnerEndsWhenTheOwnerReleasesIt) {
    // AddTo reaches the composite through OwnedDisposables, so disposing that composite ends the
    // subscription.
    struct Owner : IDisposableOwner {
        CompositeDisposable disposables;
        CompositeDisposable& OwnedDisposables() override { return disposables; }
    } owner;
    Subject<int> subject;
    int calls = 0;
    subject.Subscribe([&](int) { ++calls; }).AddTo(owner);
    owner.disposables.Dispose();
    subject.OnNext(1);
    EXPECT_EQ(calls, 0);
}
