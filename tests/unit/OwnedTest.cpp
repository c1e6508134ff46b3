// The one owner template: each handle freed exactly once, whatever happens
// to its owner (moved, reset, released, replaced), and an owner that is
// neither copied nor turned into its handle unasked.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "platform/Owned.h"

namespace {

// Handles are numbers; -1 is "none" and 0 a value the system never hands
// out valid (as INVALID_HANDLE_VALUE and null for kernel handles).
std::vector<int> freed;

struct NumberKind {
  using Handle = int;
  static Handle None() { return -1; }
  static bool Valid(Handle h) { return h > 0; }
  static void Free(Handle h) { freed.push_back(h); }
};
using OwnedNumber = Owned<NumberKind>;

struct Object {
  int value = 7;
};
struct PointerKind {
  using Handle = Object*;
  static Handle None() { return nullptr; }
  static bool Valid(Handle h) { return h != nullptr; }
  static void Free(Handle h) { delete h; }
};

class OwnedTest : public ::testing::Test {
protected:
  void SetUp() override { freed.clear(); }
};

static_assert(!std::is_copy_constructible_v<OwnedNumber> && !std::is_copy_assignable_v<OwnedNumber>);
static_assert(std::is_nothrow_move_constructible_v<OwnedNumber> && std::is_nothrow_move_assignable_v<OwnedNumber>);
static_assert(!std::is_convertible_v<OwnedNumber, int>, "no implicit conversion to the handle");
static_assert(!std::is_convertible_v<int, OwnedNumber>, "taking a handle over is explicit");
static_assert(!std::is_convertible_v<OwnedNumber, bool>, "the test for a handle is explicit");

TEST_F(OwnedTest, FreesOnceWhereverTheHandleGoes) {
  struct Step {
    const char* what;
    void (*run)();
    std::vector<int> freed;
  };
  const Step steps[] = {
      {"out of scope", [] { OwnedNumber a(3); }, {3}},
      {"empty owner", [] { OwnedNumber a; }, {}},
      {"a handle that is none or invalid", [] { OwnedNumber a(-1), b(0); }, {}},
      {"moved: the new owner frees", [] {
         OwnedNumber a(3);
         OwnedNumber b(std::move(a));
         EXPECT_FALSE(a);
         EXPECT_EQ(b.get(), 3);
       }, {3}},
      {"move-assigned: the old handle of the target goes first", [] {
         OwnedNumber a(3), b(4);
         b = std::move(a);
         EXPECT_EQ(freed, std::vector<int>{4});
       }, {4, 3}},
      {"moved onto itself: kept", [] {
         OwnedNumber a(3);
         OwnedNumber& same = a;
         a = std::move(same);
         EXPECT_EQ(a.get(), 3);
       }, {3}},
      {"reset to another", [] {
         OwnedNumber a(3);
         a.reset(5);
         EXPECT_EQ(freed, std::vector<int>{3});
       }, {3, 5}},
      {"reset to none", [] {
         OwnedNumber a(3);
         a.reset();
         EXPECT_EQ(a.get(), -1);
       }, {3}},
      {"released: the caller frees", [] {
         OwnedNumber a(3);
         EXPECT_EQ(a.release(), 3);
         EXPECT_EQ(a.get(), -1);
       }, {}},
      {"put: the old handle goes, the new one is kept", [] {
         OwnedNumber a(3);
         *a.put() = 6;
         EXPECT_EQ(freed, std::vector<int>{3});
       }, {3, 6}},
  };
  for (const Step& step : steps) {
    freed.clear();
    step.run();
    EXPECT_EQ(freed, step.freed) << step.what;
  }
}

TEST_F(OwnedTest, TestsItsHandleByTheKindsRule) {
  EXPECT_TRUE(OwnedNumber(3));
  EXPECT_FALSE(OwnedNumber(0)) << "zero is not a valid handle of this kind";
  EXPECT_FALSE(OwnedNumber());
}

// Null when empty, freed by one call: the kind of most Windows handles.
int slots[2];
std::vector<int*> released;
void Release(int* slot) { released.push_back(slot); }

TEST_F(OwnedTest, AKindFreedByOneCall) {
  using OwnedSlot = Owned<FreedBy<int*, &Release>>;
  released.clear();
  {
    OwnedSlot a(&slots[0]), b(&slots[1]), none;
    EXPECT_TRUE(a);
    EXPECT_FALSE(none);
    a = std::move(b);
    EXPECT_EQ(released, std::vector<int*>{&slots[0]});
  }
  EXPECT_EQ(released, (std::vector<int*>{&slots[0], &slots[1]}));
}

TEST_F(OwnedTest, ReachesAnObjectThroughItsAddress) {
  Owned<PointerKind> object(new Object);
  EXPECT_EQ(object->value, 7);
}

}  // namespace
