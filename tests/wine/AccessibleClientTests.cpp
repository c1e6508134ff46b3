// The main window's IAccessible under Wine's COM, in this process: what it
// answers for a menu, and that every reference it hands out comes back,
// also through the marshalling a screen reader's process goes through.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/AccessibilityLibraries.h"
#include "window/AccessibleClient.h"

namespace {

// A menu of a title, two rows (the first launched and the keyboard's) and
// one tool button.
class FakeHost final : public AccessibleHost {
public:
  accessible::Tree DescribeMenu() const override {
    ++questions;
    accessible::Tree tree;
    tree.client = Element(accessible::kRoleClient, L"Menu", {100, 100, 648, 739}, MenuItem{});
    tree.client.state = accessible::kStateFocusable;
    tree.children.push_back(Element(accessible::kRoleStaticText, L"Menu", {124, 300, 601, 29}, MenuItem{}));
    tree.children.push_back(Element(accessible::kRolePushButton, L"Installer & configurer", {124, 388, 601, 22},
                                    MenuItem::Row(0)));
    tree.children.back().description = L"Installation silencieuse";
    tree.children.back().shortcut = L"Alt+I";
    tree.children.back().state |= accessible::kStateFocused | accessible::kStateTraversed;
    tree.children.push_back(Element(accessible::kRolePushButton, L"Lire", {124, 478, 601, 22}, MenuItem::Row(1)));
    tree.children.push_back(Element(accessible::kRolePushButton, L"Fermer", {685, 284, 25, 24}, MenuItem::Button(1)));
    return tree;
  }
  void ActivateLater(MenuItem item) override { activated.push_back(item); }
  HWND Window() const override { return nullptr; }

