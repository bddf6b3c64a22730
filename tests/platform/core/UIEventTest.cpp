// Event listeners: one removed alone, gone with their owner or their scoped connection, and the
// snapshot a call runs.
#include "platform/core/UIEvent.h"

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "support/WorldTest.h"

namespace {
class Counter : public Component {
public:
    int total = 0;
    void Add(int amount) { total += amount; }
};
class LoudCounter : public Counter {};

class UIEventTest : public WorldTest {
protected:
    UIEvent<int> event;
    std::string heard;

    UIEvent<int>::Listener Say(char name) {
        return [this, name](int) { heard += name; };
    }
};

TEST_F(UIEventTest, ADisconnectedListenerAloneStopsHearing) {
    event.AddListener(Say('a'));
    Connection b = event.AddListener(Say('b'));
    const Connection copy = b;
    event.AddListener(Say('c'));
    event.Invoke(1);
    EXPECT_TRUE(copy.connected());
    b.Disconnect();
    event.Invoke(2);
    EXPECT_EQ(heard, "abcac");
    EXPECT_FALSE(copy.connected());
    EXPECT_EQ(event.listenerCount(), 2u);
    b.Disconnect();  // twice is harmless
    Connection never;
    never.Disconnect();
    EXPECT_FALSE(never.connected());
}

TEST_F(UIEventTest, AListenerGoesWithItsOwner) {
    GameObject* owner = GameObject::Create("Owner");
    const Connection owned = event.AddListener(*owner, Say('o'));
    event.AddListener(Say('x'));
    event.Invoke(1);
    GameObject::Destroy(owner);
    Frames(1);
    event.Invoke(2);
    EXPECT_EQ(heard, "oxx");
    EXPECT_FALSE(owned.connected());
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST_F(UIEventTest, AScopedConnectionEndsWithItsHolder) {
    {
        ScopedConnection scoped = event.AddListener(Say('s'));
        ScopedConnection moved = std::move(scoped);  // the listener moves, and stays
        EXPECT_FALSE(scoped.connected());
        EXPECT_TRUE(moved.connected());
        event.Invoke(1);
    }
    event.Invoke(2);
    ScopedConnection replaced = event.AddListener(Say('r'));
    replaced = event.AddListener(Say('n'));  // the first one is dropped
    event.Invoke(3);
    EXPECT_EQ(heard, "sn");
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST_F(UIEventTest, ACallRunsTheListenersThereWereLessThoseDisconnectedOnTheWay) {
    Connection later;
    event.AddListener([&](int) {
        heard += 'a';
        later.Disconnect();
        event.AddListener(Say('n'));  // joins the next call
    });
    later = event.AddListener(Say('l'));
    event.AddListener([&](int) {
        heard += 'c';
        event.RemoveAllListeners();  // the rest of this call still runs, as before
    });
    event.AddListener(Say('d'));
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(heard, "acd");
    EXPECT_EQ(event.listenerCount(), 0u);
    EXPECT_FALSE(later.connected());
}
TEST_F(UIEventTest, AMethodListenerEndsWithItsTarget) {
    GameObject* object = GameObject::Create("Counter");
    auto* counter = object->AddComponent<LoudCounter>();  // its method is declared by the base
    event.AddListener(*counter, &Counter::Add);
    event.AddListener(Say('x'));
    event.Invoke(2);
    EXPECT_EQ(counter->total, 2);
    GameObject::Destroy(object);
    Frames(1);
    event.Invoke(3);  // calls no method of the freed counter
    EXPECT_EQ(heard, "xx");
    EXPECT_EQ(event.listenerCount(), 1u);
}
}  // namespace