  mutable int questions = 0;
  std::vector<MenuItem> activated;

private:
  static accessible::Element Element(long role, const wchar_t* name, Rect at, MenuItem item) {
    accessible::Element e;
    e.role = role;
    e.name = name;
    e.location = at;
    e.item = item;
    if (item) {
      e.defaultAction = L"Appuyer";
      e.state = accessible::kStateFocusable;
    }
    return e;
  }
};

VARIANT Child(long id) {
  VARIANT v{};
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// The object's reference count, read without changing it.
ULONG References(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

std::wstring Name(IAccessible* object, long id) {
  BSTR name = nullptr;
  if (FAILED(object->get_accName(Child(id), &name)) || !name) return L"<none>";
  std::wstring text(name, SysStringLen(name));
  SysFreeString(name);
  return text;
}

class AccessibleClientTest : public testing::Test {
protected:
  AccessibilityLibraries libraries;
  FakeHost host;
};

TEST_F(AccessibleClientTest, AnswersFromTheHostsTree) {
  ASSERT_TRUE(libraries.Loaded());
  ComPtr<AccessibleClient> object = AccessibleClient::Create(libraries, host);
  LONG count = 0;
  ASSERT_EQ(object->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(Name(object.get(), CHILDID_SELF), L"Menu");
  EXPECT_EQ(Name(object.get(), 2), L"Installer & configurer");

  BSTR text = nullptr;
  EXPECT_EQ(object->get_accDescription(Child(3), &text), S_FALSE) << "no hint, no description";
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(object->get_accKeyboardShortcut(Child(2), &text), S_OK);
  EXPECT_STREQ(text, L"Alt+I");
  SysFreeString(text);
  EXPECT_EQ(object->get_accDefaultAction(Child(4), &text), S_OK);
  EXPECT_STREQ(text, L"Appuyer");
  SysFreeString(text);

  VARIANT value{};
  EXPECT_EQ(object->get_accRole(Child(1), &value), S_OK);
  EXPECT_EQ(value.vt, VT_I4);
  EXPECT_EQ(value.lVal, ROLE_SYSTEM_STATICTEXT);
  EXPECT_EQ(object->get_accState(Child(2), &value), S_OK);
  EXPECT_EQ(value.lVal, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_TRAVERSED);
  EXPECT_EQ(object->get_accFocus(&value), S_OK);
  EXPECT_EQ(value.vt, VT_I4);
  EXPECT_EQ(value.lVal, 2);
  EXPECT_EQ(object->accHitTest(124 + 300, 478 + 11, &value), S_OK);
  EXPECT_EQ(value.lVal, 3);
  EXPECT_EQ(object->accHitTest(690, 300, &value), S_OK) << "the tool button over the title";
  EXPECT_EQ(value.lVal, 4);
  EXPECT_EQ(object->accHitTest(10, 10, &value), S_FALSE);
  EXPECT_EQ(value.vt, VT_EMPTY);
  EXPECT_EQ(object->accNavigate(NAVDIR_LASTCHILD, Child(CHILDID_SELF), &value), S_OK);
  EXPECT_EQ(value.lVal, 4);
  EXPECT_EQ(object->accNavigate(NAVDIR_NEXT, Child(4), &value), S_FALSE);

  LONG x = 0, y = 0, w = 0, h = 0;
  EXPECT_EQ(object->accLocation(&x, &y, &w, &h, Child(3)), S_OK);
  EXPECT_EQ((std::vector<LONG>{x, y, w, h}), (std::vector<LONG>{124, 478, 601, 22}));

  IDispatch* child = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(object->get_accChild(Child(2), &child), S_FALSE) << "a simple element";
  EXPECT_EQ(child, nullptr);
  EXPECT_EQ(object->get_accChild(Child(CHILDID_SELF), &child), E_INVALIDARG);
  EXPECT_EQ(object->get_accName(Child(5), &text), E_INVALIDARG);
  VARIANT empty{};
  EXPECT_EQ(object->get_accName(empty, &text), E_INVALIDARG) << "only VT_I4 names a child";
}

TEST_F(AccessibleClientTest, NavigatesInTheEightDirectionsAndRefusesAnyOther) {
  ASSERT_TRUE(libraries.Loaded());
  ComPtr<AccessibleClient> object = AccessibleClient::Create(libraries, host);
  constexpr long kNone = -1;  // S_FALSE and VT_EMPTY
  const struct {
    long from;
    LONG direction;
    const char* name;
    long to;
  } cases[] = {
      // From the second row (child 3): the items stand in one column, the tool button last.
      {3, NAVDIR_UP, "up", 2},
      {3, NAVDIR_DOWN, "down", 4},
      {3, NAVDIR_LEFT, "left", 2},
      {3, NAVDIR_RIGHT, "right", 4},
      {3, NAVDIR_NEXT, "next", 4},
      {3, NAVDIR_PREVIOUS, "previous", 2},
      {3, NAVDIR_FIRSTCHILD, "first child", kNone},  // a simple element has no children
      {3, NAVDIR_LASTCHILD, "last child", kNone},
      // From the client: its children; its siblings are the window's to tell.
      {CHILDID_SELF, NAVDIR_FIRSTCHILD, "first child", 1},
      {CHILDID_SELF, NAVDIR_LASTCHILD, "last child", 4},
      {CHILDID_SELF, NAVDIR_DOWN, "down", kNone},
      {CHILDID_SELF, NAVDIR_NEXT, "next", kNone},
      // At the ends.
      {1, NAVDIR_UP, "up", kNone},
      {1, NAVDIR_PREVIOUS, "previous", kNone},
      {4, NAVDIR_DOWN, "down", kNone},
      {4, NAVDIR_RIGHT, "right", kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(c.from));
    VARIANT end{};
    end.vt = VT_BOOL;
    const HRESULT hr = object->accNavigate(c.direction, Child(c.from), &end);
    if (c.to == kNone) {
      EXPECT_EQ(hr, S_FALSE);
      EXPECT_EQ(end.vt, VT_EMPTY);
    } else {
      EXPECT_EQ(hr, S_OK);
      EXPECT_EQ(end.vt, VT_I4);
      EXPECT_EQ(end.lVal, c.to);
    }
  }
  // No such direction (NAVDIR_MIN is 0, NAVDIR_MAX 9), nor such a start.
  for (const LONG direction : {LONG{0}, LONG{9}, LONG{-1}, LONG{0x100}}) {
    VARIANT end{};
    end.vt = VT_BOOL;
    EXPECT_EQ(object->accNavigate(direction, Child(3), &end), E_INVALIDARG) << direction;
    EXPECT_EQ(end.vt, VT_EMPTY) << direction;
  }
  VARIANT end{};
  EXPECT_EQ(object->accNavigate(NAVDIR_NEXT, Child(5), &end), E_INVALIDARG);
}

TEST_F(AccessibleClientTest, TheDefaultActionIsLeftToTheHostForRowsAndButtonsOnly) {
  ASSERT_TRUE(libraries.Loaded());
  ComPtr<AccessibleClient> object = AccessibleClient::Create(libraries, host);
  EXPECT_EQ(object->accDoDefaultAction(Child(3)), S_OK);
  EXPECT_EQ(object->accDoDefaultAction(Child(4)), S_OK);
  EXPECT_EQ(object->accDoDefaultAction(Child(1)), DISP_E_MEMBERNOTFOUND) << "the title";
  EXPECT_EQ(object->accDoDefaultAction(Child(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(object->accDoDefaultAction(Child(9)), E_INVALIDARG);
  EXPECT_EQ(host.activated, (std::vector<MenuItem>{MenuItem::Row(1), MenuItem::Button(1)}));
}

TEST_F(AccessibleClientTest, EveryReferenceComesBack) {
  ASSERT_TRUE(libraries.Loaded());
  ComPtr<AccessibleClient> object = AccessibleClient::Create(libraries, host);
  EXPECT_EQ(References(object.get()), 1u);
  {
    ComPtr<IDispatch> dispatch;
    ComPtr<IUnknown> unknown;
    ASSERT_EQ(object->QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(dispatch.put())), S_OK);
    ASSERT_EQ(object->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(unknown.put())), S_OK);
    EXPECT_EQ(References(object.get()), 3u);
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->QueryInterface(__uuidof(IStream), &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
  }
  EXPECT_EQ(References(object.get()), 1u);

  // As a screen reader gets it: the answer to WM_GETOBJECT, claimed once.
  const LRESULT answer = libraries.ResultFromObject(__uuidof(IAccessible), 0, object.get());
  ASSERT_GT(answer, 0);
  {
    ComPtr<IAccessible> claimed;
    ASSERT_EQ(ObjectFromLresult(answer, __uuidof(IAccessible), 0, reinterpret_cast<void**>(claimed.put())), S_OK);
    EXPECT_EQ(Name(claimed.get(), 3), L"Lire");
  }
  EXPECT_EQ(References(object.get()), 1u) << "the marshalled reference came back";

  // The window goes: the object answers "disconnected" and holds nothing of it.
  object->Detach();
  libraries.Disconnect(object.get());
  const int asked = host.questions;
  LONG count = 7;
  EXPECT_EQ(object->get_accChildCount(&count), RPC_E_DISCONNECTED);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(object->accDoDefaultAction(Child(2)), RPC_E_DISCONNECTED);
  EXPECT_EQ(host.questions, asked);
  IAccessible* raw = object.get();
  raw->AddRef();
  object.reset();
  EXPECT_EQ(raw->Release(), 0u) << "the last reference deletes the object";
}

}  // namespace
